/*
 * Builds the merge board from the saved cells, keeps it fitted to the screen and provides the
 * create, delete, search and effect helpers. Start-up has two stages: OnStart sizes the camera,
 * and a later Update lays out the cells, after which the per-frame handlers run. The vectors tiles
 * and tilePositions share the cell index x + 7 * y, and a null in tiles marks an empty cell. Tiles
 * are pooled, so the pointers to one are dropped before it goes back. Changes reach the merge
 * proxy through SyncData, which works only while the board is built.
 */
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"

#include "game/core/GameManager.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace brindle {

// The strings name these references for the scene template, so they have to change together with
// it.
void MergeGame::Describe(FieldList<MergeGame>& f) {
    f.Add("mainCamera", &MergeGame::mainCamera)
        .Add("tileBgRoot", &MergeGame::tileBgRoot)
        .Add("tileRoot", &MergeGame::tileRoot)
        .Add("bgRenderer", &MergeGame::bgRenderer)
        .Add("mergeSelect", &MergeGame::mergeSelect)
        .Add("coliderBag", &MergeGame::coliderBag)
        .Add("bagVfx", &MergeGame::bagVfx)
        .Add("mergeCavas", &MergeGame::mergeCavas)
        .Add("weakHand", &MergeGame::weakHand);
}
BRINDLE_REGISTER_COMPONENT(MergeGame, "MergeGame");

namespace {
MergeGame* g_instance = nullptr;
// Nine tiles and eight gaps: 9 * 1.8 + 8 * 0.05 = 16.6 board units.
constexpr float kBoardHeight = MergeConst::Height * MergeConst::tileHeight + (MergeConst::Height - 1) * MergeConst::vSpace;
// Seven tiles and six gaps make 12.9; the extra 0.4 brings the width to 13.3.
constexpr float kBackdropWidth = MergeConst::Width * MergeConst::tileWidth + (MergeConst::Width - 1) * MergeConst::hSpace + 0.4f;
constexpr float kStripGap = 0.22f;
constexpr float kShrinkSeconds = 0.3f;
} // namespace

MergeGame* MergeGame::Instance() { return g_instance; }

MergeProxy* MergeGame::Merge() const { return ProxyManager::Merge(); }

float MergeGame::RealNow() const { return static_cast<float>(Clock::Instance().RealTime()); }

void MergeGame::OnCreate() {
    g_instance = this;
    if (MergeProxy* merge = Merge()) merge->CheckOrderLegitimate();
}

void MergeGame::OnStart() {
    startTime = lastOperationTime = RealNow();
    deletedElement = nullptr;
    deletedTileIndex = -1;
    // The camera needs its size before CreateMap, which converts the order strip's screen position
    // into board units through it.
    AdapterUI();
    if (Node* glow = bagVfx.TryGet()) glow->SetActive(false);
    if (Node* hand = weakHand.TryGet()) hand->SetActive(false);
    if (Node* marker = mergeSelect.TryGet()) marker->SetActive(false);
    m_framesSinceStart = 0;
}

void MergeGame::OnDestroy() {
    // Cleared only if it still points here, so a board that has registered itself in the meantime
    // keeps its place.
    if (g_instance == this) g_instance = nullptr;
    EnergyManager& energy = EnergyManager::Instance();
    // Update clears this total when the board is built, so the time before that does not count.
    if (energy.totalUseEnergy > 0) GLog::user_energy_state(energy.totalUseEnergy, "consume", "consume", -1);
}

