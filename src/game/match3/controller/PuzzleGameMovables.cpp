// The blockers that fall like candies but never match: each hit wears one stage off (a coffee cup
// fills up, a flower loses its dome, a cushion tears and then bursts into cotton), a pearl mussel
// and a ring box open and close with the player's moves and only give up their treasure open.
// A stage that counts for a goal counts at the hit, so the goal and the board agree on it.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/hud/GoalUi.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzleScore.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr int kMovableScoreRow = 100;
constexpr Offset kNeighbours[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};   // left, right, below, above
// A burst cushion counts once more when its cotton has settled.
constexpr float kCottonLaidAfter = 0.5f;

int Score(int row) { return PuzzleGame::RowScore(row); }
bool Is(const Tile& t, MovableBlockType kind) { return t.blockType == int(kind); }

} // namespace

void PuzzleGame::DestroyMovableBlocksInternal(Tile* block, ExplosionType type, bool isNeighbourEffect, const Tile* ruin) {
    (void)type;
    (void)ruin;
    if (!block || block->kind != TileKind::MovableBlock || !block->destructable) return;
    // At most one hit between two gravity ends.
    if (block->isBreaking) return;
    if (isNeighbourEffect && IsCoveredTile(block->x, block->y)) return;
    // A closed mussel takes no hit: only an open one gives up its pearl.
    if (Is(*block, MovableBlockType::PearlMussel1)) return;
    block->isBreaking = true;

    const int index = Index(block->x, block->y);
    const MovableBlockType kind = MovableBlockType(block->blockType);
    auto leave = [&] {
        if (tiles[size_t(index)] == block) tiles[size_t(index)] = nullptr;
    };
    // A counted stage: its goal entry (if any) takes a copy of the piece as it was.
    auto count = [&](MovableBlockType counted) {
        gameState.AddMovableBlock(counted);
        UpdatePVPScore();
        RefreshGoals();
    };
    if (kind == MovableBlockType::MusicalNote) {
        HitMusicalNote(block);
        return;
    }
    Burst(PuzzleConst::kBurstMovableBlocks, int(kind), block->position);
    switch (kind) {
    case MovableBlockType::Coffee:
    case MovableBlockType::Coffee2:
        // The cup fills a little at each hit and counts the stage it leaves.
        count(kind);
        block->blockType = int(kind) + 1;
        PlaySound("Coffee");
        break;
    case MovableBlockType::Flower:
        count(kind);
        block->blockType = int(MovableBlockType::Flower2);
        PlaySound("Flower", 0.6f);
        break;
    case MovableBlockType::Cushion:
        // A torn cushion counts as its second stage: a cushion goal wants two of those a cushion.
        block->blockType = int(MovableBlockType::Cushion2);
        block->lastTrigger = "Falling";
        count(MovableBlockType::Cushion2);
        break;
    case MovableBlockType::Cushion2: {
        const int x = block->x, y = block->y;
        leave();
        ReturnObject(block);
        CreateCotton(std::max(0, x - 1), std::max(0, y - 1), std::min(m_width - 1, x + 1), std::min(m_height - 1, y + 1), float(x) + 0.5f,
                     float(y) + 0.5f);
        const Vec2 at = GetTilePos(x, y);
        DoActionDelay(kCottonLaidAfter, [this, at] {
            Burst(PuzzleConst::kBurstElements, int(ElementType::Cotton), at);
            gameState.AddMovableBlock(MovableBlockType::Cushion2);
            UpdatePVPScore();
            RefreshGoals();
        });
        AddGameScore(Score(kMovableScoreRow + int(kind)));
        return;
    }
    case MovableBlockType::PearlMussel2:
    case MovableBlockType::RingBox2: {
        // The pearl or the ring flies to its goal; with no goal wanting it, it just vanishes.
        const ObstacleType treasure = kind == MovableBlockType::PearlMussel2 ? ObstacleType::Pearl : ObstacleType::Ring;
        leave();
        const PuzzleGoal* goal = ObstacleGoal(treasure);
        if (goal && !goal->IsComplete(gameState)) {
            gameState.AddObstacle(treasure);
            UpdatePVPScore();
            GoalUi* panel = goalUi();
            TargetGoalAction(panel ? panel->GetGoalUiElement(treasure) : nullptr, block->position, {.part = treasure});
        }
        if (kind == MovableBlockType::PearlMussel2) PlaySound("PearlMussel");
        else PlaySound("ring");
        AddGameScore(Score(kMovableScoreRow + int(kind)));
        ReturnObject(block);
        return;
    }
    case MovableBlockType::RingBox1:
        // Opened by a hit: it stays open to the end of this move.
        block->hasEffected = true;
        block->blockType = int(MovableBlockType::RingBox2);
        break;
    case MovableBlockType::Coffee3:
    case MovableBlockType::Flower2:
        gameState.AddMovableBlockPre(kind);
        leave();
        count(kind);
        TargetPieceAction(*block);
        PlaySound(kind == MovableBlockType::Coffee3 ? "Coffee" : "Flower", kind == MovableBlockType::Coffee3 ? 1.f : 0.6f);
        AddGameScore(Score(kMovableScoreRow + int(kind)));
        ReturnObject(block);
        return;
    default:
        // Mirrors and juices go on their first hit and sound their own name.
        gameState.AddMovableBlockPre(kind);
        leave();
        count(kind);
        TargetPieceAction(*block);
        PlaySound(std::string(BoardNames::Name(BoardNames::MovableBlockType, int(kind))));
        AddGameScore(Score(kMovableScoreRow + int(kind)));
        ReturnObject(block);
        return;
    }
    // A stage that changes scores as the stage it became.
    AddGameScore(Score(kMovableScoreRow + block->blockType));
}

