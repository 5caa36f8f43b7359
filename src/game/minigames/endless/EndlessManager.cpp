/*
 * Runs the endless game's board: configuration, setup and teardown, camera fit, dragging and
 * dropping the piece. StartGame clears the old scene, picks the configuration for score 0, lays
 * out the map and deals a preview and a piece. Update then fits the camera, keeps an idle piece in
 * its tray and passes the pointer to either the booster or the drag. A drop resolves all target
 * cells before it creates any, then hands the new cells to ExecuteMatch. Slots in tiles and
 * tilePositions share one row-by-row index.
 */
#include "game/minigames/endless/EndlessManager.h"

#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/tables/rows/DREndlessConfig.h"
#include "game/tables/rows/DRUIForm.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIGroup.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/tables/io/DataTables.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <charconv>

namespace brindle {

void EndlessManager::Describe(FieldList<EndlessManager>& f) {
    f.Add("tileBgRoot", &EndlessManager::tileBgRoot)
        .Add("tileRoot", &EndlessManager::tileRoot)
        .Add("mainCamera", &EndlessManager::mainCamera)
        .Add("hammer", &EndlessManager::hammer)
        .Add("Offset", &EndlessManager::Offset);
}
BRINDLE_REGISTER_COMPONENT(EndlessManager, "EndlessManager");

namespace {
EndlessManager* g_instance = nullptr;
constexpr float kSnapBackSeconds = 0.1f;
constexpr float kBoardMargin = 0.5f;   // world units around the board
constexpr float kZoomRate = 6.f;      // how fast the camera eases to a grown board, per second
constexpr int kMaxHits = 8;
constexpr std::string_view kBlockingGroup = "Dialog-0";

// Reads a comma-separated list and skips entries that do not start with a number: "10, 20,,x,30"
// gives 10, 20, 30. Leading spaces are allowed. Skipped entries leave no placeholder, so later
// values move up one place.
std::vector<int> IntsOf(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int value = 0;
        const auto begin = part.find_first_not_of(' ');
        if (begin != std::string_view::npos) {
            const auto* first = part.data() + begin;
            if (std::from_chars(first, part.data() + part.size(), value).ec == std::errc()) values.push_back(value);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

// One named stream serves the reward draw and the piece colours, so an added or reordered draw
// changes what follows it.
RandomStream& PieceRandom() { return Random::Stream("endless.pieces"); }
} // namespace

EndlessManager* EndlessManager::Instance() { return g_instance; }

void EndlessManager::OnCreate() {
    g_instance = this;
    ReadConfiguration();
}

void EndlessManager::OnDestroy() {
    // A newer board may already have registered itself; its registration must survive the
    // destruction of the old one.
    if (g_instance == this) g_instance = nullptr;
}

void EndlessManager::ReadConfiguration() {
    const ConfigComponent& config = GameFramework::Instance().Config();
    // The index is the size of the match. Sizes 0 to 2 pay nothing, so the first configured score
    // belongs to a match of 3: "30,50" makes 3 cells pay 30 and 4 cells pay 50.
    m_ScoreMap = {0, 0, 0};
    for (int score : IntsOf(config.GetString("Endless.MatchScore", ""))) m_ScoreMap.push_back(score);
    // With no configured scores, size 3 still gets an entry, worth 0.
    if (m_ScoreMap.size() == 3) m_ScoreMap.push_back(0);
    // Clamped to at least 1, whatever the configuration says.
    SCORE_STAGE = std::max(1, config.GetInt("Endless.ScoreStage", 50));
    rewardCycle = std::max(0, config.GetInt("Endless.RewardCycle", 0));
    std::vector<endless::ConfigRow> rows;
    if (const auto* table = DataTables::Main().GetDataTable<DREndlessConfig>())
        for (const auto& row : table->GetAllDataRows()) rows.push_back(row);
    // Later lookups, by score and by reward stage, see the checked rows and not the raw table.
    m_rows = endless::CheckedRows(rows, rewardCycle);
}

// ---- A game -------------------------------------------------------------------------------------

void EndlessManager::StartGame() {
    // Comes first because it still needs the old references to return the last game's objects to
    // their pools.
    ReleaseScene();
    currentScore = rewardedTime = shape2TileSpawnNum = 0;
    IsGameOver = false;
    m_resolving = false;
    m_snapping = false;
    EndlessMatchForm* form = UIForm.TryGet();
    if (form) form->OnScoreChange(0, 0, false, {});
    m_rewardRndIndex = PieceRandom().Range(0, 3);
    multRewardRndIndex = 0;
    if (form) form->OnStageFinish(0, m_rewardRndIndex);

    colorPools.clear();
    // Relies on currentScore having been reset above. Width, Height and the random colours all
    // read currentConfig, so it is set before the map and the pieces are made. With no row the
    // method stops with an empty board and no piece.
    currentConfig = GetConfigByScore();
    if (!currentConfig) {
        Log::Error("EndlessConfig has no playable row; the endless game cannot start");
        return;
    }
    // Has to be filled before any colours are drawn, as GetRndColors returns nothing for an empty
    // pool.
    for (PuzzleColor c : endless::ColoursOf(*currentConfig)) colorPools.push_back(c);
    CreateMap(currentConfig->Width(), currentConfig->Height());

    TutorialManager& guide = TutorialManager::Instance();
    const bool done = (guide.WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::EndlessMatchFinish)) != 0;
    // Without guides (or without the guide's overlay) the first game starts unguided.
    const bool guided = !done && !TutorialManager::guidesOff && DataTables::Main().GetDataRow<DRUIForm>(TutorialManager::kEndlessTutorialForm);
    if (!guided) {
        // Set before CreateNewShape in both branches, because InitShape picks the piece's layer
        // from it.
        IsTutorial = false;
        // The preview is drawn before the piece from the same stream, so swapping the two calls
        // would change the deal.
        previewColors = GetRndColors(currentConfig->TileNum());
        if (form) form->ChangePreviewColor(previewColors);
        CreateNewShape(GetRndColors(currentConfig->TileNum()), true);
    } else {
        IsTutorial = true;
        guide.InitTutorial2Endless();
        previewColors = {PuzzleColor::Blue, PuzzleColor::Blue};
        if (form) form->ChangePreviewColor(previewColors);
        // The guided game starts from fixed colours instead of random ones, so its opening piece
        // and preview are the same each time.
        CreateNewShape({PuzzleColor::Blue, PuzzleColor::Green}, true);
    }
    if (form) form->OnInitBooster();
    SwitchUndoBooster(false);
}

void EndlessManager::ReleaseScene() {
    // Routines stop before the cells go back to the pool, so none can go on working on objects
    // that may be handed out again.
    StopAllRoutines();
    if (IsUsingBooster) DisableBoosterMode();
    PoolManager* pools = PoolManager::Instance();
    // The piece returns its own cells when it is despawned, so they are not released here.
    if (BubbleShape* shape = currentShape.TryGet(); shape && pools) pools->Despawn(shape);
    currentShape = Ref<BubbleShape>();
    for (Ref<BubbleElement>& cell : tiles) ReturnCell(cell.TryGet());
    tiles.clear();
    for (Ref<BubbleTileBg>& bg : backgrounds)
        if (BubbleTileBg* b = bg.TryGet(); b && pools) pools->Despawn(b);
    backgrounds.clear();
    tilePositions.clear();
    endlessInfo.reset();
    m_dragging = false;
}

void EndlessManager::CreateMap(int width, int height) {
    // One slot per cell, where an empty Ref means a free cell.
    tiles.assign(static_cast<size_t>(width * height), Ref<BubbleElement>());
    backgrounds.clear();
    tilePositions.clear();
    PoolManager* pools = PoolManager::Check();
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // Centres the grid on Offset with row 0 at the top. For a width of 3 the columns lie
            // at -1, 0 and +1 pitch from Offset.x, and y falls as the row number rises.
            const Vec3 at{j * kPitch - (width - 1) * kPitch * 0.5f + Offset.x, (height - 1) * kPitch * 0.5f - i * kPitch + Offset.y, 0.f};
            // Stored before the background is spawned, so a failed spawn cannot shift the indexes
            // of the cells after it.
            tilePositions.push_back(at);
            BubbleTileBg* bg = pools ? pools->Spawn<BubbleTileBg>(BubbleTileBg::kAssetId) : nullptr;
            if (!bg) continue;
            bg->GetNode().SetParent(tileBgRoot.TryGet(), false);
            bg->GetNode().SetLocalScale({1, 1, 1});
            bg->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
            bg->Initial(*this, j, i);
            bg->GetNode().SetLocalPosition(at);
            // TryDropShape queries this layer alone, so a background left on another layer could
            // not be dropped on.
            bg->GetNode().SetLayerRecursively(Layer::EndlessTarget);
            backgrounds.emplace_back(*bg);
        }
}

int EndlessManager::Width() const { return currentConfig ? currentConfig->Width() : 0; }
int EndlessManager::Height() const { return currentConfig ? currentConfig->Height() : 0; }

BubbleElement* EndlessManager::GetTile(int x, int y) const {
    // Column and row are checked separately, since a column one past the end would otherwise pass
    // as the first cell of the next row.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return nullptr;
    return GetTile(GetTileIndex(x, y));
}

BubbleElement* EndlessManager::GetTile(int index) const {
    if (index < 0 || index >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<size_t>(index)].TryGet();
}

// Gives the rule functions a plain copy of the colours, so they can work without touching the
// scene. Free cells keep the grid's initial value.
endless::Grid EndlessManager::Snapshot() const {
    endless::Grid grid(Width(), Height());
    for (size_t i = 0; i < tiles.size() && i < grid.cells.size(); ++i)
        if (const BubbleElement* cell = tiles[i].TryGet()) grid.cells[i] = static_cast<int>(cell->Color);
    return grid;
}

// Needs CreateMap to have run, and a free slot: the Ref in tiles is replaced without returning an
// earlier cell to the pool. Returns null for an index off the board or when the pool gives no
// cell.
BubbleElement* EndlessManager::CreateElement(int x, int y, PuzzleColor color) {
    const int index = GetTileIndex(x, y);
    if (index < 0 || index >= static_cast<int>(tiles.size())) return nullptr;
    PoolManager* pools = PoolManager::Check();
    BubbleElement* cell = pools ? pools->Spawn<BubbleElement>(BubbleElement::kAssetId) : nullptr;
    if (!cell) return nullptr;
    cell->GetNode().SetParent(tileRoot.TryGet(), false);
    cell->GetNode().SetLocalScale({1, 1, 1});
    cell->Initial(*this, x, y);
    cell->SetColor(color, kBoardOrder, true);
    cell->GetNode().SetLocalPosition(tilePositions[static_cast<size_t>(index)]);
    tiles[static_cast<size_t>(index)] = Ref<BubbleElement>(*cell);
    return cell;
}

// Leaves the slot in tiles alone, so the caller clears it, as ReleaseScene does right after its
// loop.
void EndlessManager::ReturnCell(BubbleElement* cell) {
    if (!cell) return;
    if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(cell);
}

std::vector<PuzzleColor> EndlessManager::GetRndColors(int count) {
    if (!currentConfig || colorPools.empty()) return {};
    return endless::RandomColors(PieceRandom(), colorPools, count, *currentConfig);
}

endless::ConfigRow EndlessManager::GetConfigByScore() const { return endless::BandForScore(m_rows, currentScore); }

endless::ConfigRow EndlessManager::GetCurrentRewardConfig(int stage) const {
    const int id = endless::RewardRowId(stage, rewardCycle);
    for (const endless::ConfigRow& row : m_rows)
        if (row->Id() == id) return row;
    // No row for this stage is a normal answer, so callers have to handle null.
    return nullptr;
}

int EndlessManager::GetScoreByMatchTiels(int size) const {
    if (size < 0 || m_ScoreMap.empty()) return 0;
    // Matches larger than the table pay its last entry: with {0, 0, 0, 30, 50} a match of 7 pays
    // 50.
    if (size >= static_cast<int>(m_ScoreMap.size())) return m_ScoreMap.back();
    return m_ScoreMap[static_cast<size_t>(size)];
}

// Uses the size of the previewed piece, not of the one in the tray, so previewColors has to be up
// to date before the call.
bool EndlessManager::CheckGameOver() const { return endless::CheckGameOver(Snapshot(), static_cast<int>(previewColors.size())); }

// ---- The piece ----------------------------------------------------------------------------------

Vec3 EndlessManager::WaitingPlace() const {
    const EndlessMatchForm* form = UIForm.TryGet();
    const Node* place = form ? form->ShapeContainer() : nullptr;
    // Without a form the piece waits 6 units below the board's centre.
    return place ? ConvertToMainCameraPostion(place->WorldPosition()) : Vec3(Offset.x, Offset.y - 6.f, 0.f);
}

// Replaces currentShape without despawning the piece it held, so the old one has to be released
// first.
BubbleShape* EndlessManager::CreateNewShape(const std::vector<PuzzleColor>& rndColor, bool canDrag) {
    PoolManager* pools = PoolManager::Check();
    BubbleShape* shape = pools ? pools->Spawn<BubbleShape>(BubbleShape::kAssetId) : nullptr;
    if (!shape) return nullptr;
    shape->GetNode().SetParent(&GetNode(), false);
    shape->GetNode().SetName("Piece");
    shape->GetNode().SetLocalScale({1, 1, 1});
    shape->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
    shape->GetNode().SetWorldPosition(WaitingPlace());
    shape->InitShape(*this, rndColor, canDrag);
    currentShape = Ref<BubbleShape>(*shape);
    return shape;
}

void EndlessManager::RotateShape() {
    // Turning is ignored while a booster is in use. It does work during a drag, and the cells turn
    // around the piece's own origin.
    if (BubbleShape* shape = currentShape.TryGet(); shape && !IsUsingBooster) shape->DoRotate(90.f);
}

// ---- Input --------------------------------------------------------------------------------------

Vec3 EndlessManager::ScreenToBoard(Vec2 screen) const { return ConvertToMainCameraPostion(Vec3(screen.x, screen.y, 0.f)); }

Vec3 EndlessManager::ConvertToMainCameraPostion(Vec3 uiWorld) const {
    // The interface is an overlay canvas: its world space is screen pixels.
    const Camera* camera = mainCamera.TryGet();
    // Without a camera the coordinates pass through unchanged. z is then forced to 0, the plane
    // the board lies in.
    Vec3 world = camera ? camera->ScreenToWorldPoint(Vec3(uiWorld.x, uiWorld.y, 0.f)) : uiWorld;
    world.z = 0.f;
    return world;
}

Vec3 EndlessManager::BoardToUi(Vec3 board) const {
    const Camera* camera = mainCamera.TryGet();
    const Vec3 screen = camera ? camera->WorldToScreenPoint(board) : board;
    return {screen.x, screen.y, 0.f};
}

// The board in force fits the form's board area; when it grows the camera eases out to it.
void EndlessManager::FitCamera() {
    Camera* camera = mainCamera.TryGet();
    const EndlessMatchForm* form = UIForm.TryGet();
    const Node* area = form ? form->GetRef("BoardArea") : nullptr;
    const Vec2 screen = Screen::Size();
    if (!camera || !area || screen.x <= 0.f || screen.y <= 0.f || !currentConfig) return;
    Vec3 corners[4];
    area->WorldCorners(corners);
    const float pixelsWide = corners[2].x - corners[0].x, pixelsHigh = corners[1].y - corners[0].y;
    if (pixelsWide <= 0.f || pixelsHigh <= 0.f) return;
    // World units per pixel needed for each direction; the larger one wins so that the whole board
    // fits. If the width needs 0.010 and the height 0.015, 0.015 is used and the width has room to
    // spare.
    const float target = std::max((Width() * kPitch + kBoardMargin) / pixelsWide, (Height() * kPitch + kBoardMargin) / pixelsHigh);
    // The first frame takes the fit at once; a grown board eases out over a few frames.
    m_unitsPerPixel = m_unitsPerPixel <= 0.f ? target : m_unitsPerPixel + (target - m_unitsPerPixel) * std::min(1.f, Clock::Instance().DeltaTime() * kZoomRate);
    // An orthographic size is half the view's height: 1920 pixels at 0.01 units each give 9.6.
    camera->orthographicSize = screen.y * m_unitsPerPixel / 2.f;
    // During a shake the tween owns the camera's position, so only the zoom goes on.
    if (m_shaking) return;
    const Vec2 centre{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    const Vec3 at = camera->GetNode().LocalPosition();
    // Shifts the camera the opposite way, so that Offset appears in the middle of the area. If
    // that middle is 200 pixels above the screen's centre at 0.01 units per pixel, the camera sits
    // 2 units below the board's centre.
    camera->GetNode().SetLocalPosition({(screen.x / 2.f - centre.x) * m_unitsPerPixel + Offset.x, (screen.y / 2.f - centre.y) * m_unitsPerPixel + Offset.y, at.z});
}

void EndlessManager::KeepPieceInTray() {
    BubbleShape* shape = currentShape.TryGet();
    if (!shape || m_dragging) return;
    // Worked out anew each frame, because the tray is placed in screen pixels and its world
    // position moves as the camera zooms.
    const Vec3 tray = WaitingPlace();
    if (!m_snapping) {
        shape->GetNode().SetWorldPosition(tray);
        return;
    }
    m_snapTime += Clock::Instance().DeltaTime();
    const float t = std::min(1.f, m_snapTime / kSnapBackSeconds);
    // Goes from where the piece was let go to the tray's current place, so it still lands
    // correctly if the camera moves meanwhile. After 0.05 of the 0.1 seconds it is halfway.
    shape->GetNode().SetWorldPosition(m_snapFrom + (tray - m_snapFrom) * t);
    if (t >= 1.f) m_snapping = false;
}

void EndlessManager::Update() {
    // Runs before the tray and the pointer are converted to world positions, so both use this
    // frame's camera.
    FitCamera();
    KeepPieceInTray();
    if (IsUsingBooster) {
        HandleHammerInput();
        return;
    }
    HandleInput();
}

void EndlessManager::HandleInput() {
    const Input& input = Input::Instance();
    BubbleShape* shape = currentShape.TryGet();
    const Vec3 pointer = ScreenToBoard(input.PointerPosition());
    if (input.PointerDown() && shape && !m_dragging) {
        const UIGroup* dialogs = GameFramework::Instance().UI().GetUIGroup(kBlockingGroup);
        // An open dialog or interface element under the pointer keeps the press from reaching the
        // piece.
        if (dialogs && dialogs->FormCount() > 0) return;
        if (EventSystem::Instance().IsPointerOverHitTarget()) return;
        BoxCollider2D* collider = shape->Collider.TryGet();
        if (!collider || !collider->Enabled()) return;
        // The query covers all layers, so other colliders can turn up too; the drag starts when
        // the piece's own box is among the hits.
        for (const ColliderHit& hit : Physics2D::OverlapPoint(Vec2(pointer), Layer::Everything, kMaxHits))
            if (hit.collider.TryGet() == collider) {
                m_dragging = true;
                m_snapping = false;
                // Remembers where the piece was grabbed, so it does not jump to centre itself
                // under the pointer.
                shape->mouseOffsetWithShape = shape->GetNode().WorldPosition() - pointer;
                shape->mouseOffsetWithShape.z = 0.f;
                shape->hasMouseOffset = true;
                break;
            }
        return;
    }
    if (!m_dragging) return;
    // The piece can disappear during a drag, for example when the scene is released; the drag then
    // ends without a drop.
    if (!shape) {
        m_dragging = false;
        return;
    }
    if (input.PointerUp()) {
        // Cleared before the drop, since KeepPieceInTray does nothing while a drag is on and could
        // not bring a refused piece back.
        m_dragging = false;
        TryDropShape();
        return;
    }
    if (input.PointerHeld()) shape->GetNode().SetWorldPosition(pointer + shape->mouseOffsetWithShape);
}

bool EndlessManager::TryDropShape() {
    BubbleShape* shape = currentShape.TryGet();
    if (!shape || IsUsingBooster) return false;
    TutorialManager& guide = TutorialManager::Instance();
    // First pass: finds a board cell for each cell of the piece and changes nothing, so a piece
    // that does not fit leaves no part of itself behind.
    std::vector<int> targets;
    bool fits = true;
    for (const Ref<BubbleElement>& cellRef : shape->bubbles) {
        const BubbleElement* cell = cellRef.TryGet();
        if (!cell) {
            fits = false;
            break;
        }
        int target = -1;
        // Tests the centre of the cell, so a piece dropped slightly off still lands on the
        // background under that point.
        for (const ColliderHit& hit : Physics2D::OverlapPoint(Vec2(cell->GetNode().WorldPosition()), Layer::Mask(Layer::EndlessTarget), kMaxHits)) {
            Node* node = hit.node.TryGet();
            if (const BubbleTileBg* bg = node ? node->GetComponent<BubbleTileBg>() : nullptr) {
                target = bg->tileIndex();
                break;
            }
        }
        // Off the board, already filled, or claimed by another cell of this same piece. The test
        // for a negative index comes first and spares the lookup.
        const bool taken = target < 0 || GetTile(target) || std::find(targets.begin(), targets.end(), target) != targets.end();
        // In the guided game a free cell is not enough; the guide must also accept it.
        if (taken || (IsTutorial && !guide.IsEndlessGuidingTile(target))) {
            fits = false;
            break;
        }
        targets.push_back(target);
    }
    if (!fits || targets.empty()) {
        // A refused drop keeps the piece as it is and starts the slide back, which KeepPieceInTray
        // carries out over the next frames.
        shape->hasMouseOffset = false;
        m_snapping = true;
        m_snapTime = 0.f;
        m_snapFrom = shape->GetNode().WorldPosition();
        return false;
    }
    std::vector<BubbleElement*> placed;
    // Lines up with targets by index, because the first pass refused the drop if any cell of the
    // piece was gone.
    const std::vector<PuzzleColor> colours = shape->GetShapeColors();
    for (size_t i = 0; i < targets.size(); ++i) {
        const int w = Width();
        // Turns the index back into column and row: 13 on a board 5 wide is column 3, row 2. The
        // board gets new cells of its own; those in the piece are not moved over.
        if (BubbleElement* cell = CreateElement(targets[i] % w, targets[i] / w, colours[i])) placed.push_back(cell);
    }
    ExecuteMatch(std::move(placed));
    return true;
}

// ---- Helpers ------------------------------------------------------------------------------------

void EndlessManager::PlaySound(int id) const { SoundExtension::PlaySound(GameFramework::Instance().Sound(), id); }

void EndlessManager::BuzzRootObject(float duration) {
    Camera* camera = mainCamera.TryGet();
    if (!camera) return;
    Ref<Node> node(camera->GetNode());
    // Comes before the flag is set, because the kill handler of an earlier shake clears that same
    // flag.
    Tweens::KillTarget(camera->GetNode());
    m_shaking = true;
    Ref<EndlessManager> self(*this);
    auto settle = [self] {
        if (EndlessManager* board = self.TryGet()) board->m_shaking = false;
    };
    // The flag is cleared on completion and on a kill alike; if it stayed set, FitCamera would no
    // longer centre the board. The handler holds a Ref, as the board may be gone by then.
    Tween::Shake(node, duration, Vec3(0.1f, 0.1f, 0.f), 20).SetOwner(*this).OnComplete(settle).OnKill(settle);
}

} // namespace brindle
