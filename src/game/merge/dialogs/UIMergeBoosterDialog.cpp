/*
 * Keeps two toggles in step with the booster flags of MergeProxy. Both toggle events end in
 * OnToggle, which changes the flags first, then refreshes the board's tiles, and last has
 * OnToggleChangeDesc read the flags again for the description and the merge screen. OnOpen also
 * notes whether the two booster guide bits are set, and OnClose compares that with their state at
 * closing to decide on the flight. The board and its screen may be absent, so both are checked
 * before use.
 */
#include "game/merge/dialogs/UIMergeBoosterDialog.h"

#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/ProxyManager.h"
#include "game/ui/FlyElementTarget.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/ToggleSlider.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace brindle {

namespace {
constexpr float kFlySeconds = 0.5f;
constexpr int kBoosterItemType = 5;
// The x2 row is taller while it stands alone, with room for its explanation.
constexpr float kX2RowAlone = 190.f;
constexpr float kX2RowWithX4 = 150.f;
constexpr float kPanelHeight = 720.f;
// With the x4 row showing, the x2 row takes 150 of this and 180 is left for the rest.
constexpr float kRowsSpace = 330.f;   // what the panel keeps for the rows
constexpr unsigned kGuideX2 = static_cast<unsigned>(WeakGuideMask::GuideBoosterX2);
constexpr unsigned kGuideX4 = static_cast<unsigned>(WeakGuideMask::GuideBoosterX4);

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
int Section() { return TaskManager::Instance().CurrentSectionId(); }
} // namespace

BRINDLE_REGISTER_COMPONENT(UIMergeBoosterDialog, "UIMergeBoosterDialog", [](FieldList<UIMergeBoosterDialog>&) {});

UIMergeBoosterDialog::UIMergeBoosterDialog() { HandleClick("CloseBtn", [this](Node*) { Close(); }); }

const char* UIMergeBoosterDialog::DescKey(bool x2, bool x4, int section) {
    // x4 is tested first, so it wins if both flags are set. The section counts only with both off:
    // 54 gives "1131", 55 gives "1144".
    if (x4) return "1143";
    if (x2) return "1142";
    return section >= kX4Section ? "1144" : "1131";
}

void UIMergeBoosterDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    if (ToggleSlider* x2 = GetRef<ToggleSlider>("x2Toggle")) x2->OnToggle.Add(*this, [this](bool on) { OnToggleX2(on); });
    if (ToggleSlider* x4 = GetRef<ToggleSlider>("x4Toggle")) x4->OnToggle.Add(*this, [this](bool on) { OnToggleX4(on); });
}

void UIMergeBoosterDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const bool showX4 = Section() >= kX4Section;
    if (Node* row = GetRef("x4")) row->SetActive(showX4);
    // Both heights are set in either case, so a layout left by an earlier opening does not stay.
    // With x4 hidden the row is 190 high and the panel 720 - (330 - 190) = 580.
    if (Node* row = GetRef("x2")) row->SetSizeDelta({row->SizeDelta().x, showX4 ? kX2RowWithX4 : kX2RowAlone});
    // The x2 row alone leaves no gap above the description: the panel takes in the x4 row's room.
    if (Node* panel = GetRef("Panel"))
        panel->SetSizeDelta({panel->SizeDelta().x, showX4 ? kPanelHeight : kPanelHeight - (kRowsSpace - kX2RowAlone)});
    const MergeProxy* merge = ProxyManager::Merge();
    if (ToggleSlider* x2 = GetRef<ToggleSlider>("x2Toggle")) x2->SetIsOn(merge && merge->BoosterX2());
    if (ToggleSlider* x4 = GetRef<ToggleSlider>("x4Toggle")) x4->SetIsOn(merge && merge->BoosterX4());
    OnToggleChangeDesc();
    // The baseline for OnClose: a bit already set here can't count as newly taught.
    const unsigned status = TutorialManager::Instance().WeakGuideStatus();
    isGuideFirstx2 = (status & kGuideX2) != 0;
    isGuideFirstx4 = (status & kGuideX4) != 0;
}

