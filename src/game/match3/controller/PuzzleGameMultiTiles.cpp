// Objects over several cells: each cell holds a blocker piece that takes the hits and hands them
// to the object it belongs to. A garland loses a cell a hit from its tail, a ruler shortens to its
// last cell, a safe opens in five knocks, a skin-care box opens and then gives up one product a
// hit, a flower bed wilts in three and sows grass around it, and the rats of the rat holes pop up
// one hole at a time until the rat goal is met. Cloud makers spread clouds and are never damaged.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/hud/GoalUi.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzleScore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
// A safe starts with five layers and a flower bed with three, and each hit they accept takes one.
constexpr int kSafeLayers = 5, kGrassLandLayers = 3;
// A blocker's score row is this base plus its type number, so the numbering of SpecialBlockType
// and the score table have to stay in step.
constexpr int kBlockScoreRow = 200;
constexpr float kGravityAfterRemoval = 0.6f;
// The wait between a ruler leaving the board and its being counted for the goal, in seconds.
constexpr float kRulerShrink = 0.3f;
constexpr float kBubbleDelay = 0.01f;
// The rat hole's animations: up, back down, hit, swing at an empty hole.
constexpr float kRatUp = 0.5f, kRatDown = 0.4f, kRatHit = 0.8f, kRatMiss = 0.6f;
constexpr float kRatHolesLeave = 1.f;
const Vec2 kRatRiseOffset{0.3f, -0.3f};   // the "+1" of a hit rat starts below its right
// Grass sown by a wilted bed and cotton laid by a burst cushion: the nearer cells first.
constexpr float kGrassDelay = 1.f, kGrassDelayPerCell = 0.5f, kCottonDelay = 0.6f, kCottonDelayPerCell = 0.4f, kSpreadNear = 1.3f;

int Score(int row) { return PuzzleGame::RowScore(row); }
bool OneOf(int kind, std::initializer_list<SpecialBlockType> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [kind](SpecialBlockType k) { return int(k) == kind; });
}
} // namespace

// DestroySpecialBlocksInternal asks this to choose between HitMultiTile and the play of a single
// block. Cloud makers are listed so that their hits end in HitMultiTile, which drops them; without
// the entry they would fall through to the plain one-hit removal.
bool PuzzleGame::IsMultiTileCell(const Tile& tile) {
    return tile.IsSpecialBlock() && OneOf(tile.blockType, {SpecialBlockType::Garland, SpecialBlockType::Ruler, SpecialBlockType::SafeBox,
                                                           SpecialBlockType::SkinCareBox, SpecialBlockType::GrassLand, SpecialBlockType::RatHole,
                                                           SpecialBlockType::RatHoleEmpty, SpecialBlockType::CloudCreater});
}

// Builds the runtime objects from the level's records and writes each object's index into the
// owner field of its cells. Owners and delayed actions refer to objects by that index, so nothing
// may be erased from or reordered in multiTiles during play; a finished object is only marked
// done.
void PuzzleGame::SetUpMultiTiles() {
    multiTiles.clear();
    for (const MultiTileObject& record : m_level.extInfos.multiTileObjs) {
        // These two record classes get no object here, so no cell is given an owner for them.
        if (record.recordClass == MultiTileClass::Base || record.recordClass == MultiTileClass::WineCooler) continue;
        MultiTile object;
        object.kind = record.recordClass;
        object.data = record;
        std::vector<int> cells = record.tiles;
        // Cell indices run row by row, so after sorting the front cell is the top left one and the
        // back cell the bottom right one. RemoveNextCell takes its tail from this order and
        // BreakGrassLand its corners.
        std::sort(cells.begin(), cells.end());
        Vec2 sum{0.f};
        for (int cell : cells)
            if (cell >= 0 && cell < int(tiles.size()) && tiles[size_t(cell)]) {
                // Indices off the board and cells without a piece are skipped, so an object can
                // hold fewer cells than its record names, and the layer counts below follow the
                // cells really found.
                object.cells.emplace_back(tiles[size_t(cell)]);
                sum += tiles[size_t(cell)]->position;
                if (cell == record.IconIndex) object.center = tiles[size_t(cell)]->position;
            }
        // An object with no piece on the board gets no entry, which also keeps the division for
        // the centre below from dividing by zero.
        if (object.cells.empty()) continue;
        // A garland or ruler stands at its icon cell; the others in the middle of their cells.
        const bool anchored = object.kind == MultiTileClass::Garland || object.kind == MultiTileClass::Ruler;
        // The average of the cell positions serves as the centre, also for a garland or ruler
        // whose icon index is not among its own tiles.
        if (!anchored || !record.Contains(record.IconIndex)) object.center = sum / float(object.cells.size());
        object.layers = object.kind == MultiTileClass::SafeBox     ? kSafeLayers
                        : object.kind == MultiTileClass::Grass     ? kGrassLandLayers
                        : object.kind == MultiTileClass::Garland   ? int(object.cells.size())
                        : object.kind == MultiTileClass::Ruler     ? int(object.cells.size())
                                                                   : 1;
        object.currentLayer = object.layers;
        object.products = object.productsMax = record.skinCareNum;
        // The index is read before the push, so it equals the slot the object is about to take.
        const int index = int(multiTiles.size());
        for (const TileRef& ref : object.cells) ref.Get()->owner = index;
        multiTiles.push_back(std::move(object));
    }
    // One rat is already coming up when the level starts. This has to come after the loop, because
    // SetRatStatus works out a hole's index from its place in the finished vector.
    OnRatUpWhenGravityEnd();
}

