// Falls and refill: pass by pass on the grid, pieces drop, slide round obstacles and pass
// through portals, generators make new pieces; each moving piece then walks a timed path, and
// once every path has ended the settled board is matched again or the move ends.
#include "game/match3/controller/PuzzleGame.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr float kCascadeGravityDelay = 0.6f;
constexpr float kRestBeforeOutOfMoves = 1.f;

// A PortalFromAndTo cell passes both this test and the next one; a null cell passes neither.
bool IsPortalExit(const PuzzleLevelTile* t) {
    return t && (t->portalType == PortalType::PortalTo || t->portalType == PortalType::PortalFromAndTo);
}
bool IsPortalEntrance(const PuzzleLevelTile* t) {
    return t && (t->portalType == PortalType::PortalFrom || t->portalType == PortalType::PortalFromAndTo);
}
} // namespace

// Each call schedules its own passes. A call made while an earlier one is still open is also
// counted, and SettleWork turns any count into a single further run: three such calls bring the
// counter to 3 but lead to one extra run, not three.
void PuzzleGame::ApplyGravity(float delay) {
    if (isApplyGravity || rainbowStatus > 0) ++applyGravityCounter;
    isApplyGravity = true;
    DoActionDelay(delay, [this] {
        matchFinish = false;
        DoActionDelay(0.f, [this] { RunGravityPasses(); });
    });
}

void PuzzleGame::RunGravityPasses() {
    ClearSuggestedMatch();
    // Every pass moves or makes at least one piece, so a board of N cells settles within N + 1
    // passes; a run that goes on (a portal chain feeding itself) is stopped there.
    const int limit = m_width * m_height + 1;
    int moveDownCount = 0;
    for (;; ++moveDownCount) {
        if (moveDownCount > limit) {
            Log::Error("Gravity on level {} did not settle after {} passes", m_level.id, limit);
            break;
        }
        const bool moved = ApplyGravityInternal(moveDownCount);
        // Creation runs even when pieces moved, so a generator cell emptied in this pass is filled
        // again in the same pass.
        const bool made = CreateTilesInternal(moveDownCount);
        if (!moved && !made) break;
    }
    // UpdateTileMove starts SettleWork only when this is set, so a run that moved nothing still
    // gets its settle and has isApplyGravity cleared.
    needCheckFinish = true;
}

// The grid changes at once, while the drawn position follows later along the recorded path. Rows
// are scanned from the bottom up, so a cell emptied by one piece can be taken by the piece above
// it in the same pass, and a piece that dropped a row is not visited twice.
bool PuzzleGame::ApplyGravityInternal(int moveDownCount) {
    bool moved = false;
    for (int y = m_height - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x) {
            const int target = GetMoveDownIndex(x, y);
            if (target < 0) continue;
            Tile* tile = tiles[size_t(Index(x, y))];
            const int dx = target % m_width, dy = target / m_width;
            tiles[size_t(Index(x, y))] = nullptr;
            tiles[size_t(target)] = tile;
            tile->x = dx, tile->y = dy;
            // On a board 9 wide, a piece at (4, 2) with target 31 gets dx 4 and dy 3, which is
            // Down; target 30 gives dx 3, which is DownLeft. A target outside the three cells
            // below stays Portal.
            MoveDirection direction = MoveDirection::Portal;
            if (dy == y + 1 && dx == x) direction = MoveDirection::Down;
            else if (dy == y + 1 && dx == x + 1) direction = MoveDirection::DownRight;
            else if (dy == y + 1 && dx == x - 1) direction = MoveDirection::DownLeft;
            AddPathStep(tile, moveDownCount, GetTilePos(dx, dy), direction, false);
            moved = true;
        }
    return moved;
}