void MergeGame::Update() {
    if (!m_built) {
        // The board hangs below the order strip, so it waits a frame after start and for the screen.
        if (++m_framesSinceStart < 2 || !mergeUI) return;
        m_built = true;
        CreateMap(MergeConst::Width, MergeConst::Height);
        if (MergeUI* ui = mergeUI.TryGet()) {
            ui->ShowTileInfo(nullptr, -1);
            // The bag button lives on the overlay in screen pixels, so its position is converted
            // before the board's bag node can take it.
            if (Node* bag = coliderBag.TryGet()) bag->SetWorldPosition(UiToBoard(ui->BagButtonPosition()));
        }
        // Built: the guides wait for this bit before they point at tiles.
        Set(MergeConst::BIT_Initial, true);
        TutorialManager::Instance().InitTutorial2Puzzle();
        // The wait for the merge screen is not counted: the start time is taken again once the
        // board stands.
        startTime = RealNow();
        EnergyManager::Instance().ClearTotalUseEnergy();
        return;
    }
    // Runs every frame so the view follows a change of screen size.
    AdapterUI();
    HandleSuggestMerge();
    HandleTimePerSecond();
    HandleInput();
}

void MergeGame::LateUpdate() {
    if (!m_built) return;
    // Once the last build time is more than a second old, the depth returns to its initial 10.
    if (RealNow() - m_lastBuildTime > 1.f) m_raiseDepth = 10;
}

// Chooses the orthographic size, which is half the visible height, from the screen's shape and the
// 13.3-unit backdrop. Without a camera or a positive screen size it leaves the view alone, which
// also keeps the divisions below away from zero.
void MergeGame::AdapterUI() {
    Camera* camera = mainCamera.TryGet();
    if (!camera) return;
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0) return;
    const float r = screen.x / screen.y;
    if (r >= 0.5625f) {
        // The size shrinks slowly as screens get wider: 13.3 / 0.86 = 15.47 at a ratio of 0.5625,
        // and 13.3 / 0.92 = 14.46 at 0.75.
        camera->orthographicSize = kBackdropWidth / (2.f * ((r - 0.5625f) * 0.16f + 0.43f));
    } else {
        const float a = camera->Aspect();
        const float hw = screen.y / screen.x;
        // At a height of 2.16 widths or more the backdrop fills the width exactly. Shorter screens
        // get a margin: with a height of 2 widths and an aspect of 0.5 it is 0.5 * 0.16 * 20 =
        // 1.6, so 14.9 units are visible across.
        camera->orthographicSize = hw >= 2.16f ? kBackdropWidth / (2.f * a) : (a * (2.16f - hw) * 2.f * 10.f + kBackdropWidth) / (2.f * a);
    }
}

// Fills the cells row by row from the top left, so the push order gives each tile the index that
// GetTileIndex computes. A cell without a tile pushes a null to keep that numbering.
void MergeGame::CreateMap(int width, int height) {
    MergeProxy* merge = Merge();
    MergeUI* ui = mergeUI.TryGet();
    // Without a merge screen the board is centred on y = 0, with its top at 8.3.
    float top = kBoardHeight / 2.f;
    if (ui) top = UiToBoard(ui->OrderBottomPosition()).y - kStripGap;
    const float centreY = top - kBoardHeight / 2.f;
    if (SpriteRenderer* backdrop = bgRenderer.TryGet()) backdrop->GetNode().SetLocalPosition({0, centreY, 0});
    const float p = MergeConst::Pitch;
    PoolManager* pools = PoolManager::Check();
    tiles.clear();
    backgrounds.clear();
    tilePositions.clear();
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            // Column 3 and row 4 are the middle, which fixes this formula to a 7 x 9 board. With a
            // pitch of 1.85, cell (0, 0) lies at x = -5.55 and 7.4 above centreY.
            const Vec3 position{j * p - 3 * p, centreY + 4 * p - i * p, 0};
            tilePositions.push_back(position);
            if (TileBg* bg = pools ? pools->Spawn<TileBg>(MergeConst::PoolTileBg) : nullptr) {
                bg->GetNode().SetParent(tileBgRoot.TryGet(), false);
                bg->GetNode().SetLocalPosition(position);
                bg->GetNode().SetLocalScale({1, 1, 1});
                bg->Initial(j, i);
                // Alternates like a chessboard: cell (0, 0) passes false, its neighbours (1, 0)
                // and (0, 1) pass true.
                bg->SetBackground((i + j) % 2 == 1);
                backgrounds.emplace_back(*bg);
            }
            TileMovable* tile = CreateTile(merge ? merge->GetMergeData(GetTileIndex(j, i)) : nullptr, j, i);
            if (tile) tile->GetNode().SetLocalPosition(position);
            tiles.push_back(tile);
        }
    }
}

