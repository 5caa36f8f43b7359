/*
 * Puts a running match-3 board on screen and passes the player's touches to it. OnCreate makes the
 * game object and hangs callbacks on it, then OnStart or Restart hands a run setup to SetUp, which
 * loads the level into the game before building the nodes that show it. In play, Update sends the
 * pointer to the game, advances it, and SyncPieces copies the game's state onto the nodes. Drawn
 * records remember what was last written to each picture, so unchanged values are not written
 * again. Board points come from the game in its own units and are multiplied by m_scale to become
 * canvas units.
 */
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/hud/TilePoolManager.h"

#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/CurtainLook.h"
#include "game/match3/flow/HairdryerLook.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/match3/flow/PuzzleScene.h"
#include "engine/ui/Button.h"

#include "game/core/boot/GameEntry.h"
#include "framework/GameFramework.h"
#include "framework/SoundComponent.h"
#include "game/match3/board/BoardText.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "game/match3/hud/GameUi.h"
#include "game/match3/modes/HolidayGift.h"
#include "game/match3/hud/BoardAnimations.h"
#include "game/match3/hud/BoardDecorations.h"
#include "engine/routine/Timer.h"
#include "game/match3/hud/FxPoolManager.h"
#include "game/match3/hud/GuideGoalExp.h"
#include "game/match3/hud/OutlineTile.h"
#include "game/match3/hud/SoundManager.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/RisingLabel.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "game/ui/UIComponentExtend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brindle {

namespace {
// Set when a view is created and cleared when that same view is destroyed, so it is null while no
// board scene is up.
PuzzleBoardView* g_current = nullptr;
constexpr const char* kOutlineTemplate = "match3/OutlineTile";
constexpr const char* kHairdryerTemplate = "match3/HairdryerLook";
constexpr const char* kCurtainTemplate = "match3/CurtainLook";
constexpr const char* kRainbowTemplate = "match3/RainbowFx", *kLightningTemplate = "match3/LightningFx";
// The rainbow's time is an upper limit, since its clip may end sooner; the lightning's time is
// counted on top of the burst's own delay.
constexpr float kRainbowSeconds = 3.f, kLightningSeconds = 0.8f;
// Bonus time's spark from the moves counter and its landing on the candy.
constexpr int kBonusSparkFx = 30002, kBonusLandFx = 3003;
constexpr float kBonusSparkFlight = 0.3f;
constexpr int kRisingLabelFx = 32004;
constexpr float kShakeUnits = 8.f;
constexpr float kTokenUnits = 40.f;
constexpr int kShakeVibrato = 30;
constexpr Color kSeen{1.f, 1.f, 1.f, 1.f}, kUnseen{1.f, 1.f, 1.f, 0.f};

// A pooled effect of the board's: under its effect layer, drawn in board units (a cell 1.28).
EffectPool* SpawnBoardFx(int assetId, Node& layer, float boardScale) {
    // No pool manager and no effect for the id both end in null, so callers have to test the
    // result before playing it.
    PoolManager* pools = PoolManager::Check();
    EffectPool* effect = pools ? pools->Spawn<EffectPool>(assetId) : nullptr;
    if (!effect) return nullptr;
    Node& node = effect->GetNode();
    node.SetParent(&layer, false);
    node.SetLocalScale(Vec3{boardScale});
    node.SetLayerRecursively(layer.GetLayer());
    return effect;
}
// Carries a setup from SetNextRun to the OnStart of the view that opens later. OnStart empties it
// once used, so a later opening without a new setup falls back to the match data.
std::optional<PuzzleRunSetup> g_next;

// Indexed by a colour's number, so the order here must follow the colour enum. The names are also
// parts of sprite names, as in "PuzzleGame/Blue" and "PuzzleTile/EyeShadow_Blue_Full".
constexpr std::string_view kCandyNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

// Nail polish and rugs are drawn joined over their cells (PuzzleBoardViewJoins.cpp), not here.
std::string Cover(const PuzzleLevelTile* cell) {
    // An empty name makes Drawn::Show hide the picture. A cover that is breaking already counts as
    // gone, so its picture disappears while the record still holds the cover type.
    if (!cell || cell->coverType == CoverType::None || cell->coverType == CoverType::NailPolish || cell->coverBreaking) return {};
    return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::CoverType, int(cell->coverType)));
}
std::string Floor(const PuzzleLevelTile* cell) {
    if (!cell || cell->elementType == ElementType::None || cell->elementType == ElementType::Rug) return {};
    return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::ElementType, int(cell->elementType)));
}
// Both anchors sit at the parent's centre, so the position is an offset from there and the size is
// a plain square that does not stretch with the parent.
Image& AddImage(Node& parent, const std::string& name, Vec2 at, float size, bool raycast) {
    Node& node = parent.AddChild(name);
    node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.SetAnchoredPosition(at);
    node.SetSizeDelta({size, size});
    Image& image = node.AddComponent<Image>();
    image.SetRaycastTarget(raycast);
    return image;
}
// Coloured boxes take their colour; everything else shows as drawn.
Color Tint(const Tile& tile) {
    // The range test holds only while the MixedCarton values stay next to each other in the enum;
    // SpriteOf depends on the same run of values.
    if (tile.kind != TileKind::SpecialBlock || tile.blockType < int(SpecialBlockType::MixedCarton) ||
        tile.blockType > int(SpecialBlockType::MixedCarton3))
        return Color{1.f, 1.f, 1.f, 1.f};
    static const Color kTints[] = {{0.55f, 0.75f, 1.f, 1.f}, {0.6f, 0.95f, 0.6f, 1.f}, {1.f, 0.75f, 0.45f, 1.f},
                                   {0.8f, 0.6f, 1.f, 1.f},   {1.f, 0.55f, 0.6f, 1.f},  {1.f, 0.95f, 0.5f, 1.f}};
    // The cast turns a negative colour into a huge index, so one comparison sends both ends of the
    // range to white.
    return size_t(tile.color) < std::size(kTints) ? kTints[size_t(tile.color)] : Color{1.f, 1.f, 1.f, 1.f};
}
} // namespace

void PuzzleBoardView::Describe(FieldList<PuzzleBoardView>& f) {
    f.Add("outline", &PuzzleBoardView::m_outline)
        .Add("cells", &PuzzleBoardView::m_cells)
        .Add("pieces", &PuzzleBoardView::m_pieces)
        .Add("covers", &PuzzleBoardView::m_covers)
        .Add("fx", &PuzzleBoardView::m_fx)
        .Add("hintLine", &PuzzleBoardView::m_hintLine)
        .Add("compliment", &PuzzleBoardView::m_compliment)
        .Add("hud", &PuzzleBoardView::m_hud)
        .Add("hudPVP", &PuzzleBoardView::m_hudPVP)
        .Add("hudCoOp", &PuzzleBoardView::m_hudCoOp)
        .Add("hudHighScore", &PuzzleBoardView::m_hudHighScore)
        .Add("hudRush", &PuzzleBoardView::m_hudRush);
}
BRINDLE_REGISTER_COMPONENT(PuzzleBoardView, "PuzzleBoardView");