// Returns the index of the cell the piece would enter next, or -1 when it stays; nothing is moved
// here. The portal is tried first, then the straight drop, then the diagonals.
int PuzzleGame::GetMoveDownIndex(int x, int y) {
    const Tile* piece = GetTile(x, y);
    if (!piece || piece->IsSpecialBlock()) return -1;
    const PuzzleLevelTile* cell = LevelTile(x, y);
    if (cell) {
        if (IsHoldingCell(x, y)) return -1;
        if (cell->portalType != PortalType::None) {
            int exit = -1;
            if (cell->portalType == PortalType::PortalFrom) exit = cell->portalIdx;
            else if (cell->portalType == PortalType::PortalFromAndTo) exit = cell->portal2Idx;
            else if (cell->bottomBorder()) return -1;
            // An entrance with an exit set leads only through the portal: while the exit is
            // occupied or curtained, the piece waits instead of dropping or sliding.
            if (exit >= 0) {
                const int ex = exit % m_width, ey = exit / m_width;
                if (tiles[size_t(exit)] || IsTileCoverCurtain(ex, ey)) return -1;
                return exit;
            }
        }
    }
    // Straight down.
    if (y >= m_height - 1) return -1;
    const PuzzleLevelTile* below = LevelTile(x, y + 1);
    bool slide = false;
    if (IsTileCoverCurtain(x, y + 1)) return -1;
    // A wall on top of the cell below stops the piece, except over a portal entrance, where the
    // straight drop is ruled out but a diagonal may still be found.
    if (below && below->topBorder()) {
        if (!IsPortalEntrance(below)) return -1;
        slide = true;
    }
    if (cell && cell->bottomBorder()) return -1;
    if (!slide && !GetTile(x, y + 1) && (!below || (!below->topBorder() && !IsPortalExit(below)))) return Index(x, y + 1);

    // Diagonal slide, down-left before down-right.
    for (int side : {-1, 1}) {
        const int ex = x + side, ey = y + 1;
        if (!InBoard(ex, ey)) continue;
        const PuzzleLevelTile* e = LevelTile(ex, ey);
        if (GetTile(ex, ey) || (e && (e->isGenerator() || IsPortalExit(e))) || IsTileCoverCurtain(ex, ey)) continue;
        // The wall between the target and the cell beside it may be stored on either of the two,
        // so both are tested.
        if (side < 0 && ((e && e->rightBorder()) || (below && below->leftBorder()))) continue;
        if (side > 0 && ((e && e->leftBorder()) || (below && below->rightBorder()))) continue;
        // A hole that its own column will fill is left to that column. For a piece at (4, 4) and a
        // hole at (3, 5), the walk up starts at (3, 4).
        if (ColumnWillRefill(ex, y)) continue;
        return Index(ex, ey);
    }
    return -1;
}

// Whether the column of E (column e) will feed E from above, walking up from row d.
bool PuzzleGame::ColumnWillRefill(int e, int d) const {
    int col = e, row = d;
    // Portals can lead the walk round in a circle; the guard then ends it after N + 1 steps on a
    // board of N cells, and the answer is false.
    for (int guard = 0; guard <= m_width * m_height; ++guard) {
        if (row < 0) return false;
        const PuzzleLevelTile* cell = LevelTile(col, row);
        const PuzzleLevelTile* under = LevelTile(col, row + 1);
        if ((cell && cell->bottomBorder()) || (under && under->topBorder())) return false;
        const Tile* piece = GetTile(col, row);
        if (cell && cell->isGenerator() && (!piece || !piece->IsSpecialBlock()) && !CoverHolds(cell)) return true;
        if ((piece && piece->IsSpecialBlock()) || IsHoldingCell(col, row)) return false;
        if (IsPortalExit(cell)) {
            // On an exit, portalIdx names the cell that feeds it, whereas on a plain entrance
            // GetMoveDownIndex reads the same field as the way out. If the feeding cell is empty,
            // the walk goes on from the row above it.
            const int f = cell->portalIdx;
            if (f < 0 || f >= m_width * m_height) return false;
            const int fx = f % m_width, fy = f / m_width;
            const Tile* feeder = tiles[size_t(f)];
            const PuzzleLevelTile* fcell = LevelTile(fx, fy);
            if (feeder && feeder->IsSpecialBlock()) return false;
            if (feeder) return !IsHoldingCell(fx, fy) || !fcell;
            col = fx, row = fy - 1;
            continue;
        }
        if (piece) return true;
        --row;
    }
    return false;
}

bool PuzzleGame::CreateTilesInternal(int moveDownCount) {
    bool made = false;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            const PuzzleLevelTile* cell = LevelTile(x, y);
            if (!cell || !cell->isGenerator() || GetTile(x, y)) continue;
            // A generator holds back when a piece can drop in from above. With generators in rows
            // 0 and 1 and no wall between them, row 0 makes the piece and row 1 waits for it to
            // fall.
            if (!cell->topBorder() && y > 0) {
                const PuzzleLevelTile* above = LevelTile(x, y - 1);
                const Tile* abovePiece = GetTile(x, y - 1);
                if (!(above && above->bottomBorder())) {
                    if (abovePiece && !abovePiece->IsSpecialBlock() && !IsHoldingCell(x, y - 1)) continue;
                    if (!abovePiece && above && above->isGenerator()) continue;
                }
            }
            Tile* tile = CreateTile(x, y, true, cell->genInfos);
            if (!tile) continue;
            AddPathStep(tile, moveDownCount, GetTilePos(x, y), MoveDirection::Down, true);
            made = true;
        }
    return made;
}