// Ends the round in which an object takes one hit: until this runs, a garland, ruler, safe or
// flower bed with isBreaking set ignores further hits, whichever of its cells they land on.
// Clearing opening lets the next hit on a skin-care box take out a product.
void PuzzleGame::OnMultiTileGravityEnd() {
    for (MultiTile& object : multiTiles) {
        object.isBreaking = false;
        object.opening = false;
    }
}

// The next cell a garland or ruler gives up: from the tail its direction names.
void PuzzleGame::RemoveNextCell(MultiTile& object) {
    if (object.cells.empty()) return;
    // Directions 1 and 3 take the cell with the highest index, the others the lowest. A garland on
    // cells 12, 13 and 14 loses 14 first with direction 1, and 12 first with direction 0.
    const bool fromEnd = object.data.Direction == 1 || object.data.Direction == 3;
    const auto at = fromEnd ? object.cells.end() - 1 : object.cells.begin();
    // The reference may no longer lead to a piece; the entry is erased all the same, so the object
    // still gets shorter by one.
    if (Tile* cell = at->Get()) {
        Burst(PuzzleConst::kBurstSpecialBlocks, cell->blockType, cell->position);
        TakeOffBoard(cell);
    }
    object.cells.erase(at);
}

// Only takes the pieces off and empties the list. Marking the object done, counting, scoring and
// gravity are left to the caller, and whatever it needs from the cells must be read beforehand;
// the centre stays usable.
void PuzzleGame::RemoveAllCells(MultiTile& object) {
    for (const TileRef& ref : object.cells)
        if (Tile* cell = ref.Get()) TakeOffBoard(cell);
    object.cells.clear();
}