// The node is switched on or off before the names are compared, because a hidden picture may come
// back with the same sprite. Hiding keeps the stored name, so that return needs no sprite lookup.
void PuzzleBoardView::Drawn::Show(const std::string& name) {
    SetShown(!name.empty());
    if (name.empty() || name == sprite) return;
    sprite = name;
    if (Node* n = node.TryGet())
        if (auto* image = n->GetComponent<Image>()) image->SetSprite(Sprites::Find(name));
}

// Trusts its own flag instead of asking the node. Code that switches the node directly must leave
// it matching the flag, or the next call here is skipped as already done.
void PuzzleBoardView::Drawn::SetShown(bool on) {
    if (on == shown) return;
    shown = on;
    if (Node* n = node.TryGet()) n->SetActive(on);
}

// Position and side are compared separately, so a piece that only moves has just its position
// written. Each assignment inside the call stores the new value for the next frame's comparison.
void PuzzleBoardView::Drawn::Place(Vec2 position, float side) {
    Node* n = node.TryGet();
    if (!n) return;
    if (position != at) n->SetAnchoredPosition(at = position);
    if (side != size) n->SetSizeDelta(Vec2{size = side});
}

// The colour is remembered even if the node has no image, so repeated calls with one colour cost a
// single comparison.
void PuzzleBoardView::Drawn::Tint(Color color) {
    if (color == tint) return;
    tint = color;
    if (Node* n = node.TryGet())
        if (auto* image = n->GetComponent<Image>()) image->SetColor(color);
}

// A second call before the scene opens replaces the first setup.
void PuzzleBoardView::SetNextRun(PuzzleRunSetup setup) { g_next = std::move(setup); }
PuzzleBoardView* PuzzleBoardView::Current() { return g_current; }

void PuzzleBoardView::OnCreate() {
    g_current = this;
    // The view owns the game, and the callbacks below are stored in the game, which is why they
    // can hold a plain pointer to the view.
    m_game = std::make_unique<PuzzleGame>();
    // Canvas units per board unit: with a cell 80 canvas units wide and 1.28 board units wide,
    // this is 80 / 1.28 = 62.5.
    m_scale = kCellUnits / PuzzleConst::tileWidth;
    // Board sounds play by name from the board's clips.
    m_game->onSound = [](const std::string& name, float volume) { SoundManager::Instance().PlaySound(name, volume); };
    m_game->onCompliment = [this](ComplimentType type) { ShowCompliment(type); };
    // Only dialogs of "Dialog-0" (the goal banner, the quit dialog) hold the board still.
    m_game->popUpCount = [] { return UIComponentExtend::CurrentPopUpCount(GameFramework::Instance().UI()); };
    // Board points live in the pieces' node, a cell 80 canvas units.
    m_game->boardToWorld = [this](Vec2 point) {
        // Without the pieces' node there is no transform to apply, so the scaled point is returned
        // as it is.
        const Node* pieces = m_pieces.TryGet();
        const Vec3 local{point * m_scale, 0.f};
        return pieces ? pieces->TransformPoint(local) : local;
    };
    m_game->onGoalsChanged = [this] { m_game->RefreshGoals(); };
    m_game->onBurst = [this](const PuzzleGame::BoardBurst& burst) { PlayBurst(burst); };
    m_game->onShakeBoard = [this](float seconds) { ShakeBoard(seconds); };
    m_game->onLimitChanged = [this] {
        // The old limit stays in m_shownLimit until the last line, so the two can be compared.
        // Going from 20 to 19 counts as a move, going from 3 to 8 does not, and neither does the
        // first value after a set-up, when the old one is -1.
        const int limit = m_game->currentLimit;
        if (GameUiBase* hud = m_game->UseingGameUi()) hud->UpdateLimitText(limit);
        // After each move the player makes, the balloon may be offered.
        if (m_shownLimit >= 0 && limit < m_shownLimit)
            if (GameUi* normal = m_hud.TryGet()) normal->CheckShowBallon();
        m_shownLimit = limit;
    };
    // Comes after the game is made, since the displays are given to it and get a pointer back to
    // it.
    WireHuds();
}

void PuzzleBoardView::WireHuds() {
    m_game->gameUi = m_hud;
    m_game->gameUiPVP = m_hudPVP;
    m_game->gameUiCoop = m_hudCoOp;
    m_game->gameUiHighScore = m_hudHighScore;
    m_game->gameUiRush = m_hudRush;
    // The displays are assigned first because AllGameUis is asked for them here; each then gets
    // the game it reads from.
    for (GameUiBase* hud : m_game->AllGameUis()) hud->scene = m_game.get();
}

// Bonus time on the normal display: the gem goal, the skip hint, and a spark from the moves
// counter to each candy that turns into a special.
void PuzzleBoardView::WireBonusTime() {
    PuzzleEndHooks& hooks = m_game->endHooks;
    // The hooks keep a Ref and look the display up at each call, so a display that has been
    // destroyed is passed over.
    const Ref<GameUi> hud = m_hud;
    hooks.onBonusGoal = [hud] {
        if (GameUi* normal = hud.TryGet()) normal->ShowBonusGoal();
    };
    hooks.onSkipText = [hud](bool show) {
        if (GameUi* normal = hud.TryGet()) normal->ShowSkipText(show);
    };
    hooks.onBonusGemsBounce = [hud] {
        if (GameUi* normal = hud.TryGet()) normal->BounceBonusGems();
    };
    // The hooks live with the board this view owns.
    hooks.onBonusFly = [this](int x, int y) { FlyBonusSpark(x, y); };
    m_game->onCollectRise = [this](Vec2 at, PuzzleGame::CollectRise kind) { ShowCollectRise(at, kind); };
    m_game->onFlyEffect = [this](int effectId, Vec2 at) { PlayFlyEffect(effectId, at); };
    // Captures nothing: all the copy needs comes in through the arguments.
    m_game->onFlightCopy = [](Node& copy, const PuzzleGame::FlightLook& look, float cellUnits) { DressFlightCopy(copy, look, cellUnits); };
}

// A pooled effect of the board's own, played once where its piece was hit; it gives itself back.
void PuzzleBoardView::PlayFlyEffect(int effectId, Vec2 boardPoint) {
    // The layer is tested before anything is spawned, so no effect leaves the pool without a place
    // to play.
    Node* fx = m_fx.TryGet();
    if (EffectPool* effect = fx ? SpawnBoardFx(effectId, *fx, m_scale) : nullptr) effect->AttachSpawnPosition(m_game->ConvertToWorld(boardPoint));
}