// Starts a new path for a piece that has none or has ended its last one; otherwise the step joins
// the path already being walked, whose delay stays as it was.
void PuzzleGame::AddPathStep(Tile* tile, int moveDownCount, Vec2 point, MoveDirection direction, bool isNew) {
    TilePath& path = tile->path;
    bool fresh = false;
    if (!tile->hasPath) {
        tile->hasPath = true;
        path.Reset();
        fresh = true;
    } else if (path.isFinish) {
        path.Reset();
        fresh = true;
    }
    if (std::find(m_pathTiles.begin(), m_pathTiles.end(), tile) == m_pathTiles.end()) m_pathTiles.push_back(tile);
    if (fresh) {
        // The delay stands for the passes before the first step: a piece that starts in pass 3
        // waits the time of three cells at the base speed. Pieces made by one generator in
        // successive passes therefore come out one behind another.
        path.delay = float(moveDownCount) * PuzzleConst::tileHeight / PuzzleConst::fallSpeed;
        path.isNewTile = isNew;
        SetPathIndex(tile, -1);
    }
    path.path.push_back(point);
    path.directions.push_back(direction);
}

void PuzzleGame::SetPathIndex(Tile* tile, int index) {
    TilePath& path = tile->path;
    // The cast to int matters: compared as unsigned, index -1 would lie past the end and the path
    // would finish before it began.
    if (index >= int(path.path.size())) {
        path.isFinish = true;
        path.currentIndex = index;
        tile->position = GetTilePos(tile->x, tile->y);
        OnTileMoveEnd(tile);
        return;
    }
    path.currentIndex = index;
    if (index < 0) {
        path.currentDuration = path.delay;
        if (path.isNewTile) tile->visible = false;
        return;
    }
    // Speed depends on the step's place in the path: step 0 runs at fallSpeed, step 2 at fallSpeed
    // plus twice fallAcceleration.
    float duration = PuzzleConst::tileHeight / (PuzzleConst::fallSpeed + PuzzleConst::fallAcceleration * float(index));
    const MoveDirection direction = path.directions[size_t(index)];
    if (direction == MoveDirection::DownLeft || direction == MoveDirection::DownRight) duration *= PuzzleConst::oppoCornerTimeMulti;
    path.currentDuration = duration;
    const Vec2 point = path.path[size_t(index)];
    if (direction == MoveDirection::Portal || (index == 0 && path.isNewTile)) {
        // Through a portal or a generator: the piece slides in from above its cell.
        tile->visible = true;
        path.stepFrom = point + Vec2{0.f, PuzzleConst::tileHeight};
    } else {
        path.stepFrom = index > 0 ? path.path[size_t(index - 1)] : tile->position;
    }
    tile->position = path.stepFrom;
}

void PuzzleGame::UpdatePath(Tile* tile, float dt) {
    TilePath& path = tile->path;
    if (path.isFinish) return;
    if (path.currentIndex == -1 && path.delay <= 0.f) SetPathIndex(tile, 0);
    // Time beyond the step's duration is dropped, not carried into the next step.
    if (path.currentTime >= path.currentDuration) {
        SetPathIndex(tile, path.currentIndex + 1);
        path.currentTime = 0.f;
    }
    // SetPathIndex may just have ended the path; currentIndex then equals the path's size, and the
    // lookup below would read past the end.
    if (path.isFinish) return;
    path.currentTime += dt;
    if (path.currentIndex >= 0) {
        const float t = std::min(1.f, path.currentTime / path.currentDuration);
        tile->position = path.stepFrom + (path.path[size_t(path.currentIndex)] - path.stepFrom) * t;
    }
}

void PuzzleGame::OnTileMoveEnd(Tile* tile) {
    if (tile->lastFallAnimTime < 0.f || m_now - tile->lastFallAnimTime >= PuzzleConst::landingAnimInterval) {
        tile->lastTrigger = "Falling";
        tile->lastFallAnimTime = m_now;
    }
    CheckCollectable(tile);
}