void PuzzleGame::HitMultiTile(Tile* cell, ExplosionType type, bool isNeighbourEffect) {
    (void)type;
    (void)isNeighbourEffect;
    // A cloud maker is never damaged.
    if (cell->blockType == int(SpecialBlockType::CloudCreater)) return;
    if (cell->owner < 0 || cell->owner >= int(multiTiles.size())) return;
    MultiTile& object = multiTiles[size_t(cell->owner)];
    // A finished object keeps its slot in the vector, so a late hit can still find it and must be
    // dropped here.
    if (object.done) return;
    switch (object.kind) {
    case MultiTileClass::Garland:
        // The caller has already checked the flag of the cell itself; this one belongs to the
        // whole garland, so a blast over three of its cells still costs it only one.
        if (object.isBreaking) return;
        // Both flags are set before the removal, since the cell that was hit may be the very one
        // RemoveNextCell takes off the board.
        cell->isBreaking = object.isBreaking = true;
        PlaySound("Carton", 0.8f);
        RemoveNextCell(object);
        if (object.cells.empty()) {
            // The garland counts once for its goal, when the last cell has gone: three cells need
            // three hits in separate rounds and add one garland.
            object.done = true;
            gameState.AddSpecialBlock(SpecialBlockType::Garland);
            UpdatePVPScore();
            GoalUi* panel = goalUi();
            TargetGoalAction(panel ? panel->GetGoalUiElement(SpecialBlockType::Garland) : nullptr, object.center);
            RefreshGoals();
        }
        return;
    case MultiTileClass::Ruler: {
        if (object.isBreaking) return;
        cell->isBreaking = object.isBreaking = true;
        // A ruler scores for every hit it accepts, while safe, skin-care box and flower bed score
        // once, at their end.
        AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::Ruler)));
        PlaySound("Carving");
        RemoveNextCell(object);
        // A ruler of four cells is left with three, then two, then one, and folds on that third
        // hit, so it takes one hit fewer than it has cells. A ruler of a single cell goes on its
        // first hit.
        if (object.cells.size() > 1) return;
        // Down to its last cell: the ruler folds up and flies to its goal.
        RemoveAllCells(object);
        object.done = true;
        const int index = cell->owner;
        // The action carries the index and not a reference, because multiTiles may have been
        // rebuilt by the time it runs; the bound check covers a shorter list.
        DoActionDelay(kRulerShrink, [this, index] {
            if (index >= int(multiTiles.size())) return;
            gameState.AddSpecialBlock(SpecialBlockType::Ruler);
            UpdatePVPScore();
            GoalUi* panel = goalUi();
            TargetGoalAction(panel ? panel->GetGoalUiElement(SpecialBlockType::Ruler) : nullptr, multiTiles[size_t(index)].center);
            RefreshGoals();
        });
        return;
    }
    case MultiTileClass::SafeBox: {
        if (object.isBreaking || object.currentLayer < 1) return;
        cell->isBreaking = object.isBreaking = true;
        const int before = object.currentLayer;
        // The sounds run upwards while the layers run down: with five layers left it plays
        // SafeBox1, with one left SafeBox5.
        PlaySound(fmt::format("SafeBox{}", kSafeLayers + 1 - before));
        Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::SafeBox), object.center);
        object.currentLayer = before - 1;
        // The first four knocks stop here with only a layer lost. The fifth, with before at 1,
        // removes the safe, counts it and scores.
        if (before > 1) return;
        RemoveAllCells(object);
        object.done = true;
        gameState.AddSpecialBlock(SpecialBlockType::SafeBox);
        UpdatePVPScore();
        GoalUi* panel = goalUi();
        TargetGoalAction(panel ? panel->GetGoalUiElement(SpecialBlockType::SafeBox) : nullptr, object.center);
        RefreshGoals();
        AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::SafeBox)));
        return;
    }
    case MultiTileClass::SkinCareBox:
        // Object-wide isBreaking is set but not tested for this kind. Once the lid is off, a blast
        // over two cells of the box takes out two products; the flag on each cell only stops the
        // same cell from being hit twice.
        cell->isBreaking = object.isBreaking = true;
        BreakSkinCareBox(object);
        return;
    case MultiTileClass::Grass:
        if (object.isBreaking) return;
        cell->isBreaking = object.isBreaking = true;
        BreakGrassLand(cell->owner);
        return;
    case MultiTileClass::RatHole:
        // The hole itself is not marked as breaking, since its rat status decides in CheckRatHit
        // what a hit is worth.
        cell->isBreaking = true;
        if (CheckRatHit(object)) ScoreRat();
        return;
    default: return;
    }
}

// ---- Skin-care box ---------------------------------------------------------------------------

void PuzzleGame::BreakSkinCareBox(MultiTile& box) {
    // opening stays set until OnMultiTileGravityEnd, so other cells caught in the blast that lifts
    // the lid give up nothing yet.
    if (box.opening) return;
    if (!box.opened) {
        // The first hit lifts the lid.
        box.opened = box.opening = true;
        PlaySound("skincarebox");
        return;
    }
    if (box.products < 1) return;
    // A product is used up even when the goal is already met or absent; only the counting and the
    // flight depend on the goal. A box with three products therefore goes after four hits that
    // count, one for the lid and three for the products.
    --box.products;
    const PuzzleGoal* goal = ObstacleGoal(ObstacleType::SkinCare);
    if (goal && !goal->IsComplete(gameState)) {
        gameState.AddObstacle(ObstacleType::SkinCare);
        UpdatePVPScore();
        GoalUi* panel = goalUi();
        TargetGoalAction(panel ? panel->GetGoalUiElement(ObstacleType::SkinCare) : nullptr, box.center, {.part = ObstacleType::SkinCare});
    }
    Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::SkinCareBox), box.center);
    if (box.products > 0) return;
    // Empty: the box goes and what stood above falls in.
    PlaySound("skincarebox");
    RemoveAllCells(box);
    box.done = true;
    AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::SkinCareBox)));
    ApplyGravity(kGravityAfterRemoval);
}