// The "+1" over a piece counted by the collect event or a hit rat, rising one board unit.
void PuzzleBoardView::ShowCollectRise(Vec2 boardPoint, PuzzleGame::CollectRise kind) {
    Node* fx = m_fx.TryGet();
    PoolManager* pools = PoolManager::Check();
    RisingLabel* label = fx && pools ? pools->Spawn<RisingLabel>(kRisingLabelFx) : nullptr;
    if (!label) return;
    Node& node = label->GetNode();
    node.SetParent(fx, false);
    node.SetLocalScale(Vec3{m_scale});
    node.SetLayerRecursively(fx->GetLayer());
    const Vec3 from = m_game->ConvertToWorld(boardPoint);
    // The rise has to be in the layer's own units, so two points one board unit apart are both
    // brought into the layer and subtracted. The layer's position cancels out and only its scale
    // and turn remain.
    const Vec3 rise = fx->InverseTransformPoint(m_game->ConvertToWorld(boardPoint + Vec2{0.f, 1.f})) - fx->InverseTransformPoint(from);
    const RisingLabel::Fade fade = kind == PuzzleGame::CollectRise::Candy ? RisingLabel::Fade{0.f, 1.1f, Ease::InQuart}
                                                                          : RisingLabel::Fade{0.1f, 1.2f, Ease::InOutQuart};
    label->Play("+1", from, rise, fade);
}

void PuzzleBoardView::FlyBonusSpark(int x, int y) {
    Node* fx = m_fx.TryGet();
    GameUi* hud = m_hud.TryGet();
    // Spawned only when both the layer and the display exist, since the flight needs a start at
    // the moves counter as well as a parent.
    EffectPool* spark = fx && hud ? SpawnBoardFx(kBonusSparkFx, *fx, m_scale) : nullptr;
    if (!spark) return;
    // The target is fixed at launch, and the landing effect plays at this same point even if the
    // candy has moved meanwhile.
    const Vec3 candy = m_game->ConvertToWorld(m_game->GetTilePos(x, y));
    // The landing callback takes its own copies of the point and the scale and a Ref to the layer.
    // It does not touch the view, and it does nothing if the layer is gone when the spark arrives.
    spark->AttachFly(hud->MovesWorldPosition(), candy, kBonusSparkFlight, [layer = Ref<Node>(*fx), candy, scale = m_scale] {
        Node* parent = layer.TryGet();
        if (EffectPool* land = parent ? SpawnBoardFx(kBonusLandFx, *parent, scale) : nullptr) land->AttachSpawnPosition(candy);
    });
}

// The board jolts where a dropped booster hits; a shake already running is left to end, so the
// board always comes back to where it stood.
void PuzzleBoardView::ShakeBoard(float seconds) {
    // The node above the cells is shaken, not the cell layer itself, so whatever else hangs under
    // that node moves with the cells.
    Node* board = m_cells ? m_cells->Parent() : nullptr;
    if (!board || m_shake.IsActive()) return;
    m_shake = Tween::Shake(Ref<Node>(*board), seconds, Vec3{kShakeUnits, kShakeUnits, 0.f}, kShakeVibrato).SetOwner(*this);
}

void PuzzleBoardView::ShowCompliment(ComplimentType type) {
    // Each kind goes through its own words in turn; the counters run on across levels.
    static const std::vector<std::string_view> kWords[] = {{"Impressive", "Gorgeous"}, {"Wonderful", "Brilliant", "Terrific"}, {"Incredible", "Fantastic"}};
    // One counter for each kind, static so that a new view carries on from the old one. The type's
    // number indexes both arrays, so their order must follow the enum.
    static size_t s_next[3] = {0, 0, 0};
    const auto& words = kWords[size_t(type)];
    // The counter only grows and the remainder picks the word. The second kind gives Wonderful,
    // Brilliant, Terrific and then Wonderful again.
    const std::string word(words[s_next[size_t(type)]++ % words.size()]);
    // The clip has the same name as the word, and it is played even if there is no picture node to
    // show.
    if (m_game->onSound) m_game->onSound(word, 1.f);
    if (!m_compliment) return;
    // The words are pictures; Spanish has its own beside each.
    const bool spanish = GameEntry::Localization().GetLanguage() == Language::Spanish;
    // "Gorgeous" becomes "Combo/Gorgeous", or "Combo/Gorgeous_es" in Spanish. The native size is
    // set afterwards because the pictures need not be equally wide.
    m_compliment->SetSprite(Sprites::Find("Combo/" + word + (spanish ? "_es" : "")));
    m_compliment->SetNativeSize();
    m_compliment->GetNode().SetActive(true);
    // Update counts this down and hides the picture at zero. A new compliment starts the full 1.3
    // seconds again, so it is not cut short by the one before.
    m_complimentLeft = 1.3f;
}

// The rainbow's swirl on its rig, and its lights reaching the candies of its colour.
void PuzzleBoardView::PlayRainbowBurst(const PuzzleGame::BoardBurst& burst) {
    const bool light = burst.group == PuzzleConst::kBurstLightning;
    const size_t index = TakeBurstFx(light);
    if (index == kNoBurstFx) return;
    // Any index other than kNoBurstFx refers to a slot whose node is alive, because TakeBurstFx
    // either checked it or has just made it.
    Node& node = *m_burstFx[index].node.TryGet();
    node.SetAnchoredPosition(burst.at * m_scale);
    // Holds an index and a use number, not a reference, since the list can grow and slots are
    // taken again. Say use 4 of a slot ends after 1 second and use 5 begins at 2: the timer left
    // from use 4 fires at 3, finds 5 in the slot and leaves it alone.
    auto drop = [self = Ref<PuzzleBoardView>(*this), index, use = m_burstFx[index].use] {
        if (PuzzleBoardView* view = self.TryGet()) view->PutAwayBurstFx(index, use);
    };
    if (light) {
        if (auto* bolt = node.GetComponent<Flash>()) {
            // The node already stands at the burst's point, so the bolt starts at zero and ends at
            // the scaled difference between the two points.
            bolt->startPos = Vec3{0.f};
            bolt->endPos = Vec3{(burst.to - burst.at) * m_scale, 0.f};
            bolt->delay = burst.delay;
            bolt->Show();
        }
        // The delay is added because the bolt waits that long before it shows: with a delay of 0.2
        // the slot is freed after 1.0 second.
        Timer::Once(*this, burst.delay + kLightningSeconds, drop);
        return;
    }
    // The same drop is handed to the clip and to the timer. Whichever comes first frees the slot,
    // and the second finds it idle or in a later use.
    if (auto* rainbow = node.GetComponent<AnimRainbow>()) rainbow->TriggerColorRotating(drop);
    // A swirl whose clip never ends goes after its longest time all the same.
    Timer::Once(*this, kRainbowSeconds, drop);
}

size_t PuzzleBoardView::TakeBurstFx(bool lightning) {
    size_t index = kNoBurstFx;
    // Fits only an idle slot of the same kind with a living node; the loop condition ends the
    // search at the first one found.
    for (size_t i = 0; i < m_burstFx.size() && index == kNoBurstFx; ++i)
        if (m_burstFx[i].lightning == lightning && !m_burstFx[i].busy && m_burstFx[i].node) index = i;
    if (index == kNoBurstFx) {
        index = MakeBurstFx(lightning);
        if (index == kNoBurstFx) return kNoBurstFx;
    } else {
        Node& node = *m_burstFx[index].node.TryGet();
        // Last in the layer, where a new one would stand, and its rig as a new one's would be.
        node.SetAsLastSibling();
        node.SetActive(true);
        std::vector<RigRenderer*> rigs;
        node.GetComponentsInChildren(rigs, true);
        for (RigRenderer* rig : rigs) {
            if (!rig->Data()) continue;
            // Setting the data it already has puts a used rig back to its beginning, so the start
            // skin is applied after it and not before.
            rig->SetData(rig->Data());
            if (!rig->startSkin.empty()) rig->SetSkin(rig->startSkin);
        }
    }
    // The reference is taken only now, because MakeBurstFx may have added to the vector and moved
    // its elements.
    BurstFx& fx = m_burstFx[index];
    fx.busy = true;
    // Raising the count makes any drop still waiting from an earlier use out of date.
    ++fx.use;
    return index;
}