void PuzzleGame::UpdateTileMove(float dt) {
    // The loop walks a copy, so a landing that changes m_pathTiles cannot upset it.
    const std::vector<Tile*> walking = m_pathTiles;
    for (Tile* tile : walking)
        if (tile->IsActive() && tile->hasPath) UpdatePath(tile, dt);
    // Ending a path does not clear hasPath, so a landed piece can stay listed while UpdatePath
    // skips it; that is why AddPathStep searches the list before adding.
    std::erase_if(m_pathTiles, [](const Tile* t) { return !t->IsActive() || !t->hasPath; });

    const bool settled = Motionless();
    if (!settled) needCheckFinish = true;
    if (currentLimit == 1) updateEndTime = 0.f;
    if (currentLimit > 0) {
        hasHandleMatches = false;
        if (!settled) return;
    } else {
        // With currentLimit used up, rest time adds up and any movement puts it back to zero, so
        // hasHandleMatches is set only after more than a second of unbroken rest.
        updateEndTime += dt;
        if (!settled) {
            updateEndTime = 0.f;
            return;
        }
        if (updateEndTime > kRestBeforeOutOfMoves) hasHandleMatches = true;
    }
    if (!needCheckFinish) return;
    // Cleared before the call, so that a request raised during SettleWork survives it.
    needCheckFinish = false;
    SettleWork();
}

void PuzzleGame::SettleWork() {
    OnTileGravityEnd(false);
    OnTileDataGravityEnd();
    const bool matched = HandleMatches(false, true, true);
    // HandleHairdryer starts attacks, so it is reached only when nothing matched and no gravity is
    // queued. A running attack keeps the move open; when the last one ends it sets
    // needCheckFinish, which brings control back here.
    const bool blowing = !matched && applyGravityCounter <= 0 && HandleHairdryer();
    if (!matched && applyGravityCounter <= 0 && !blowing) {
        // The move is over: a cloud spreads unless one broke during it.
        ExpandCloud();
        SetFlag(PuzzleConst::BIT_ExplodedCloud, false);
        accTime = 0.f;
        OnTileGravityEnd(true);
        OnMovablesTurnEnd(operaType);
        OnOwnPlayTurnEnd();
        OnRatUpWhenGravityEnd();
        operaType = OperationType::None;
    }
    CheckCollectables();
    isApplyGravity = false;
    // Both isApplyGravity and the counter are reset before the call, or ApplyGravity would count
    // this request as a new one and every settle would ask for another. The return puts off the
    // end checks until that run has settled.
    if (applyGravityCounter > 0) {
        applyGravityCounter = 0;
        ApplyGravity(kCascadeGravityDelay);
        return;
    }
    if (onCheckGameState) onCheckGameState();
    // The other modes test their round once the move is over, after its extra moves.
    if (!IsRoundMode()) CheckEndGame();
    else if (!matched) OnRoundBoardSettled();
    CheckCreateCollectables();
    if (!checkOnMoveEnd) {
        MoveBalloons();
        ChangeShifting();
        checkOnMoveEnd = true;
    }
    ClearSuggestedMatch();
    // A board at rest may be due what the level's start brings.
    if (!matched && !IsFlag(PuzzleConst::BIT_Tutorial)) CheeckAndShowExtra();
}

// Goals are worked out anew on each call, so the second call in SettleWork takes in what the cloud
// step changed.
void PuzzleGame::OnTileGravityEnd(bool) {
    OnMultiTileGravityEnd();
    for (Tile* tile : tiles)
        if (tile && tile->IsBooster()) tile->newCandyProtected = false;
        else if (tile && (tile->IsSpecialBlock() || tile->kind == TileKind::MovableBlock)) tile->isBreaking = false;
    // Only a normal level ends on its goals; the other modes end by their round rules.
    if (!IsRoundMode() && (m_level.levelType == LevelType::Normal || m_level.levelType == LevelType::Bonus))
        goalCompleted = m_level.GoalComplete(gameState);
}

// A breaking cover keeps its type on the cell until the board settles. SettleWork clears it before
// HandleMatches, so matching sees the cell without it.
void PuzzleGame::OnTileDataGravityEnd() {
    for (auto& cell : m_level.tiles)
        if (cell && cell->coverType != CoverType::None && cell->coverBreaking) {
            cell->coverType = CoverType::None;
            cell->coverBreaking = false;
        }
}

} // namespace brindle
