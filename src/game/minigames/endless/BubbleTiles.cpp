/*
 * Builds the pooled objects of the endless board: cells, their backgrounds and the draggable
 * piece. Initial ties a tile to a board and a column and row, from which tileIndex derives its
 * slot. InitShape spawns cells as children of the piece and stores their unturned positions, and
 * DoRotate works from those to place the cells and size the collider. Objects are reused, so spawn
 * and despawn have to undo what the last use left behind: coordinates, board reference, scale,
 * layer and collider state.
 */
#include "game/minigames/endless/BubbleTiles.h"

#include "game/minigames/endless/EndlessManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace brindle {

void BubbleElement::Describe(FieldList<BubbleElement>& f) { f.Add("AssetId", &BubbleElement::AssetId).Add("Renderer", &BubbleElement::Renderer); }
BRINDLE_REGISTER_COMPONENT(BubbleElement, "BubbleElement");
void BubbleTileBg::Describe(FieldList<BubbleTileBg>& f) { f.Add("AssetId", &BubbleTileBg::AssetId).Add("Renderer", &BubbleTileBg::Renderer); }
BRINDLE_REGISTER_COMPONENT(BubbleTileBg, "BubbleTileBg");
void BubbleShape::Describe(FieldList<BubbleShape>& f) { f.Add("AssetId", &BubbleShape::AssetId).Add("Collider", &BubbleShape::Collider); }
BRINDLE_REGISTER_COMPONENT(BubbleShape, "BubbleShape");

namespace {
constexpr const char* kColourNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow", "Gems", "NStar"};
const Vec3 kOffset2[] = {{-0.5f, 0.f, 0.f}, {0.5f, 0.f, 0.f}};
// Three corners of a 2 x 2 square with the upper right one left out. Cell i of a piece takes entry
// i, so the order of the colours decides which corner gets which colour.
const Vec3 kOffset3[] = {{-0.5f, 0.5f, 0.f}, {-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}};
constexpr float kCellSpan = 1.2f;   // a cell's sprite, in world units
constexpr float kDegreesToRadians = 3.14159265f / 180.f;
} // namespace

// ---- Board objects ----------------------------------------------------------------------------

void BubbleTile::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    // Board objects live in the board's world, outside any canvas.
    GetNode().SetRect(false);
    // Looked up once per pooled object. Collider() returns null for a prefab without a box, so
    // callers test it.
    if (auto* collider = GetNode().GetComponent<BoxCollider2D>()) _collider2D = Ref<BoxCollider2D>(*collider);
}

// Drops the cell and the board, so a pooled tile cannot answer for a place it has left.
void BubbleTile::OnDeSpawn(PoolManager& ppm) {
    x = y = 0;
    endless = Ref<EndlessManager>();
    GetNode().SetLocalScale({1, 1, 1});
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
}

void BubbleTile::Initial(EndlessManager& owner, int column, int row) {
    endless = Ref<EndlessManager>(owner);
    x = column;
    y = row;
    GetNode().SetName(std::string(NamePrefix()) + "_" + std::to_string(column) + "_" + std::to_string(row));
}

int BubbleTile::tileIndex() const {
    // Slots run row by row: column 2 of row 3 on a board 5 wide is 2 + 3 * 5 = 17. The width is
    // read at call time, so the index follows the board's current configuration; without a board
    // the result is just x.
    const EndlessManager* owner = endless.TryGet();
    return x + y * (owner ? owner->Width() : 0);
}

std::string BubbleElement::SpriteName(PuzzleColor color) {
    const int c = static_cast<int>(color);
    // While the NPC gift event runs a gem cell shows its token and pays it.
    if (color == PuzzleColor::Gems)
        if (const int token = NPCGiftActivity::RunningCurrency(); token > 0) return "EndlessCell/token_" + std::to_string(token);
    // A value outside the table falls back to its first name instead of reading past the end.
    return std::string("PuzzleGame/") + kColourNames[c >= 0 && c < 8 ? c : 0];
}

// The last use may have been in a piece, which turns the cell's collider off and may put it on the
// guide layer. Both are reset here before the new owner sets its own.
void BubbleElement::OnSpawn(PoolManager& ppm) {
    BubbleTile::OnSpawn(ppm);
    if (BoxCollider2D* collider = Collider()) collider->SetEnabled(true);
    GetNode().SetLayerRecursively(Layer::Default);
}

void BubbleElement::SetColor(PuzzleColor color, int orderLayer, bool useCollider) {
    Color = color;
    if (SpriteRenderer* render = Renderer.TryGet()) {
        render->SetSprite(Sprites::Find(SpriteName(color)));
        render->sortingOrder = orderLayer;
    }
    if (BoxCollider2D* collider = Collider()) collider->SetEnabled(useCollider);
}

// ---- The piece --------------------------------------------------------------------------------