// The new slot is left idle: TakeBurstFx marks it busy itself, while PrepareBurstFx wants it free
// for the first burst.
size_t PuzzleBoardView::MakeBurstFx(bool lightning) {
    Node* root = m_fx.TryGet();
    auto effect = TemplateLibrary::Instance().Load(lightning ? kLightningTemplate : kRainbowTemplate);
    // Both are checked before instantiating, so a failure leaves no stray node behind.
    if (!root || !effect) return kNoBurstFx;
    Node& node = Instantiate(effect->Prototype(), root);
    // A slot whose node went with its layer is taken again; its count of uses goes on.
    for (size_t i = 0; i < m_burstFx.size(); ++i)
        if (!m_burstFx[i].node) {
            // Starting the count from 0 again could let a drop still pending for the lost node
            // match a later use of this slot.
            m_burstFx[i] = BurstFx{Ref<Node>(node), lightning, false, m_burstFx[i].use};
            return i;
        }
    m_burstFx.push_back(BurstFx{Ref<Node>(node), lightning, false, 0});
    return m_burstFx.size() - 1;
}

void PuzzleBoardView::PutAwayBurstFx(size_t index, int use) {
    if (index >= m_burstFx.size()) return;
    BurstFx& fx = m_burstFx[index];
    // Makes a second call for one use harmless, and ignores calls that belong to an earlier use.
    if (!fx.busy || fx.use != use) return;
    fx.busy = false;
    // The node is kept and only switched off, so the next burst of its kind can take it without a
    // new instance.
    if (Node* node = fx.node.TryGet()) node->SetActive(false);
}

void PuzzleBoardView::PrepareBurstFx() {
    // The effects outlive a Restart, so a second level normally finds its rainbow here and makes
    // no other. Lightning is not prepared and is made when first needed.
    for (const BurstFx& fx : m_burstFx)
        if (!fx.lightning && fx.node) return;
    const size_t index = MakeBurstFx(false);
    if (index == kNoBurstFx) return;
    if (Node* node = m_burstFx[index].node.TryGet()) node->SetActive(false);
}

// The hinted piece's line, on its side facing the piece it should swap with.
void PuzzleBoardView::SyncHintLine(const Tile* hinted) {
    SuggestedMatchLine* line = m_hintLine.TryGet();
    if (!line) return;
    Node& node = line->GetNode();
    if (node.ActiveSelf() != (hinted != nullptr)) node.SetActive(hinted != nullptr);
    if (!hinted) return;
    // Indexed by the hint's direction: 0 none, 1 left, 2 right, 3 up, 4 down. Rows run downwards,
    // so direction 3 gives (0, -1), the cell above.
    static constexpr int kDx[] = {0, -1, 1, 0, 0}, kDy[] = {0, 0, 0, -1, 1};
    // Keeps an unexpected direction inside the two five-entry tables.
    const int d = std::clamp(hinted->hintDirection, 0, 4);
    node.SetAnchoredPosition(hinted->position * m_scale);
    line->SetPosition(SuggestedMatchLine::Facing(kDx[d], kDy[d]));
}

void PuzzleBoardView::PlayBurst(const PuzzleGame::BoardBurst& burst) {
    // These two groups play on the view's own reusable nodes; every other group goes to
    // FxPoolManager below.
    if (burst.group == PuzzleConst::kBurstRainbow || burst.group == PuzzleConst::kBurstLightning) {
        PlayRainbowBurst(burst);
        return;
    }
    // A candy's burst takes the candy's colour.
    static const Color kCandyTints[] = {{0.45f, 0.7f, 1.f, 1.f}, {0.45f, 0.9f, 0.5f, 1.f}, {1.f, 0.7f, 0.35f, 1.f},
                                        {0.78f, 0.55f, 1.f, 1.f}, {1.f, 0.45f, 0.55f, 1.f}, {1.f, 0.9f, 0.4f, 1.f}};
    Color tint{1.f, 1.f, 1.f, 1.f};
    // The kind is a candy colour only in the Candies group. Other groups, and kinds outside the
    // table, keep the plain white tint.
    if (burst.group == FxPoolManager::Candies && burst.kind >= 0 && burst.kind < int(std::size(kCandyTints))) tint = kCandyTints[burst.kind];
    FxPoolManager::Spawn(FxPoolManager::Check().GetObjectPoolGroupByType(burst.group, burst.kind), m_fx.TryGet(), m_game->ConvertToWorld(burst.at), tint);
}

void PuzzleBoardView::OnDestroy() {
    // A newer view may have registered itself before this one is destroyed, and its pointer must
    // stay.
    if (g_current == this) g_current = nullptr;
}

void PuzzleBoardView::OnStart() {
    // A setup given through SetNextRun wins; the match data is used only when there is none.
    if (!g_next) g_next = PuzzleScene::RunSetupOf(PuzzleMatchData::MatchData());
    // Without a level nothing is built, and Update does nothing either until the game has started.
    if (!g_next || !g_next->level) {
        Log::Error("The puzzle scene opened without a level to play");
        return;
    }
    SetUp(*g_next);
    // Emptied so that the next opening of the scene does not play this run again.
    g_next.reset();
    // The back control of the top bar asks before the level is given up.
    if (GameUi* normal = m_hud.TryGet())
        if (AnimatedButton* pause = normal->PauseButton()) pause->onClick = [] { PuzzleLevelFlow::OnBackButtonClick(); };
}

