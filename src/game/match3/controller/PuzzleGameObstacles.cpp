// Hits on what is not a candy: the floor layers under the pieces, the static blockers (boxes,
// carvings, coloured boxes, the mailbox) and the blockers beside an exploded piece.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/hud/GoalUi.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzleScore.h"

namespace brindle {

namespace {
// Score rows are these bases plus the number of the block type or floor type.
constexpr int kBlockScoreRow = 200, kFloorScoreRow = 300;
constexpr Offset kNeighbours[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};   // left, right, below, above

int Score(int row) { return PuzzleGame::RowScore(row); }
// Works only while the layers of a blocker have consecutive type numbers, lowest layer first. The
// same order lets a hit take off a layer by subtracting one from the type.
bool Between(int kind, SpecialBlockType low, SpecialBlockType high) { return kind >= int(low) && kind <= int(high); }
} // namespace

// Takes one layer off the floor of a cell. Floors that are not named in the switch, rugs among
// them, leave through the default without score or burst.
void PuzzleGame::DestroyElements(int x, int y) {
    PuzzleLevelTile* cell = LevelTile(x, y);
    if (!cell || cell->elementType == ElementType::None) return;
    // The switch overwrites the cell's floor, so the type that was hit is kept for the burst and
    // the flight to the goal.
    const ElementType hit = cell->elementType;
    switch (cell->elementType) {
    case ElementType::Grass2:
        // Thinning grass counts nothing and sends nothing to the goal; the count comes when the
        // remaining Grass is cleared.
        cell->elementType = ElementType::Grass;
        FlyEffect(kFlyGrassThin, GetTilePos(x, y));
        break;
    case ElementType::Grass:
        gameState.AddElement(ElementType::Grass);
        cell->elementType = ElementType::None;
        FlyEffect(kFlyGrassGone, GetTilePos(x, y));
        break;
    case ElementType::Board3:
        // Each layer counts for its own type and for the thinner ones. Three hits on a Board3 cell
        // add one to Board3, two to Board2 and three to Board, so a goal for Board sees every
        // layer.
        gameState.AddElement(ElementType::Board3);
        gameState.AddElement(ElementType::Board2);
        gameState.AddElement(ElementType::Board);
        cell->elementType = ElementType::Board2;
        PlaySound("Board", 0.8f);
        break;
    case ElementType::Board2:
        gameState.AddElement(ElementType::Board2);
        gameState.AddElement(ElementType::Board);
        cell->elementType = ElementType::Board;
        PlaySound("Board", 0.8f);
        break;
    case ElementType::Board:
        gameState.AddElement(ElementType::Board);
        cell->elementType = ElementType::None;
        PlaySound("Board", 0.8f);
        break;
    case ElementType::Cotton:
        gameState.AddElement(ElementType::Cotton);
        cell->elementType = ElementType::None;
        break;
    default: return;
    }
    AddGameScore(Score(kFloorScoreRow + int(cell->elementType)));
    Burst(PuzzleConst::kBurstElements, int(hit), GetTilePos(x, y));
    if (hit != ElementType::Grass2) TargetElementAction(x, y, hit);
}

// The one entrance for hits on blockers: it filters out hits that must not land, passes blocks
// with their own play on to their handlers, and handles the plain layered and single-hit blocks
// itself. A null or non-blocker piece is ignored.
void PuzzleGame::DestroySpecialBlocksInternal(Tile* block, ExplosionType type, bool isNeighbourEffect, const Tile* ruin) {
    if (!block || !block->IsSpecialBlock() || !block->destructable || IsTileCoverCurtain(block->x, block->y)) return;
    // At most one hit between two gravity ends.
    if (block->isBreaking) return;
    // A cover over the blocker stops a hit from a neighbouring explosion but not a direct one; a
    // curtain has stopped both above.
    if (isNeighbourEffect && IsCoveredTile(block->x, block->y)) return;
    const int kind = block->blockType;
    if (kind == int(SpecialBlockType::Hairdryer)) return;   // hits never damage a hairdryer
    const bool mixed = Between(kind, SpecialBlockType::MixedCarton, SpecialBlockType::MixedCarton3);
    // A coloured box opens to a neighbouring candy of its own colour only.
    if (isNeighbourEffect && mixed && ruin && ruin->IsPuzzle() && (ruin->color != block->color || !CanHorizontalOrVerticalMatch(*ruin))) return;
    // A cell of an object over several cells hands the hit to its object.
    if (IsMultiTileCell(*block)) {
        // The cell's isBreaking is not set here, because HitMultiTile may turn the hit down and
        // then the cell must stay open to the next one.
        HitMultiTile(block, type, isNeighbourEffect);
        return;
    }
    // The blockers with a play of their own take the hit themselves.
    switch (SpecialBlockType(kind)) {
    // These handlers are called with isBreaking still clear, unlike the book box, which is marked
    // before its handler runs.
    case SpecialBlockType::Phonograph: HitPhonograph(block); return;
    case SpecialBlockType::Guitar: HitGuitar(block); return;
    case SpecialBlockType::EyeShadowPalette: HitEyeShadow(block, isNeighbourEffect, ruin); return;
    case SpecialBlockType::BookBox:
        block->isBreaking = true;
        HitBookBox(block);
        return;
    default: break;
    }
    block->isBreaking = true;
    AddGameScore(Score(kBlockScoreRow + kind));
    // The burst needs the type the block had when it was hit, so it comes before the layer is
    // lowered.
    Burst(PuzzleConst::kBurstSpecialBlocks, kind, block->position);

    const int index = Index(block->x, block->y);
    // Takes the block off the board and counts it under the given type. The flight reads the
    // block, so it must start before ReturnObject gives the piece back; the block must not be
    // touched after this call.
    auto remove = [&](SpecialBlockType counted) {
        // The slot is cleared only if it still holds this block, so another piece that has taken
        // the place is not wiped out.
        if (tiles[size_t(index)] == block) tiles[size_t(index)] = nullptr;
        gameState.AddSpecialBlock(counted);
        TargetPieceAction(*block);
        ReturnObject(block);
    };
    if (Between(kind, SpecialBlockType::Carton, SpecialBlockType::Carton3) || mixed) {
        PlaySound("Carton", 0.8f);
        const int lowest = mixed ? int(SpecialBlockType::MixedCarton) : int(SpecialBlockType::Carton);
        // A Carton3 becomes Carton2, then Carton, and goes on the third hit. It counts once, as a
        // Carton, however many layers it began with.
        if (kind > lowest) block->blockType = kind - 1;
        else remove(mixed ? SpecialBlockType::MixedCarton : SpecialBlockType::Carton);
    } else if (Between(kind, SpecialBlockType::Carving, SpecialBlockType::Carving3)) {
        // A carving counts every layer it loses.
        PlaySound("Carving");
        if (kind > int(SpecialBlockType::Carving)) {
            // The layer is counted under its own type before it is lowered: a Carving3 adds one
            // Carving3, one Carving2 and at last one Carving.
            gameState.AddSpecialBlock(SpecialBlockType(kind));
            block->blockType = kind - 1;
            RefreshGoals();
        } else {
            remove(SpecialBlockType::Carving);
        }
    } else if (kind == int(SpecialBlockType::MailBox)) {
        // The mailbox stays and sends a letter while its goal wants one.
        PlaySound("MailBox", 0.5f);
        // Rises with every accepted hit, even when no mail goal is open.
        ++block->hits;
        for (const PuzzleGoal& goal : m_level.goals)
            if (goal.goalClass == GoalClass::Obstacle && goal.kind == int(ObstacleType::Mail) && !goal.IsComplete(gameState)) {
                gameState.AddObstacle(ObstacleType::Mail);
                // A letter flies from the box to its goal.
                GoalUi* panel = goalUi();
                TargetGoalAction(panel ? panel->GetGoalUiElement(ObstacleType::Mail) : nullptr, block->position, {.part = ObstacleType::Mail});
                // One hit sends one letter, even if several mail goals are unfinished.
                break;
            }
    } else {
        // Any other blocker goes in one hit and counts under its own type.
        remove(SpecialBlockType(kind));
    }
}

// Spreads the effect of an exploded piece to the blockers on its four sides. A blocker passes
// nothing on, so boxes lying side by side do not set each other off.
void PuzzleGame::DestroyNeighbourSpecialBlocks(const Tile* tile, ExplosionType type) {
    if (tile->IsSpecialBlock()) return;
    for (const Offset& o : kNeighbours) {
        Tile* n = GetTile(tile->x + o.dx, tile->y + o.dy);
        // The exploded piece goes along as ruin, which lets a coloured box compare its colour.
        if (n && n->IsSpecialBlock() && !IsTileCoverCurtain(n->x, n->y)) DestroySpecialBlocksInternal(n, type, true, tile);
    }
}

// Takes a droppable or movable block off the board as collected, with no layers and no score. The
// piece's own x and y have to be current, since its slot is found from them.
void PuzzleGame::CollectPiece(Tile* piece) {
    const int index = Index(piece->x, piece->y);
    if (piece->kind == TileKind::Droppable) gameState.AddDroppableBlock(DroppableBlockType(piece->blockType));
    else if (piece->kind == TileKind::MovableBlock) gameState.AddMovableBlock(MovableBlockType(piece->blockType));
    if (tiles[size_t(index)] == piece) tiles[size_t(index)] = nullptr;
    Burst(piece->kind == TileKind::Droppable ? PuzzleConst::kBurstDroppables : PuzzleConst::kBurstMovableBlocks, piece->blockType, piece->position);
    TargetPieceAction(*piece);
    // Comes last, because the burst and the flight above still read the piece.
    ReturnObject(piece);
}

} // namespace brindle