void BubbleShape::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    GetNode().SetRect(false);
    if (!Collider)
        if (auto* collider = GetNode().GetComponent<BoxCollider2D>()) Collider = Ref<BoxCollider2D>(*collider);
}

void BubbleShape::OnDeSpawn(PoolManager& ppm) {
    // The cells are pooled objects of their own, so they go back before the piece that holds them
    // does.
    ReleaseCells();
    endless = Ref<EndlessManager>();
    hasMouseOffset = false;
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
}

void BubbleShape::ReleaseCells() {
    PoolManager* pools = PoolManager::Instance();
    for (const Ref<BubbleElement>& cell : bubbles)
        if (BubbleElement* element = cell.TryGet(); element && pools) pools->Despawn(element);
    // Both lists are cleared together because DoRotate pairs them by index.
    bubbles.clear();
    bubblesPosition.clear();
}

void BubbleShape::InitShape(EndlessManager& owner, const std::vector<PuzzleColor>& colors, bool canDrag) {
    endless = Ref<EndlessManager>(owner);
    if (BoxCollider2D* collider = Collider.TryGet()) collider->SetEnabled(canDrag);
    // Clears cells from an earlier call, so setting up the same piece twice does not stack them.
    ReleaseCells();
    shapeRotate = 0.f;
    hasMouseOffset = false;
    PoolManager* pools = PoolManager::Instance();
    // Three colours make the corner, any other count uses the pair layout. A fourth and later
    // colour is ignored, and i % 2 keeps the pair's index in range.
    const bool three = colors.size() == 3;
    for (size_t i = 0; i < colors.size() && i < 3; ++i) {
        BubbleElement* cell = pools ? pools->Spawn<BubbleElement>(BubbleElement::kAssetId) : nullptr;
        if (!cell) continue;
        // Cells in a piece have no active collider; the pointer has to hit the piece's own box,
        // which spans them all.
        cell->SetColor(colors[i], EndlessManager::kPieceOrder, false);
        cell->GetNode().SetParent(&GetNode(), false);
        cell->GetNode().SetName("Piece" + std::to_string(i));
        cell->GetNode().SetLocalScale({1, 1, 1});
        // Offsets are in cells and become world units here: half a cell is 0.5 * 1.28 = 0.64.
        const Vec3 at = (three ? kOffset3[i] : kOffset2[i % 2]) * kPitch;
        cell->GetNode().SetLocalPosition(at);
        // Pushed as a pair, after the spawn check, so a cell that could not be spawned leaves no
        // gap between the two lists.
        bubbles.emplace_back(*cell);
        bubblesPosition.push_back(at);
    }
    GetNode().SetLayerRecursively(owner.IsTutorial ? Layer::Guide : Layer::Default);
    // A turn of zero still matters: it fits the collider to the new cells.
    DoRotate(0.f);
}

void BubbleShape::DoRotate(float angle) {
    // Positive angles are counter-clockwise in the formula below, so a clockwise turn is
    // subtracted. The total is applied to the stored unturned positions, which keeps rounding
    // errors from adding up. After 90 degrees the left cell of a pair moves from (-0.64, 0) to (0,
    // 0.64).
    shapeRotate -= angle;
    const float a = shapeRotate * kDegreesToRadians;
    const float c = std::cos(a), s = std::sin(a);
    Vec2 lo{1e9f}, hi{-1e9f};
    for (size_t i = 0; i < bubbles.size() && i < bubblesPosition.size(); ++i) {
        const Vec3 p = bubblesPosition[i];
        const Vec3 turned{p.x * c - p.y * s, p.y * c + p.x * s, 0.f};
        if (BubbleElement* cell = bubbles[i].TryGet()) cell->GetNode().SetLocalPosition(turned);
        lo = glm::min(lo, Vec2(turned) - Vec2(kCellSpan / 2.f));
        hi = glm::max(hi, Vec2(turned) + Vec2(kCellSpan / 2.f));
    }
    if (BoxCollider2D* collider = Collider.TryGet(); collider && !bubbles.empty()) {
        // The box is the bounds of the turned cells: a lying pair gives 2 * 0.64 + 1.2 = 2.48 by
        // 1.2, and a quarter turn swaps the two. The offset matters when the bounds are not
        // centred on the piece.
        collider->size = hi - lo;
        collider->offset = (hi + lo) * 0.5f;
    }
}

std::vector<PuzzleColor> BubbleShape::GetShapeColors() const {
    std::vector<PuzzleColor> colors;
    // Cells that are gone are skipped, so the result lines up with bubbles by index just as long
    // as all of them are alive.
    for (const Ref<BubbleElement>& cell : bubbles)
        if (const BubbleElement* element = cell.TryGet()) colors.push_back(element->Color);
    return colors;
}

} // namespace brindle