// ---- Flower bed --------------------------------------------------------------------------------

void PuzzleGame::BreakGrassLand(int index) {
    MultiTile& bed = multiTiles[size_t(index)];
    if (bed.currentLayer <= 0) return;
    Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::GrassLand), bed.center);
    // From three layers the first hit leaves two and plays kFlyBedLayer2, the second leaves one
    // and plays kFlyBedLayer1, and the third passes on to the opening below.
    if (bed.currentLayer > 1) {
        --bed.currentLayer;
        if (bed.currentLayer <= 2) FlyEffect(bed.currentLayer == 1 ? kFlyBedLayer1 : kFlyBedLayer2, bed.center);
        return;
    }
    FlyEffect(kFlyBedOpen, bed.center);
    bed.currentLayer = 0;
    // The grass is sown over the bed and the ring of cells around it.
    const Tile* first = bed.cells.front().Get();
    const Tile* last = bed.cells.back().Get();
    const int x0 = first ? first->x : 0, y0 = first ? first->y : 0;
    // With four or more cells the last one is the far corner. With fewer, the bed is taken as two
    // by two from its first cell. The corners are copied as plain numbers because RemoveAllCells
    // empties the list next.
    const int x3 = bed.cells.size() >= 4 && last ? last->x : x0 + 1, y3 = bed.cells.size() >= 4 && last ? last->y : y0 + 1;
    RemoveAllCells(bed);
    bed.done = true;
    AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::GrassLand)));
    DoActionDelay(kBubbleDelay, [this, x0, y0, x3, y3] {
        gameState.AddSpecialBlock(SpecialBlockType::GrassLand);
        UpdatePVPScore();
        // A bed over (3,4) to (4,5) sows from (2,3) to (5,6) around the centre (3.5, 4.5). The
        // limits are clamped, so a bed at the edge sows a narrower ring.
        CreateGrass(std::max(x0 - 1, 0), std::max(y0 - 1, 0), std::min(x3 + 1, m_width - 1), std::min(y3 + 1, m_height - 1), float(x0) + 0.5f,
                    float(y0) + 0.5f);
        RefreshGoals();
    });
}

// Lays the thicker Grass2, which DestroyElements first thins to Grass and only then clears.
void PuzzleGame::CreateGrass(int startX, int startY, int endX, int endY, float centerX, float centerY) {
    SpreadFloor(ElementType::Grass2, startX, startY, endX, endY, centerX, centerY);
}

// Grass or cotton over the cells from (startX, startY) to (endX, endY): each cell after a wait
// that grows with its distance from the centre (cells within 1.3 of it first).
void PuzzleGame::SpreadFloor(ElementType laid, int startX, int startY, int endX, int endY, float centerX, float centerY) {
    const bool grass = laid == ElementType::Grass2;
    const float first = grass ? kGrassDelay : kCottonDelay, perCell = grass ? kGrassDelayPerCell : kCottonDelayPerCell;
    for (int x = startX; x <= endX; ++x)
        for (int y = startY; y <= endY; ++y) {
            const float dx = std::fabs(centerX - float(x)), dy = std::fabs(centerY - float(y));
            // Each axis adds its own wait beyond 1.3 cells. Around a bed centred on (3.5, 4.5),
            // the cell (3,4) gets grass after 1 second, (2,4) is 1.5 away on one axis and waits
            // 1.1, and the corner (2,3) waits 1.2.
            const float wait = first + perCell * std::max(0.f, dx - kSpreadNear) + perCell * std::max(0.f, dy - kSpreadNear);
            // LayFloor makes its checks when the wait is over, so it judges the board as it is
            // then and not as it was when the spread began.
            DoActionDelay(wait, [this, x, y, laid] { LayFloor(x, y, laid); });
        }
}

