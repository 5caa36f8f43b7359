/*
 * Ties the booster buttons below this component to the running game. Creation gathers the buttons;
 * start gives each slot its press handler and fills in the game's callbacks. After that the game
 * calls in: to learn where a button stands in board units, to show or hide an overlay, to fly
 * boosters in, or to open the purchase form. The callbacks hold a Ref to the bar and resolve it at
 * the moment of use, so a bar that has been destroyed is not touched.
 */
#include "game/match3/boosters/InGameBoosterBar.h"

#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/boosters/BuyBoosterButton.h"
#include "game/match3/boosters/InGameBoosterPanel.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/hud/GameUi.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "game/ui/UIExtension.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <any>
#include <memory>

namespace brindle {

namespace {
// A plain pointer that owns nothing: the bar created last, until its own OnDestroy clears it.
InGameBoosterBar* g_current = nullptr;
constexpr int kBuyBoosterForm = 10617;
} // namespace

void InGameBoosterBar::Describe(FieldList<InGameBoosterBar>& f) {
    f.Add("overlay", &InGameBoosterBar::overlay)
        .Add("overlay2", &InGameBoosterBar::overlay2)
        .Add("effects", &InGameBoosterBar::effects);
}
BRINDLE_REGISTER_COMPONENT(InGameBoosterBar, "InGameBoosterBar");

InGameBoosterBar* InGameBoosterBar::Current() { return g_current; }

void InGameBoosterBar::OnCreate() {
    g_current = this;
    std::vector<BuyBoosterButton*> buttons;
    GetNode().GetComponentsInChildren<BuyBoosterButton>(buttons, true);
    for (BuyBoosterButton* button : buttons) m_buttons.emplace_back(*button);
}

void InGameBoosterBar::OnDestroy() {
    // Only the registered bar clears the pointer. If a new bar was created before the old one is
    // destroyed, the old one's teardown leaves the new entry in place.
    if (g_current == this) g_current = nullptr;
}

void InGameBoosterBar::OnStart() {
    // Each slot's press hands its button to the board (the HUD's bottom-button handlers).
    for (const auto& ref : m_buttons) {
        BuyBoosterButton* button = ref.TryGet();
        // The press belongs to the AnimatedButton on the button's parent node, not to the button
        // itself. A button whose parent has none is skipped.
        Node* slot = button ? button->GetNode().Parent() : nullptr;
        AnimatedButton* press = slot ? slot->GetComponent<AnimatedButton>() : nullptr;
        if (!press) continue;
        // Only this index goes into the handler, so it keeps no pointer to the bar or the button;
        // the game and its HUD are looked up afresh at each press.
        const int index = GameUi::GetBottomBtnIndex(button->candyBoosterType);
        press->onClick = [index] {
            PuzzleGame* game = PuzzleGame::Instance();
            GameUi* hud = game ? game->gameUi.TryGet() : nullptr;
            if (!hud) return;
            switch (index) {
            case 0: hud->OnBooster1ButtonPressed(); break;
            case 1: hud->OnBooster2ButtonPressed(); break;
            case 2: hud->OnBoosterMagicButtonPressed(); break;
            default: hud->OnBoosterSwapButtonPressed(); break;
            }
        };
    }
    // Wire is called only here, so a board view must already be current when the bar starts for
    // the callbacks to be installed.
    if (PuzzleBoardView* view = PuzzleBoardView::Current()) Wire(view->Game());
}

// With two buttons of one type the first gathered wins; buttons destroyed since OnCreate resolve
// to null and are passed over.
BuyBoosterButton* InGameBoosterBar::Button(PuzzleBoosterType type) const {
    for (const auto& ref : m_buttons)
        if (BuyBoosterButton* button = ref.TryGet(); button && button->candyBoosterType == type) return button;
    return nullptr;
}

Vec2 InGameBoosterBar::BoardPoint(PuzzleBoosterType type) const {
    // Layer units per board unit. If kCellUnits were twice tileWidth, the scale would be 2 and a
    // local x of 100 would become 50 on the board.
    const float scale = PuzzleBoardView::kCellUnits / PuzzleConst::tileWidth;
    const BuyBoosterButton* button = Button(type);
    const Node* layer = effects.TryGet();
    if (!layer) return {0.f, 0.f};
    // A booster without a button of its own starts from the middle of the bar.
    const Vec3 world = button ? button->GetNode().WorldPosition() : GetNode().WorldPosition();
    const Vec3 local = layer->InverseTransformPoint(world);
    return Vec2{local.x, local.y} / scale;
}

void InGameBoosterBar::Wire(PuzzleGame& game) {
    Ref<InGameBoosterBar> self(*this);
    game.boosterButtonPosition = [self](PuzzleBoosterType type) {
        const InGameBoosterBar* bar = self.TryGet();
        return bar ? bar->BoardPoint(type) : Vec2{0.f, 0.f};
    };
    game.onBoosterOverlayIn = [self](PuzzleBoosterType type, IBuyBoosterButton* pressed) {
        InGameBoosterBar* bar = self.TryGet();
        if (!bar) return;
        InGameBoosterPanel* panel = (type == PuzzleBoosterType::Refresh ? bar->overlay2 : bar->overlay).TryGet();
        if (!panel) return;
        // The pressed button is found again by type among the bar's own, because the panel needs
        // its node to copy and the interface offers none. Without a match the overlay opens by
        // type alone, with no copy.
        BuyBoosterButton* button = pressed ? bar->Button(pressed->GetCandyBoosterType()) : nullptr;
        if (button) panel->FadeInInGameBoosterOverlay(*button, button->GetNode());
        else panel->FadeInInGameBoosterOverlay(type);
    };
    game.onBoosterOverlayOut = [self] {
        InGameBoosterBar* bar = self.TryGet();
        if (!bar) return;
        // Both overlays are closed without asking which is up; closing a hidden one merely sets
        // the hidden state again.
        for (const Ref<InGameBoosterPanel>& ref : {bar->overlay, bar->overlay2})
            if (InGameBoosterPanel* panel = ref.TryGet()) panel->FadeOutInGameBoosterOverlay();
    };
    game.showBoosterAnimation = [self](const std::vector<PuzzleBoosterType>& boosters, std::function<void()> done) {
        if (InGameBoosterBar* bar = self.TryGet()) bar->ShowBoughtBoosters(boosters, std::move(done));
        else if (done) done();
    };
    game.worldToBoard = [self](Vec3 world) {
        const InGameBoosterBar* bar = self.TryGet();
        const Node* layer = bar ? bar->effects.TryGet() : nullptr;
        if (!layer) return Vec2{0.f, 0.f};
        const Vec3 local = layer->InverseTransformPoint(world);
        return Vec2{local.x, local.y} / (PuzzleBoardView::kCellUnits / PuzzleConst::tileWidth);
    };
    game.onBuyBooster = [self](PuzzleBoosterType type) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("ItemId", int(type));
        bag->AddDelegage("BuyCB", [self](const std::vector<std::any>& args) {
            InGameBoosterBar* bar = self.TryGet();
            if (!bar) return;
            // The pointer form of any_cast gives null instead of throwing when the argument holds
            // another type; then only the counts are refreshed.
            const auto* bought = args.empty() ? nullptr : std::any_cast<std::vector<PuzzleBoosterType>>(&args[0]);
            if (bought) bar->ShowBoughtBoosters(*bought);
            else bar->RefreshBoosterButtons();
        });
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kBuyBoosterForm, GuiParams::AsUserData(std::move(bag)));
    };
}

void InGameBoosterBar::RefreshBoosterButtons() {
    for (const auto& ref : m_buttons)
        if (BuyBoosterButton* button = ref.TryGet()) button->RefreshAmount();
}

void InGameBoosterBar::ShowBoughtBoosters(const std::vector<PuzzleBoosterType>& boosters, std::function<void()> done) {
    Ref<InGameBoosterBar> self(*this);
    // What lands is credited first (a try's boosters are settled by `done`), then the buttons
    // count it.
    auto finish = [self, done] {
        if (done) done();
        // The bar is resolved only now, after the flight and after `done`, since either may have
        // outlived it.
        if (InGameBoosterBar* bar = self.TryGet()) bar->RefreshBoosterButtons();
    };
    PuzzleGame* game = PuzzleGame::Instance();
    GameUi* hud = game ? game->gameUi.TryGet() : nullptr;
    // With no HUD there is no flight to wait for, so `finish` runs at once and `done` is still
    // called.
    if (hud) hud->ShowAnimation(boosters, finish);
    else finish();
}

} // namespace brindle