void UIMergeBoosterDialog::OnToggleChangeDesc() {
    const MergeProxy* merge = ProxyManager::Merge();
    const bool x2 = merge && merge->BoosterX2();
    const bool x4 = merge && merge->BoosterX4();
    if (Label* desc = GetRef<Label>("Desc")) desc->SetText(Text(DescKey(x2, x4, Section())));
    if (MergeGame* game = MergeGame::Instance())
        if (MergeUI* ui = game->mergeUI.TryGet()) ui->OnBoosterChange();
}

void UIMergeBoosterDialog::OnToggleX2(bool on) { OnToggle(on, true); }
void UIMergeBoosterDialog::OnToggleX4(bool on) { OnToggle(on, false); }

void UIMergeBoosterDialog::OnToggle(bool on, bool isX2) {
    MergeProxy* merge = ProxyManager::Merge();
    if (!merge) return;
    if (on) {
        // One booster at a time: switching one on switches the other off.
        if (ToggleSlider* other = GetRef<ToggleSlider>(isX2 ? "x4Toggle" : "x2Toggle"); other && other->IsOn()) {
            other->SetIsOn(false);
            if (isX2) merge->SetBoosterX4(false);
            else merge->SetBoosterX2(false);
        }
        UIManager::Toast2(ToastStyle::Booster, Format(Text("1141"), isX2 ? 2 : 4));
    } else {
        UIManager::Toast2(ToastStyle::Booster, Text("1136"));
    }
    // Stored before the calls below, because OnToggleChangeDesc takes its state from the proxy and
    // not from the toggles.
    if (isX2) merge->SetBoosterX2(on);
    else merge->SetBoosterX4(on);
    if (MergeGame* game = MergeGame::Instance()) game->RefreshAllTile();
    OnToggleChangeDesc();
}

void UIMergeBoosterDialog::OnClose(bool isShutdown, const UserData& userData) {
    const unsigned status = TutorialManager::Instance().WeakGuideStatus();
    // A bit that was clear at open and is set now gives true. One set at both times gives false,
    // so later openings end without the flight.
    const bool taughtNow = (!isGuideFirstx2 && (status & kGuideX2) != 0) || (!isGuideFirstx4 && (status & kGuideX4) != 0);
    if (taughtNow && !isShutdown) FlyToBoosterButton();
    BaseDialog::OnClose(isShutdown, userData);
}

void UIMergeBoosterDialog::FlyToBoosterButton() {
    MergeGame* game = MergeGame::Instance();
    MergeUI* ui = game ? game->mergeUI.TryGet() : nullptr;
    Button* button = ui ? ui->btnBooster.TryGet() : nullptr;
    PoolManager* pools = PoolManager::Check();
    // Button and pool are checked before Spawn, so a missing one ends here with no effect taken
    // from the pool.
    if (!button || !pools) return;
    auto* fx = dynamic_cast<EffectPool*>(pools->Spawn(kFlyEffect));
    if (!fx) return;
    Node& node = fx->GetNode();
    node.SetParent(game->tileRoot.TryGet(), false);
    node.SetWorldPosition({0, 0, 0});
    node.SetLocalScale({1, 1, 1});
    fx->Play();
    // The button's position is in UI space while the effect moves under the board's tile root, so
    // it is converted before the tween aims at it.
    const Vec3 target = game->UiToBoard(button->GetNode().WorldPosition());
    // Held as a Ref because the button may be gone after the half second of flight; the callback
    // then does nothing.
    Ref<Node> buttonNode(button->GetNode());
    // The effect owns the tween and the callback doesn't capture the dialog, which is already
    // closing when the flight starts.
    Tween::MoveWorld(Ref<Node>(node), target, kFlySeconds).SetEase(Ease::Linear).SetOwner(*fx).OnComplete([buttonNode] {
        Node* b = buttonNode.TryGet();
        if (!b) return;
        FlyElementTarget* fly = b->GetComponent<FlyElementTarget>();
        if (!fly) fly = &b->AddComponent<FlyElementTarget>();
        fly->effectId = kArrivalEffect;
        fly->Punch(kBoosterItemType, 1, true, false);
    });
}

} // namespace brindle