void PuzzleGame::LayFloor(int x, int y, ElementType laid) {
    if (!InBoard(x, y)) return;
    auto& cell = m_level.tiles[size_t(Index(x, y))];
    // A cell without a level record gets an empty one, so that it has somewhere to keep its floor.
    if (!cell) cell = PuzzleLevelTile{LevelTileClass::Empty};
    // Holes and posts take none, nor does a blocker it cannot grow under (grass spares beds).
    if (cell->recordClass == LevelTileClass::SpecialBlock && cell->type == int(SpecialBlockType::UnbreakableHole)) return;
    const Tile* piece = GetTile(x, y);
    const bool grass = laid == ElementType::Grass2;
    // Cotton may go under a flower bed but grass may not; blockers outside the IsDestroyableBlock
    // list refuse both.
    if (piece && piece->IsSpecialBlock() && (!IsDestroyableBlock(piece->blockType) || (grass && piece->blockType == int(SpecialBlockType::GrassLand))))
        return;
    // An existing floor is neither replaced nor thickened, and it leaves the goal amount as it
    // was.
    if (cell->elementType != ElementType::None) return;
    cell->elementType = laid;
    // The floor's goal wants the new cell too.
    const ElementType counted = grass ? ElementType::Grass : laid;
    // New grass is laid as Grass2 but raises the Grass goal, because DestroyElements counts only
    // when the last layer goes. One sown cell thus adds one to the target and later one to the
    // tally. The goal and its display are raised together so that they agree.
    for (PuzzleGoal& goal : m_level.goals)
        if (goal.goalClass == GoalClass::Element && goal.kind == int(counted)) {
            ++goal.amount;
            if (GoalUi* panel = goalUi())
                if (GoalUiElement* entry = panel->GetGoalUiElement(counted)) entry->AddTargetAmout(1);
        }
    RefreshGoals();
}

// ---- Rat holes -----------------------------------------------------------------------------------

void PuzzleGame::SetRatStatus(MultiTile& hole, RatStatus status, float seconds, std::function<void(MultiTile&)> then) {
    // The hole has to be an element of multiTiles, since its index is taken from its address.
    hole.ratStatus = status;
    // Every change takes a new serial, and a follow-up runs only if the serial is still its own.
    // If a rise gets serial 4 and a hit moves the hole on to 5, the end of the rise finds 5 and
    // does nothing.
    const uint64_t serial = ++hole.statusSerial;
    const int index = int(&hole - multiTiles.data());
    // Without a follow-up the seconds have no effect, but the new serial has already cancelled
    // whatever was pending.
    if (!then) return;
    DoActionDelay(seconds, [this, index, serial, then = std::move(then)] {
        if (index >= int(multiTiles.size())) return;
        MultiTile& h = multiTiles[size_t(index)];
        if (h.statusSerial == serial && !h.done) then(h);
    });
}

// Picks one unfinished hole at random for the rat to come up in and sends the rats in the others
// down, so the game moves to a new target each round. With a single hole the pick is always that
// one.
void PuzzleGame::OnRatUpWhenGravityEnd() {
    std::vector<int> holes;
    for (int i = 0; i < int(multiTiles.size()); ++i)
        if (multiTiles[size_t(i)].kind == MultiTileClass::RatHole && !multiTiles[size_t(i)].done) holes.push_back(i);
    if (holes.empty()) return;
    const int up = holes[size_t(m_random.Range(0, int(holes.size())))];
    for (int i : holes) {
        MultiTile& hole = multiTiles[size_t(i)];
        if (i == up) {
            // The flag marks the rise as unfinished. CheckRatHit reads it to let a hit during
            // these 0.5 seconds count, and the follow-up clears it.
            hole.ratUping = true;
            PlaySound("RatUp");
            SetRatStatus(hole, RatStatus::Chudong, kRatUp, [this](MultiTile& h) {
                SetRatStatus(h, RatStatus::IdleRat, 0.f, {});
                h.ratUping = false;
            });
        } else if (hole.ratStatus == RatStatus::IdleRat || hole.ratStatus == RatStatus::HitJingdong || hole.ratStatus == RatStatus::Chudong ||
                   hole.ratStatus == RatStatus::Yunxuan) {
            // A rat that is out, coming out or already hit goes back down. The new status drops
            // its pending follow-up, so ratUping must be cleared here by hand.
            hole.ratUping = false;
            hole.ratDowning = true;
            PlaySound("RatUp");
            SetRatStatus(hole, RatStatus::Jingdong, kRatDown, [this](MultiTile& h) {
                SetRatStatus(h, RatStatus::IdleNoRat, 0.f, {});
                h.ratDowning = false;
            });
        } else if (!hole.ratUping && !hole.ratDowning) {
            // Brings a hole that is playing its empty swing straight back to idle; holes still
            // rising or going down are left to their own follow-ups.
            SetRatStatus(hole, RatStatus::IdleNoRat, 0.f, {});
        }
    }
}