// Takes a tile from the pool and binds it to the data, leaving its position and its entry in tiles
// to the caller. Returns null when the data, its table row or the pool is absent.
TileMovable* MergeGame::CreateTile(std::shared_ptr<MergeCellData> cellData, int x, int y) {
    if (!cellData) return nullptr;
    const auto row = cellData->MergeCell();
    if (!row) return nullptr;
    PoolManager* pools = PoolManager::Check();
    if (!pools) return nullptr;
    // Group 101 takes PoolBuilder, while group 16 takes PoolElement.
    const int pool = row->Group() > static_cast<int>(MergeType::MergeBaseMax) ? MergeConst::PoolBuilder : MergeConst::PoolElement;
    auto* tile = dynamic_cast<TileMovable*>(pools->Spawn(pool));
    if (!tile) return nullptr;
    tile->GetNode().SetParent(tileRoot.TryGet(), false);
    tile->GetNode().SetLocalScale({1, 1, 1});
    tile->Initial(x, y);
    tile->SetMergeData(std::move(cellData));
    return tile;
}

// Drops the selection pointers first, since the pool may hand the same object out again as another
// item.
void MergeGame::ReturnTile(TileMovable* tile) {
    if (!tile) return;
    if (tile == selectedTile) selectedTile = nullptr;
    if (tile == previewSelected) previewSelected = nullptr;
    if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(tile);
}

// Expects an empty cell, because the entry in tiles is overwritten without returning a former tile
// to the pool. Index 9 becomes column 2, row 1.
TileMovable* MergeGame::CreateTileInBoard(int id, int tileIndex, bool syncData) {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tiles.size())) return nullptr;
    TileMovable* tile = CreateTile(std::make_shared<MergeCellData>(id), tileIndex % MergeConst::Width, tileIndex / MergeConst::Width);
    if (!tile) return nullptr;
    tile->GetNode().SetLocalPosition(tilePositions[static_cast<size_t>(tileIndex)]);
    tiles[static_cast<size_t>(tileIndex)] = tile;
    // A new tile changes the possible pairs, so the current hint is dropped.
    ClearSuggestMerge();
    if (syncData) SyncData();
    return tile;
}

// Takes the first empty cell from the top left, unlike GetEmptyPlaceSort, which looks for the
// nearest one. Returns null when the board is full or the tile cannot be made.
TileMovable* MergeGame::AddTileAnyPlace(int id, bool syncData) {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (!tiles[i]) return CreateTileInBoard(id, static_cast<int>(i), syncData);
    return nullptr;
}

// Empties the cell at once, but returns the object to the pool either immediately or after a
// 0.3-second shrink. TileChange waits for that return, whereas syncData saves the empty cell while
// the shrink still plays.
void MergeGame::DeleteTile(int tileIndex, bool syncData, bool hasDelAni, bool needCheckBagBox) {
    TileMovable* tile = GetTile(tileIndex);
    if (!tile) return;
    tiles[static_cast<size_t>(tileIndex)] = nullptr;
    if (tileIndex == suggest1Index || tileIndex == suggest2Index) ClearSuggestMerge();
    if (tile == selectedTile) selectedTile = nullptr;
    if (hasDelAni) {
        // The shrinking tile no longer belongs to a cell, so its collider must not be found by
        // pointer tests.
        if (BoxCollider2D* collider = tile->Collider2D()) collider->SetEnabled(false);
        // The object may be reused before the tween ends. A changed generation tells the callback
        // that it now holds a different tile, which it must not return.
        const unsigned generation = tile->Generation();
        Ref<TileMovable> ref(*tile);
        Ref<MergeGame> self(*this);
        Tween::Scale(Ref<Node>(tile->GetNode()), 0.f, kShrinkSeconds).SetOwner(*this).OnComplete([self, ref, generation, tileIndex, needCheckBagBox] {
            TileMovable* t = ref.TryGet();
            MergeGame* game = self.TryGet();
            if (!t || !game || t->Generation() != generation) return;
            game->ReturnTile(t);
            if (needCheckBagBox) game->TileChange(tileIndex);
        });
    } else {
        ReturnTile(tile);
        if (needCheckBagBox) TileChange(tileIndex);
    }
    if (syncData) {
        SyncData();
        if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(true);
    }
}