void PuzzleBoardView::Restart(PuzzleRunSetup setup) {
    // Returns before anything is torn down, so a setup without a level leaves the present board
    // standing.
    if (!setup.level) return;
    // The rigs go back to their pools before the pictures they stand on go.
    TilePoolManager& pools = TilePoolManager::Check();
    // Rigs are borrowed from the pool and hang on the pictures. Destroying a picture with its rig
    // still attached would take the rig with it, so all of them go back first.
    auto release = [&pools](Drawn& drawn) {
        if (Node* rig = drawn.rig.TryGet()) pools.Release(rig);
        drawn.rig = Ref<Node>();
    };
    for (auto& [tile, drawn] : m_pieceNodes) release(drawn);
    for (auto* list : {&m_caseNodes, &m_floorNodes, &m_coverNodes})
        for (Drawn& drawn : *list) release(drawn);
    for (auto& [tile, drawn] : m_pieceNodes)
        if (Node* node = drawn.node.TryGet()) node->Destroy();
    // The keys are addresses of the game's tile records, so the entries are dropped before the
    // level is loaded anew.
    m_pieceNodes.clear();
    for (Ref<Node>& layer : m_pieceLayers) {
        if (Node* node = layer.TryGet()) node->Destroy();
        // Emptied so that KeepInAtlasLayer makes both layers again for the new level.
        layer = Ref<Node>();
    }
    // Only the list is cleared here: the case pictures are children of the cells' node and are
    // destroyed with its other children below.
    m_caseNodes.clear();
    for (const Ref<Node>& curtain : m_curtains)
        if (Node* node = curtain.TryGet()) node->Destroy();
    m_curtains.clear();
    // An object's ties are destroyed one by one, apart from the object's own node.
    for (ObjectLook& object : m_objects) {
        if (Node* node = object.node.TryGet()) node->Destroy();
        for (const Ref<Node>& tie : object.ties)
            if (Node* node = tie.TryGet()) node->Destroy();
    }
    m_objects.clear();
    ReleaseJoins();
    for (const Ref<Node>& layer : {m_rugLayer, m_polishLayer})
        if (Node* node = layer.TryGet()) node->Destroy();
    for (auto* list : {&m_floorNodes, &m_coverNodes}) {
        for (Drawn& drawn : *list)
            if (Node* node = drawn.node.TryGet()) node->Destroy();
        list->clear();
    }
    for (Node* parent : {m_cells.TryGet(), m_outline.TryGet()}) {
        if (!parent) continue;
        // The children are copied to a list of their own first, because destroying a child may
        // change the list being walked.
        std::vector<Node*> children;
        for (const auto& child : parent->Children()) children.push_back(child.get());
        for (Node* child : children) child->Destroy();
    }
    SetUp(setup);
}

// Shared by the first start and by Restart. It expects the lists of nodes to be empty, since the
// Build steps add to them without clearing.
void PuzzleBoardView::SetUp(const PuzzleRunSetup& setup) {
    // Scene activation: each display shows itself only in its mode; the bars wait for the banner.
    m_game->puzzleMode = setup.matchData ? setup.matchData->CandyMode : PuzzleMode::Normal;
    for (GameUiBase* hud : m_game->AllGameUis()) {
        hud->Check();
        hud->ControlBottomBtnEnable(false);
    }
    // Marks the limit as not yet shown, so that setting the new level's limit is not taken for a
    // move by the player.
    m_shownLimit = -1;
    // Has to come before the Build steps, which read the board's size, cells, curtains and objects
    // from the game.
    m_game->ResetLevelData(setup);
    PuzzleLevelFlow::Attach(*m_game);
    WireBonusTime();
    BuildCells();
    BuildJoins();
    BuildOutline();
    BuildCurtains();
    BuildObjects();
    PrepareBurstFx();
    // Draws the board once straight away, since Update does not sync anything until the game has
    // started.
    SyncPieces();
    StartLevelHud();
}

void PuzzleBoardView::StartLevelHud() {
    GameUiBase* hud = m_game->UseingGameUi();
    if (!hud) return;
    hud->BeforePreBoard();
    hud->AfterPreBoard();
    // Takes over the starting values as already shown, so the first frame does not refresh the
    // score and the first move is compared with the real limit.
    m_shownScore = m_game->gameState.Score;
    m_shownLimit = m_game->currentLimit;
    GameUi* normal = m_hud.TryGet();
    // The other modes start their own run once their display is ready.
    if (m_game->IsRoundMode()) {
        m_game->StartRoundMode();
        return;
    }
    // The goals and the banner belong to the normal display, so nothing more happens when another
    // display is the one in use.
    if (!normal || hud != normal) return;
    normal->SetGoals(m_game->Level().goals, m_game->Level().id, false, 0.f, {});
    // The goal banner introduces the goals and flies them into the panel; the bars wake when it closes.
    const Ref<GameUi> self(*normal);
    // The bottom bars were switched off in SetUp and come back only in this callback. The display
    // and the game are both looked up again then, because either may have gone while the banner
    // was open.
    GuideGoalExp::Open(m_game->Level().goals, m_game->Level(), true, [self] {
        if (GameUi* h = self.TryGet()) h->ControlBottomBtnEnable(true);
        // What the level's start brings comes once the goals are known.
        if (PuzzleGame* board = PuzzleGame::Instance()) board->CheeckAndShowExtra();
    });
}

// The one place where a cell's column and row become a position in the canvas layers.
Vec2 PuzzleBoardView::CellPoint(int x, int y) const { return m_game->GetTilePos(x, y) * m_scale; }

// Adds one floor and one cover for each cell, row by row, so a cell's index in both lists is y *
// width + x. The background's name, such as "7_3", is read back by CellUnderPointer, so its form
// must not change. Floors and covers take no raycasts.
void PuzzleBoardView::BuildCells() {
    if (!m_cells || !m_pieces || !m_covers) return;
    const PuzzleGame& game = *m_game;
    m_pieces->SetSizeDelta({float(game.Width()) * kCellUnits, float(game.Height()) * kCellUnits});
    for (int y = 0; y < game.Height(); ++y)
        for (int x = 0; x < game.Width(); ++x) {
            const PuzzleLevelTile* cell = game.LevelTile(x, y);
            const bool hole = cell && cell->recordClass == LevelTileClass::SpecialBlock && cell->type == int(SpecialBlockType::UnbreakableHole);
            // Every board cell takes touches, so a drag is read cell by cell; a hole draws nothing.
            Image& back = AddImage(*m_cells, fmt::format("{}_{}", x, y), CellPoint(x, y), kCellUnits, true);
            // A hole keeps its image and only turns transparent, so a drag across it is still
            // noticed.
            if (hole) back.SetColor(Color{1.f, 1.f, 1.f, 0.f});
            else back.SetSprite(Sprites::Find((x + y) % 2 ? "PuzzleTile/BgTile2" : "PuzzleTile/BgTile"));
            Image& floor = AddImage(*m_cells, fmt::format("floor_{}_{}", x, y), CellPoint(x, y), kCellUnits, false);
            // Starts switched off, as a new Drawn counts as not shown; the first Show with a name
            // turns it on.
            floor.GetNode().SetActive(false);
            Drawn floorDrawn;
            floorDrawn.node = Ref<Node>(floor.GetNode());
            m_floorNodes.push_back(floorDrawn);
            Image& cover = AddImage(*m_covers, fmt::format("cover_{}_{}", x, y), CellPoint(x, y), kCellUnits, false);
            cover.GetNode().SetActive(false);
            Drawn coverDrawn;
            coverDrawn.node = Ref<Node>(cover.GetNode());
            m_coverNodes.push_back(coverDrawn);
        }
}

// A cell the board plays on: it has a record and is no hole.
bool PuzzleBoardView::IsBoardCell(int x, int y) const {
    // BuildOutline also asks about cells one step outside the grid, such as x = -1, and relies on
    // getting no record for them.
    const PuzzleLevelTile* cell = m_game->LevelTile(x, y);
    return cell && !(cell->recordClass == LevelTileClass::SpecialBlock && cell->type == int(SpecialBlockType::UnbreakableHole));
}