// Returns true only when a rat was really hit, and HitMultiTile calls ScoreRat on nothing else.
bool PuzzleGame::CheckRatHit(MultiTile& hole) {
    // A hit while the rat comes out finishes the rise and counts.
    if (hole.ratUping) {
        // Clearing the flag and setting IdleRat drops the pending end of the rise, and the code
        // then runs on to the hit below as if the rat had been standing all along.
        hole.ratUping = false;
        SetRatStatus(hole, RatStatus::IdleRat, 0.f, {});
    }
    // A rat going back counts nothing.
    if (hole.ratDowning) return false;
    if (hole.ratStatus == RatStatus::IdleNoRat) {
        PlaySound("RatHitNone");
        SetRatStatus(hole, RatStatus::HitKongda, kRatMiss, [this](MultiTile& h) {
            if (!h.ratUping && !h.ratDowning) SetRatStatus(h, RatStatus::IdleNoRat, 0.f, {});
        });
        return false;
    }
    // What remains are a rat already hit and a swing still playing; neither reacts nor counts.
    if (hole.ratStatus != RatStatus::IdleRat) return false;
    PlaySound("RatHit");
    SetRatStatus(hole, RatStatus::HitJingdong, kRatHit, [this](MultiTile& h) {
        // The hit rat stays in Yunxuan, where further hits do nothing, until OnRatUpWhenGravityEnd
        // sends it down or picks its hole again.
        if (!h.ratUping && !h.ratDowning) SetRatStatus(h, RatStatus::Yunxuan, 0.f, {});
    });
    return true;
}

// Relies on CheckRatHit having just put the hole into HitJingdong, because the loop finds the
// place for the flight and the "+1" by that status.
void PuzzleGame::ScoreRat() {
    const PuzzleGoal* goal = ObstacleGoal(ObstacleType::Rat);
    if (goal && !goal->IsComplete(gameState)) {
        gameState.AddObstacle(ObstacleType::Rat);
        UpdatePVPScore();
        GoalUi* panel = goalUi();
        for (const MultiTile& hole : multiTiles)
            if (hole.kind == MultiTileClass::RatHole && hole.ratStatus == RatStatus::HitJingdong) {
                TargetGoalAction(panel ? panel->GetGoalUiElement(ObstacleType::Rat) : nullptr, hole.center);
                if (onCollectRise) onCollectRise(hole.center + kRatRiseOffset, CollectRise::Rat);
            }
        RefreshGoals();
    }
    // The rat goal met: every rat hole leaves the board a second later.
    if (!goal || !goal->IsComplete(gameState) || ratHolesLeaving) return;
    // Set at once, so that a further rat hit within the second's wait does not start a second
    // departure.
    ratHolesLeaving = true;
    DoActionDelay(kRatHolesLeave, [this] {
        for (MultiTile& hole : multiTiles)
            if (hole.kind == MultiTileClass::RatHole && !hole.done) {
                Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::RatHole), hole.center);
                RemoveAllCells(hole);
                // Marking the hole done also silences its pending status changes and keeps it out
                // of later picks.
                hole.done = true;
            }
        // Gravity runs once, after all the holes are off the board, so that everything falls
        // together.
        ApplyGravity(kGravityAfterRemoval);
    });
}

// LayFloor uses this as the list of blockers that a floor may be laid under. Kinds left out, such
// as the mailbox, the rat holes and the cloud maker, keep their cell free of new grass and cotton.
bool PuzzleGame::IsDestroyableBlock(int kind) {
    return OneOf(kind, {SpecialBlockType::Carton, SpecialBlockType::Carton2, SpecialBlockType::Carton3, SpecialBlockType::Carving,
                        SpecialBlockType::Carving2, SpecialBlockType::Carving3, SpecialBlockType::EyeShadowPalette, SpecialBlockType::MixedCarton,
                        SpecialBlockType::MixedCarton2, SpecialBlockType::MixedCarton3, SpecialBlockType::Ruler, SpecialBlockType::SkinCareBox,
                        SpecialBlockType::Guitar, SpecialBlockType::GrassLand, SpecialBlockType::SafeBox, SpecialBlockType::Garland});
}

} // namespace brindle