void MergeGame::DeleteTiles(const std::vector<int>& tileIndexs) {
    // Loops over a copy, so a change to the caller's list during TileChange cannot disturb it. The
    // board is saved once, after the last deletion.
    for (int index : std::vector<int>(tileIndexs)) DeleteTile(index, false, false, true);
    SyncData();
    if (MergeUI* ui = mergeUI.TryGet()) ui->RefreshOrder(false);
}

TileMovable* MergeGame::GetTile(int x, int y) const {
    // The check has to be on x and y: (7, 0) would otherwise become index 7, the first cell of the
    // next row.
    if (x < 0 || x >= MergeConst::Width || y < 0 || y >= MergeConst::Height) return nullptr;
    return GetTile(GetTileIndex(x, y));
}

// Null means either an empty cell or an index off the board; a caller that must tell them apart
// checks the range itself.
TileMovable* MergeGame::GetTile(int tileIndex) const {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<size_t>(tileIndex)];
}

bool MergeGame::HasEmptyPlace() const {
    return m_built && std::any_of(tiles.begin(), tiles.end(), [](const TileMovable* t) { return t == nullptr; });
}

int MergeGame::GetEmptyPlaceSort(int builderIndex) const {
    std::vector<bool> empty(tiles.size());
    for (size_t index = 0; index < tiles.size(); ++index) empty[index] = tiles[index] == nullptr;
    return NearestEmptyCell(empty, builderIndex);
}

int MergeGame::NearestEmptyCell(const std::vector<bool>& empty, int origin) {
    const int cx = origin % MergeConst::Width, cy = origin / MergeConst::Width;
    int best = -1, bestRing = 0, bestAngle = 0;
    for (int index = 0; index < static_cast<int>(empty.size()); ++index) {
        if (!empty[static_cast<size_t>(index)]) continue;
        const int x = index % MergeConst::Width, y = index / MergeConst::Width;
        // The larger of the two offsets, so all eight neighbours, diagonals included, form ring 1.
        const int ring = std::max(std::abs(x - cx), std::abs(y - cy));
        // Clockwise from straight up, in whole degrees rounded up.
        float angle = std::atan2(static_cast<float>(x - cx), static_cast<float>(cy - y)) * 57.29578f;
        // The cell to the left comes out as -90 and becomes 270, which puts it after right (90)
        // and down (180).
        if (angle < 0) angle += 360.f;
        // The small subtraction keeps a float error such as 45.00001 from rounding up to 46.
        const int degrees = static_cast<int>(std::ceil(angle - 1e-4f));
        // From origin 31, cell 25 at 45 degrees beats cell 30 at 270, both in ring 1. On a full
        // tie the lower index stays, and an empty origin wins outright with ring 0.
        if (best < 0 || ring < bestRing || (ring == bestRing && degrees < bestAngle)) {
            best = index;
            bestRing = ring;
            bestAngle = degrees;
        }
    }
    return best;
}

// Null also hides the marker, but a real tile does not show it; that takes a separate
// ShowSelectedTag call.
void MergeGame::SetSelectedTile(TileMovable* tile) {
    selectedTile = tile;
    if (!tile) ShowSelectedTag(false, -1);
    ShowTileInfo();
}

void MergeGame::ShowTileInfo() {
    // The deleted item's id goes along only while both its data and its cell are kept; otherwise
    // the panel gets -1.
    if (MergeUI* ui = mergeUI.TryGet()) ui->ShowTileInfo(selectedTile, deletedElement && deletedTileIndex >= 0 ? deletedElement->Id : -1);
}