void PuzzleBoardView::BuildOutline() {
    Node* root = m_outline.TryGet();
    auto outline = TemplateLibrary::Instance().Load(kOutlineTemplate);
    if (!root || !outline) return;
    const PuzzleGame& game = *m_game;
    for (int y = 0; y < game.Height(); ++y)
        for (int x = 0; x < game.Width(); ++x) {
            // Only board cells get a frame, so the edge of a hole is drawn by the cells around it.
            if (!IsBoardCell(x, y)) continue;
            // Each flag: the neighbour that way is off the board (rows run downwards).
            const bool left = !IsBoardCell(x - 1, y), right = !IsBoardCell(x + 1, y), top = !IsBoardCell(x, y - 1), bottom = !IsBoardCell(x, y + 1);
            // A corner counts only when one of the two sides next to it is open too. For the top
            // left cell of a full rectangle, left and top are open, so leftTop is set, and
            // rightTop as well because the row above is missing there too.
            const bool leftTop = (left || top) && !IsBoardCell(x - 1, y - 1), rightTop = (right || top) && !IsBoardCell(x + 1, y - 1);
            const bool leftBottom = (left || bottom) && !IsBoardCell(x - 1, y + 1), rightBottom = (right || bottom) && !IsBoardCell(x + 1, y + 1);
            // Cells with neighbours on every side need no frame and get no node.
            if (!(left || right || top || bottom || leftTop || rightTop || leftBottom || rightBottom)) continue;
            Node& frame = Instantiate(outline->Prototype(), root);
            frame.SetAnchoredPosition(CellPoint(x, y));
            if (auto* tile = frame.GetComponent<OutlineTile>())
                tile->Show(left, right, top, bottom, leftTop, rightTop, leftBottom, rightBottom, game.LevelTile(x, y)->isGatherer());
        }
}

// Maps a tile record to a sprite name. An empty result means the piece has no picture of its own,
// and SyncPieces then hides it.
std::string PuzzleBoardView::SpriteOf(const Tile& tile) const {
    switch (tile.kind) {
    case TileKind::Candy:
    case TileKind::Shifting: return "PuzzleGame/" + std::string(kCandyNames[size_t(tile.color)]);
    case TileKind::Rocket: return tile.direction == RocketDirection::Horizontal ? "PuzzleTile/RocketHorizontal" : "PuzzleTile/RocketVertical";
    case TileKind::Bomb: return "PuzzleTile/Bomb";
    case TileKind::Firework: return "PuzzleTile/Firework";
    case TileKind::Rainbow: return "PuzzleTile/Rainbow";
    case TileKind::SpecialBlock:
        if (tile.blockType == int(SpecialBlockType::UnbreakableHole)) return {};
        // The cells of an object over several cells show nothing of their own, but a garland's
        // pieces, the head at its far end.
        if (PuzzleGame::IsMultiTileCell(tile) && tile.owner >= 0 && tile.owner < int(m_game->MultiTiles().size())) {
            const auto& object = m_game->MultiTiles()[size_t(tile.owner)];
            if (object.kind != MultiTileClass::Garland) return {};
            // The cells are listed in one fixed order, so the head is the last cell for directions
            // 0 and 2 and the first cell for the others. The tile finds out whether it is the head
            // by comparing addresses.
            const bool headAtEnd = object.data.Direction == 0 || object.data.Direction == 2;
            const bool head = !object.cells.empty() && (headAtEnd ? object.cells.back().Get() : object.cells.front().Get()) == &tile;
            return head ? "PuzzleTile/GarlandHead" : "PuzzleTile/GarlandPiece";
        }
        // An eye-shadow pan shows its colour, empty or filled.
        if (tile.blockType == int(SpecialBlockType::EyeShadowPalette)) {
            const auto& cases = m_game->EyeShadowCases();
            // A pan whose case or slot cannot be found shows the general picture instead of a
            // colour.
            if (tile.palette < 0 || tile.palette >= int(cases.size()) || tile.paletteSlot >= int(cases[size_t(tile.palette)].slots.size()))
                return "PuzzleGame/EyeShadow";
            const auto& slot = cases[size_t(tile.palette)].slots[size_t(tile.paletteSlot)];
            return fmt::format("PuzzleTile/EyeShadow_{}_{}", kCandyNames[size_t(slot.color) % std::size(kCandyNames)], slot.filled ? "Full" : "Empty");
        }
        // A coloured box is a box of its layers, tinted to its colour.
        if (tile.blockType >= int(SpecialBlockType::MixedCarton) && tile.blockType <= int(SpecialBlockType::MixedCarton3))
            return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::SpecialBlockType, tile.blockType - int(SpecialBlockType::MixedCarton)));
        return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::SpecialBlockType, tile.blockType));
    case TileKind::MovableBlock:
        // A note shows its two layers, then one.
        if (tile.blockType == int(MovableBlockType::MusicalNote)) return tile.layer >= 2 ? "PuzzleTile/MusicalNote2" : "PuzzleTile/MusicalNote1";
        return "PuzzleGame/" + std::string(BoardNames::Name(BoardNames::MovableBlockType, tile.blockType));
    case TileKind::Gatherer: return "PuzzleGame/Perfume";
    case TileKind::Droppable: return tile.blockType == int(DroppableBlockType::Diamond) ? "PuzzleGame/Diamond" : "PuzzleGame/Coin";
    }
    return {};
}

// Keeps pictures of one atlas next to each other in drawing order, with the specials above the
// candies. A picture can change layer, because its pooled record may play a candy now and a rocket
// later.
void PuzzleBoardView::KeepInAtlasLayer(Drawn& picture) {
    Node* node = picture.node.TryGet();
    if (!node || !m_pieces) return;
    // Specials come from the tile atlas, candies and blockers from the board's.
    const size_t index = picture.sprite.starts_with("PuzzleTile/") ? 1 : 0;
    Node* layer = m_pieceLayers[index].TryGet();
    if (!layer) {
        // Both layers at once, in their drawing order.
        for (size_t i = 0; i < m_pieceLayers.size(); ++i) {
            // A layer that still exists is kept, so only a missing one is made.
            if (m_pieceLayers[i]) continue;
            Node& made = m_pieces->AddChild(i == 0 ? "Candies" : "Specials");
            made.SetAnchors({0.f, 0.f}, {1.f, 1.f});
            made.SetSizeDelta({0.f, 0.f});
            m_pieceLayers[i] = Ref<Node>(made);
        }
        layer = m_pieceLayers[index].TryGet();
    }
    // Setting a parent again would also change the order among siblings, so it is done only when
    // the layer differs.
    if (layer && node->Parent() != layer) node->SetParent(layer, false);
}