void PuzzleGame::DestroyNeighbourMovableBlocks(const Tile* tile, ExplosionType type) {
    if (tile->kind == TileKind::MovableBlock) return;
    for (const Offset& o : kNeighbours) {
        Tile* n = GetTile(tile->x + o.dx, tile->y + o.dy);
        if (n && n->kind == TileKind::MovableBlock && !IsTileCoverCurtain(n->x, n->y)) DestroyMovableBlocksInternal(n, type, true, tile);
    }
}

void PuzzleGame::OnMovablesTurnEnd(OperationType operation) {
    const bool playerMove = operation == OperationType::Swap || operation == OperationType::Click;
    for (Tile* tile : std::vector<Tile*>(tiles)) {
        if (!tile || tile->kind != TileKind::MovableBlock) continue;
        if (Is(*tile, MovableBlockType::PearlMussel1) || Is(*tile, MovableBlockType::PearlMussel2)) {
            // A mussel breathes with the player's moves, unless something lies over it.
            if (!playerMove || IsTileAllCoverExcludeChain(tile->x, tile->y)) continue;
            const bool open = Is(*tile, MovableBlockType::PearlMussel2);
            tile->blockType = int(open ? MovableBlockType::PearlMussel1 : MovableBlockType::PearlMussel2);
            if (!open) Burst(PuzzleConst::kBurstMovableBlocks, int(MovableBlockType::PearlMussel2), tile->position);
        } else if (Is(*tile, MovableBlockType::RingBox1) || Is(*tile, MovableBlockType::RingBox2)) {
            if (IsTileCoverCurtain(tile->x, tile->y)) continue;
            if (tile->hasEffected) tile->hasEffected = false;
            else if (playerMove && Is(*tile, MovableBlockType::RingBox2)) tile->blockType = int(MovableBlockType::RingBox1);
        }
    }
}

void PuzzleGame::CreateCotton(int startX, int startY, int endX, int endY, float centerX, float centerY) {
    SpreadFloor(ElementType::Cotton, startX, startY, endX, endY, centerX, centerY);
}

} // namespace brindle