void MergeGame::ShowSelectedTag(bool isShow, int tileIndex) {
    Node* marker = mergeSelect.TryGet();
    if (!marker) return;
    marker->SetActive(isShow);
    if (isShow && tileIndex >= 0 && tileIndex < static_cast<int>(tilePositions.size()))
        marker->SetLocalPosition(tilePositions[static_cast<size_t>(tileIndex)]);
}

// The order of the arguments counts, because only tile2's mask is tested: a mask of 1 passes there
// and 2 does not.
bool MergeGame::CheckCouldMerge(const TileMovable* tile1, const TileMovable* tile2) const {
    if (!tile1 || !tile2 || tile1 == tile2) return false;
    const auto& a = tile1->MergeData();
    const auto& b = tile2->MergeData();
    if (!a || !b || a->Id != b->Id) return false;
    if (a->IsBubble() || b->IsBubble()) return false;
    if (tile1->IsMaxLv() || tile2->IsMaxLv()) return false;
    if (tile2->MaskLayer() > 1) return false;
    // Matches a box with an opening time that has been opened and still has PdNum above 0. One
    // that is not open yet does not match.
    auto producedBox = [](const TileMovable& t) {
        const auto row = t.Row();
        return row && row->OpeningTime() > 0 && t.MergeData()->IsOpend() && t.MergeData()->PdNum > 0;
    };
    return !producedBox(*tile1) && !producedBox(*tile2);
}

void MergeGame::SyncData() {
    MergeProxy* merge = Merge();
    // Outside the built state the cell list can be empty, and passing it on would give the proxy a
    // board without tiles.
    if (!merge || !m_built) return;
    // Nulls are copied too, so a position in the list is still the cell index.
    std::vector<MergeTileView*> views(tiles.begin(), tiles.end());
    merge->SyncMergeData(views);
}

void MergeGame::RefreshAllTile() {
    // Works on a copy, so the loop stays valid if a refresh changes the tiles vector.
    for (TileMovable* tile : std::vector<TileMovable*>(tiles))
        if (tile) tile->RefreshTile();
}

// Clears the hint and the drag highlight while the tiles still exist, then returns tiles and
// backgrounds to their pools before forgetting them.
void MergeGame::ReleaseScene() {
    ClearSuggestMerge();
    ClearDragHighlight();
    PoolManager* pools = PoolManager::Instance();
    for (TileMovable* tile : tiles)
        if (tile && pools) pools->Despawn(tile);
    for (auto& bg : backgrounds)
        if (TileBg* b = bg.TryGet(); b && pools) pools->Despawn(b);
    tiles.clear();
    backgrounds.clear();
    selectedTile = previewSelected = nullptr;
    // Turns SyncData off, so a late call cannot write the emptied board to the save.
    m_built = false;
    m_framesSinceStart = -1000000;   // released for good: the scene is on its way out
}

// ---- Queries -----------------------------------------------------------------------------

int MergeGame::FindCellByMergeType(int mergeType, int minlevel) const {
    // Masked tiles and bubbles count as well; the first match in cell order is returned.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i] && tiles[i]->mergeType() == mergeType && tiles[i]->Level() >= minlevel) return static_cast<int>(i);
    return -1;
}

int MergeGame::FindCellByMergeId(int id, const std::vector<int>* excepts, int maskLayer, bool exceptBubble) const {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TileMovable* t = tiles[i];
        // Mask 2 is ruled out before the maskLayer filter, so asking for layer 2 finds nothing. A
        // negative maskLayer accepts the other layers.
        if (!t || !t->MergeData() || t->MergeData()->Id != id || t->MaskLayer() == 2) continue;
        if (maskLayer >= 0 && t->MaskLayer() != maskLayer) continue;
        if (exceptBubble && t->MergeData()->IsBubble()) continue;
        // Lets a caller collect several equal items by adding each found cell to the list and
        // searching again.
        if (excepts && std::find(excepts->begin(), excepts->end(), static_cast<int>(i)) != excepts->end()) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Takes an item id, not a cell index, and returns the cell of the first bubble holding it, or -1.
int MergeGame::FindBubbleCellByIndex(int id) const {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i] && tiles[i]->MergeData() && tiles[i]->MergeData()->Id == id && tiles[i]->MergeData()->IsBubble())
            return static_cast<int>(i);
    return -1;
}