PuzzleBoardView::Drawn& PuzzleBoardView::PieceImage(const Tile* tile) {
    auto it = m_pieceNodes.find(tile);
    // An entry whose node has been destroyed is not used again; a fresh picture replaces it under
    // the same record.
    if (it != m_pieceNodes.end() && it->second.node) return it->second;
    Image& image = AddImage(*m_pieces, "piece", {0.f, 0.f}, kCellUnits, false);
    image.GetNode().SetActive(false);
    Drawn fresh;
    fresh.node = Ref<Node>(image.GetNode());
    return m_pieceNodes[tile] = fresh;
}

void PuzzleBoardView::SyncPieces() {
    if (!m_pieces) return;
    const PuzzleGame& game = *m_game;
    // Pieces are pooled records: a picture per record, shown while the record is on the board.
    // Only what changed since the last frame is written.
    std::vector<const Tile*> drawn;
    drawn.reserve(game.Tiles().size());
    const Tile* hinted = nullptr;
    for (const Tile* tile : game.Tiles()) {
        if (!tile) continue;
        // The trigger is checked as well as the direction, so a direction left over on a record
        // does not draw the line.
        if (tile->hintDirection != 0 && tile->lastTrigger == "SuggestedMatch") hinted = tile;
        Drawn& picture = PieceImage(tile);
        const std::string sprite = SpriteOf(*tile);
        // Must run before the empty test, because it is what hides a picture whose record no
        // longer has a sprite.
        picture.Show(sprite);
        if (sprite.empty()) continue;
        KeepInAtlasLayer(picture);
        // Show has just switched the picture on, so a tile that is invisible for the moment is
        // switched off again here.
        picture.SetShown(tile->visible);
        // A rigged piece's own picture stays unseen under its rig.
        const std::optional<PieceRig> rig = PieceRigOf(*tile);
        picture.Tint(rig ? kUnseen : Tint(*tile));
        SyncToken(picture, *tile);
        const bool garland = tile->IsSpecialBlock() && tile->blockType == int(SpecialBlockType::Garland) && tile->owner >= 0 &&
                             tile->owner < int(game.MultiTiles().size());
        if (tile->IsSpecialBlock() && tile->blockType == int(SpecialBlockType::Hairdryer)) {
            SyncHairdryer(picture, *tile);
            // Remembers that the node has been altered, so the branch below puts it right once the
            // record plays something else.
            picture.turned = true;
        } else if (garland) {
            picture.node->SetLocalEuler(Vec3{0.f, 0.f, DirectionAngle(game.MultiTiles()[size_t(tile->owner)].data.Direction)});
            picture.turned = true;
        } else if (picture.turned) {
            // The record plays another piece now: upright again, without the hairdryer's look.
            if (Node* look = picture.look.TryGet()) look->Destroy();
            picture.look = Ref<Node>();
            picture.node->SetLocalScale(Vec3{1.f});
            picture.node->SetLocalEuler(Vec3{0.f});
            picture.turned = false;
        }
        // A hinted piece is drawn 8 percent larger for as long as the hint is its last trigger.
        const float grow = tile->lastTrigger == "SuggestedMatch" ? 1.08f : 1.f;
        // At scale 1 the picture is 80 * 0.92 = 73.6 units wide, which leaves a gap between
        // pieces; a hinted one is about 79.5. The rig below is measured against the full cell.
        picture.Place(tile->position * m_scale, kCellUnits * 0.92f * tile->scale * grow);
        SyncRig(picture, rig ? &*rig : nullptr, kCellUnits * tile->scale * grow);
        // The node is renamed only when its cell changes, so a resting board formats no strings
        // here.
        if (tile->x != picture.cellX || tile->y != picture.cellY) {
            picture.cellX = tile->x;
            picture.cellY = tile->y;
            picture.node->SetName(fmt::format("{}_{}", tile->x, tile->y));
        }
        drawn.push_back(tile);
    }
    // Pictures of records that left the board since the last frame.
    std::sort(drawn.begin(), drawn.end());
    // The old pointers are only compared and looked up, not dereferenced, so a record that no
    // longer exists does not matter. The binary search needs the sort just above.
    for (const Tile* gone : m_drawnLastFrame)
        if (!std::binary_search(drawn.begin(), drawn.end(), gone))
            if (auto it = m_pieceNodes.find(gone); it != m_pieceNodes.end()) it->second.SetShown(false);
    m_drawnLastFrame = std::move(drawn);
    SyncHintLine(hinted);
    SyncEyeShadowCases();
    SyncCurtains();
    SyncObjects();
    for (int i = 0; i < int(m_coverNodes.size()); ++i) {
        // Reverses the order in which BuildCells filled the lists: with a width of 9, index 20 is
        // column 2, row 2.
        const int x = i % game.Width(), y = i / game.Width();
        const PuzzleLevelTile* cell = game.LevelTile(x, y);
        Drawn& cover = m_coverNodes[size_t(i)];
        cover.Show(Cover(cell));
        // A hidden cover asks for no rig, so SyncRig gets null. With a rig, the flat picture stays
        // active but fully transparent, because the rig hangs on it.
        const std::optional<PieceRig> rig = cover.shown ? CoverRigOf(cell) : std::nullopt;
        cover.Tint(rig ? kUnseen : kSeen);
        SyncRig(cover, rig ? &*rig : nullptr, kCellUnits);
        Drawn& floor = m_floorNodes[size_t(i)];
        floor.Show(Floor(cell));
        const std::optional<PieceRig> floorRig = floor.shown ? FloorRigOf(cell) : std::nullopt;
        floor.Tint(floorRig ? kUnseen : kSeen);
        SyncRig(floor, floorRig ? &*floorRig : nullptr, kCellUnits);
    }
    SyncJoins();
}

void PuzzleBoardView::BuildCurtains() {
    Node* layer = m_covers.TryGet();
    auto look = TemplateLibrary::Instance().Load(kCurtainTemplate);
    if (!layer || !look) return;
    const auto& drapes = m_game->Drapes();
    for (int i = 0; i < int(drapes.size()); ++i) {
        const DrapeData& data = drapes[size_t(i)].data;
        if (data.tileIndex.empty()) continue;
        // The first and last indexes are taken as the top left and bottom right cells. With a
        // width of 9, 11 is (2, 1) and 31 is (4, 3), which gives a curtain 3 columns by 3 rows.
        const int w = m_game->Width(), first = data.tileIndex.front(), last = data.tileIndex.back();
        Node& node = Instantiate(look->Prototype(), layer);
        node.SetName(fmt::format("curtain_{}", i));
        if (auto* curtain = node.GetComponent<CurtainLook>())
            curtain->SetData(m_game->CurtainCenter(i) * m_scale, last % w - first % w + 1, last / w - first / w + 1, kCellUnits, data.targetColor,
                             drapes[size_t(i)].shownRemain);
        m_curtains.emplace_back(node);
    }
}

