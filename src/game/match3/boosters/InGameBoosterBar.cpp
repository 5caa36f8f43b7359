#include "game/match3/boosters/InGameBoosterBar.h"

#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/boosters/BuyBoosterButton.h"
#include "game/match3/boosters/InGameBoosterPanel.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/flow/PuzzleBoardView.h"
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
InGameBoosterBar* g_current = nullptr;
constexpr int kBuyBoosterForm = 10617;
constexpr float kFlightSpacing = 0.3f;
constexpr float kFlightIcon = 140.f;
} // namespace

void InGameBoosterBar::Describe(FieldList<InGameBoosterBar>& f) {
    f.Add("overlay", &InGameBoosterBar::overlay)
        .Add("overlay2", &InGameBoosterBar::overlay2)
        .Add("effects", &InGameBoosterBar::effects)
        .Add("flights", &InGameBoosterBar::flights);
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
    if (g_current == this) g_current = nullptr;
}

void InGameBoosterBar::OnStart() {
    if (PuzzleBoardView* view = PuzzleBoardView::Current()) Wire(view->Game());
}

BuyBoosterButton* InGameBoosterBar::Button(PuzzleBoosterType type) const {
    for (const auto& ref : m_buttons)
        if (BuyBoosterButton* button = ref.TryGet(); button && button->candyBoosterType == type) return button;
    return nullptr;
}

Vec2 InGameBoosterBar::BoardPoint(PuzzleBoosterType type) const {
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
        BuyBoosterButton* button = pressed ? bar->Button(pressed->GetCandyBoosterType()) : nullptr;
        if (button) panel->FadeInInGameBoosterOverlay(*button, button->GetNode());
        else panel->FadeInInGameBoosterOverlay(type);
    };
    game.onBoosterOverlayOut = [self] {
        InGameBoosterBar* bar = self.TryGet();
        if (!bar) return;
        for (const Ref<InGameBoosterPanel>& ref : {bar->overlay, bar->overlay2})
            if (InGameBoosterPanel* panel = ref.TryGet()) panel->FadeOutInGameBoosterOverlay();
    };
    game.onBuyBooster = [self](PuzzleBoosterType type) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("ItemId", int(type));
        bag->AddDelegage("BuyCB", [self](const std::vector<std::any>& args) {
            InGameBoosterBar* bar = self.TryGet();
            if (!bar) return;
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
    Node* layer = flights.TryGet();
    Ref<InGameBoosterBar> self(*this);
    auto finish = [self, done] {
        if (InGameBoosterBar* bar = self.TryGet()) bar->RefreshBoosterButtons();
        if (done) done();
    };
    if (!layer || boosters.empty()) {
        finish();
        return;
    }
    SequenceHandle sequence = Tween::Sequence();
    float at = 0.f;
    for (PuzzleBoosterType type : boosters) {
        Node& icon = layer->AddChild("Bought");
        icon.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        icon.SetSizeDelta({kFlightIcon, kFlightIcon});
        icon.SetActive(false);
        Image& image = icon.AddComponent<Image>();
        image.SetRaycastTarget(false);
        image.preserveAspect = true;
        UIExtension::SetItemSprite(image, int(type));
        const BuyBoosterButton* target = Button(type);
        const Vec3 to = target ? target->GetNode().WorldPosition() : GetNode().WorldPosition();
        Ref<Node> node(icon);
        sequence.InsertCallback(at, [node] {
            if (Node* n = node.TryGet()) n->SetActive(true);
        });
        sequence.Insert(at, Tween::Scale(node, 1.25f, kFlightSeconds * 0.3f).SetEase(Ease::OutBack));
        sequence.Insert(at + kFlightSeconds * 0.3f, Tween::MoveWorld(node, to, kFlightSeconds * 0.7f).SetEase(Ease::InCubic));
        sequence.Insert(at + kFlightSeconds * 0.3f, Tween::Scale(node, 0.6f, kFlightSeconds * 0.7f));
        sequence.InsertCallback(at + kFlightSeconds, [node] {
            if (Node* n = node.TryGet()) n->Destroy();
        });
        at += kFlightSpacing;
    }
    sequence.AppendCallback(finish);
    sequence.SetOwner(*this);
}

} // namespace brindle