int MergeGame::FindOpeningCellIndex() const {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i] && tiles[i]->MergeData() && tiles[i]->MergeData()->IsOpening()) return static_cast<int>(i);
    return -1;
}

// Searches ring by ring for an unmasked tile that is not a bubble, and returns the given index
// itself if there is none.
int MergeGame::FindNearestElement(int tileIndex2) const {
    const int cx = tileIndex2 % MergeConst::Width, cy = tileIndex2 / MergeConst::Width;
    // Eight rings are enough, since the top and bottom rows are eight apart.
    for (int d = 1; d <= 8; ++d)
        for (int y = cy - d; y <= cy + d; ++y)
            for (int x = cx - d; x <= cx + d; ++x) {
                // Cells in the origin's own row or column are passed over, so a direct neighbour
                // is never the result.
                if (x == cx || y == cy) continue;
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != d) continue;
                const TileMovable* t = GetTile(x, y);
                if (t && t->MergeData() && !t->MergeData()->IsBubble() && t->MaskLayer() == 0) return GetTileIndex(x, y);
            }
    return tileIndex2;
}

bool MergeGame::HasEpmtyInOneStep(int index) const {
    const int cx = index % MergeConst::Width, cy = index / MergeConst::Width;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const int x = cx + dx, y = cy + dy;
            // GetTile also returns null off the board, so without this check a tile at the edge
            // would seem to have a free neighbour.
            if (x < 0 || x >= MergeConst::Width || y < 0 || y >= MergeConst::Height) continue;
            if (!GetTile(x, y)) return true;
        }
    return false;
}

// Goes from one camera's world to the other's by way of screen pixels. A null camera on either
// side means that side's positions already are screen pixels, as on the overlay canvas.
Vec3 MergeGame::ConvertToMainCameraPostion(Vec3 pos, const Camera* currentCamera, const Camera* willToCamera) const {
    const Vec3 screen = currentCamera ? currentCamera->WorldToScreenPoint(pos) : Vec3(pos.x, pos.y, 0);
    Vec3 world = willToCamera ? willToCamera->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)) : screen;
    world.z = 0;
    return world;
}

// The way back from UiToBoard; the result is in screen pixels with z at 0.
Vec3 MergeGame::BoardToUi(Vec3 board) const {
    const Camera* camera = mainCamera.TryGet();
    const Vec3 screen = camera ? camera->WorldToScreenPoint(board) : board;
    return {screen.x, screen.y, 0};
}

Vec3 MergeGame::ScreenToBoard(Vec2 screen) const {
    const Camera* camera = mainCamera.TryGet();
    Vec3 world = camera ? camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)) : Vec3(screen.x, screen.y, 0);
    // The board's roots sit at the scene's origin: world and board space are one.
    world.z = 0;
    return world;
}

// ---- Effects and sounds -------------------------------------------------------------------

void MergeGame::PlayVfx(int id, int tileIndex) {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tilePositions.size())) return;
    PlayVfxAt(id, tilePositions[static_cast<size_t>(tileIndex)]);
}

// The position is local to tileRoot, the same space as tilePositions. Nothing plays if the pool is
// absent or the id does not yield an EffectPool.
void MergeGame::PlayVfxAt(int id, Vec3 position) {
    PoolManager* pools = PoolManager::Check();
    if (!pools) return;
    auto* fx = dynamic_cast<EffectPool*>(pools->Spawn(id));
    if (!fx) return;
    fx->GetNode().SetParent(tileRoot.TryGet(), false);
    fx->GetNode().SetLocalPosition({position.x, position.y, 0});
    fx->GetNode().SetLocalScale({1, 1, 1});
    fx->Play();
}

void MergeGame::PlaySound(int id) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), id); }

} // namespace brindle