// Each curtain shows the count still to land; once its rope breaks it rolls up to its rail.
void PuzzleBoardView::SyncCurtains() {
    const auto& drapes = m_game->Drapes();
    // Bounded by both lists, since the nodes were made at set-up while the curtains' data is read
    // fresh each frame.
    for (size_t i = 0; i < m_curtains.size() && i < drapes.size(); ++i) {
        Node* node = m_curtains[i].TryGet();
        auto* curtain = node ? node->GetComponent<CurtainLook>() : nullptr;
        if (!curtain) continue;
        const PuzzleGame::Drape& drape = drapes[i];
        curtain->SetRemain(drape.shownRemain);
        if (!drape.ropeBroken) continue;
        curtain->Open();
        // The argument is the share of the roll that has passed, worked out from the game's clock:
        // 0 when the rope breaks, 0.5 half way, and above 1 once the time is over.
        curtain->Roll((m_game->Now() - drape.ropeAt) / PuzzleGame::kCurtainRollSeconds);
    }
}

// A hairdryer wears its look: turned to its facing, its colour, charge and count upright.
void PuzzleBoardView::SyncHairdryer(Drawn& picture, const Tile& tile) {
    Node* body = picture.node.TryGet();
    if (!body) return;
    // Made on the first frame the record is a hairdryer and kept as a child of its picture, so it
    // moves along with it. SyncPieces destroys it when the record changes to another piece.
    if (!picture.look) {
        auto look = TemplateLibrary::Instance().Load(kHairdryerTemplate);
        if (!look) return;
        picture.look = Ref<Node>(Instantiate(look->Prototype(), body));
    }
    if (Node* look = picture.look.TryGet())
        if (auto* hairdryer = look->GetComponent<HairdryerLook>()) hairdryer->Show(*body, tile.color, tile.blockFacing, tile.collectShown);
}

// An eye-shadow case of more than two pans stands under them, the size of its cells.
void PuzzleBoardView::SyncEyeShadowCases() {
    const auto& cases = m_game->EyeShadowCases();
    Node* layer = m_cells.TryGet();
    if (!layer) return;
    // The list grows to the number of cases but does not shrink; spare pictures are hidden in the
    // loop below.
    while (m_caseNodes.size() < cases.size()) {
        Image& image = AddImage(*layer, fmt::format("case_{}", m_caseNodes.size()), {0.f, 0.f}, 2.f * kCellUnits, false);
        image.GetNode().SetActive(false);
        Drawn drawn;
        drawn.node = Ref<Node>(image.GetNode());
        m_caseNodes.push_back(drawn);
    }
    for (size_t i = 0; i < m_caseNodes.size(); ++i) {
        const bool shown = i < cases.size() && cases[i].shown;
        Drawn& drawn = m_caseNodes[i];
        drawn.Show(shown ? "PuzzleGame/EyeShadowPalette" : std::string());
        if (!shown) {
            // A hidden case gives up its rig too, as hiding the picture alone would leave the rig
            // assigned.
            SyncRig(drawn, nullptr, kCellUnits);
            continue;
        }
        drawn.Place(cases[i].center * m_scale, 2.f * kCellUnits);
        // The case is drawn by its rig, which bounces as each pan fills.
        int filled = 0;
        for (const auto& slot : cases[i].slots) filled += slot.filled ? 1 : 0;
        const std::optional<PieceRig> rig = EyeShadowCaseRig(filled);
        drawn.Tint(kUnseen);
        SyncRig(drawn, &*rig, kCellUnits);
    }
}

// A candy with an NPC gift token wears the token's coin at its lower right.
void PuzzleBoardView::SyncToken(Drawn& picture, const Tile& tile) {
    const bool carries = tile.holidyGift != HolidayGiftType::None && m_game->holidayGift;
    // Nothing to do when the state is unchanged, except when the token should be seen but its node
    // is gone: then it is made again.
    if (carries == picture.tokenShown && (!carries || picture.token)) return;
    picture.tokenShown = carries;
    Node* piece = picture.node.TryGet();
    if (!piece) return;
    if (carries && !picture.token) {
        // A child of the piece's picture, so it follows the piece without being placed each frame.
        // It sits 14 units in from the right edge and 14 up from the bottom.
        Node& badge = piece->AddChild("Token");
        badge.SetAnchors({1.f, 0.f}, {1.f, 0.f});
        badge.SetAnchoredPosition({-14.f, 14.f});
        badge.SetSizeDelta({kTokenUnits, kTokenUnits});
        Image& image = badge.AddComponent<Image>();
        image.SetRaycastTarget(false);
        image.preserveAspect = true;
        const std::string sprite = fmt::format("General/token_{}", m_game->holidayGift->CurrencyId);
        if (Sprites::Exists(sprite)) image.SetSprite(Sprites::Find(sprite));
        picture.token = Ref<Node>(badge);
    }
    // The badge is hidden, not destroyed, when the candy loses its gift, so the same record can
    // show it again.
    if (Node* badge = picture.token.TryGet()) badge->SetActive(carries);
}

// Finds the cell by the name of the background image under the pointer. Only direct children of
// the cells' node count, and among those only the backgrounds take raycasts, so names such as
// "floor_2_3" do not turn up here.
std::optional<Vec2> PuzzleBoardView::CellUnderPointer() const {
    for (const RaycastHit& hit : EventSystem::Instance().RaycastAll(Input::Instance().PointerPosition())) {
        const Node* node = hit.node.TryGet();
        if (!node || !m_cells || node->Parent() != m_cells.TryGet()) continue;
        const std::string& name = node->Name();
        const auto bar = name.find('_');
        int x = 0, y = 0;
        if (bar == std::string::npos) continue;
        std::from_chars(name.data(), name.data() + bar, x);
        std::from_chars(name.data() + bar + 1, name.data() + name.size(), y);
        // Gives the middle of the cell in cell units, not the exact touch point: "7_3" becomes
        // (7.5, 3.5).
        return Vec2{float(x) + 0.5f, float(y) + 0.5f};
    }
    return std::nullopt;
}

void PuzzleBoardView::Update() {
    if (!m_game || !m_game->gameStarted) return;
    const Input& input = Input::Instance();
    // Down and held exclude each other, but release is tested on its own, so a press and release
    // within one frame both reach the game.
    if (input.PointerDown()) m_game->PointerDown(CellUnderPointer());
    else if (input.PointerHeld()) m_game->PointerHeld(CellUnderPointer());
    if (input.PointerUp()) m_game->PointerUp();
    // Runs after the input and before SyncPieces, so a touch takes effect and is drawn in the same
    // frame.
    m_game->Update(Clock::Instance().DeltaTime());
    TilePoolManager::Check().PurgeIdle();
    // The time is subtracted inside the condition, so the picture is hidden once, on the frame the
    // count reaches zero, and the first test skips it from then on.
    if (m_complimentLeft > 0.f && (m_complimentLeft -= Clock::Instance().DeltaTime()) <= 0.f && m_compliment) m_compliment->GetNode().SetActive(false);
    SyncPieces();
    // The score arc and read-out follow every change of the score.
    if (m_game->gameState.Score != m_shownScore) {
        // Stored before the displays are refreshed, so each change of the score is passed on once.
        m_shownScore = m_game->gameState.Score;
        if (GameUiBase* hud = m_game->UseingGameUi()) hud->RefreshScore();
        if (GameUi* normal = m_hud.TryGet(); normal && normal->userProfile) normal->userProfile->UpdateProcess(m_shownScore);
    }
}

} // namespace brindle
