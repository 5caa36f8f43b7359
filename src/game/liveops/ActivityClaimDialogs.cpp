/*
 * Runs three reward dialogs, two of which pay out items on a tap. ClaimActDialog closes, adds its
 * items to the user and then routes to the piggy bank for a flight that is only show.
 * WelcomeBackDialog books its gift as a debt, stays open during the flight and settles the debt
 * when the flight ends. In both, a flag set on the first tap blocks a second payout, and the
 * callbacks hold copies or Refs because the dialog may be gone when they run.
 */
#include "game/liveops/ActivityClaimDialogs.h"

#include "game/core/CoroutineHelper.h"
#include "game/home/HomeEntrance.h"
#include "game/home/UITopCoverForm.h"
#include "game/home/UIHomeForm.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/LaterActivities.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/ui/EffectManager.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"

#include "framework/GameFramework.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LinearLayout.h"

#include <utility>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(WeWantUDialog, "WeWantUDialog", [](FieldList<WeWantUDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ClaimActDialog, "ClaimActDialog", [](FieldList<ClaimActDialog>&) {});
BRINDLE_REGISTER_COMPONENT(WelcomeBackItem, "WelcomeBackItem", [](FieldList<WelcomeBackItem>&) {});
BRINDLE_REGISTER_COMPONENT(WelcomeBackDialog, "WelcomeBackDialog", [](FieldList<WelcomeBackDialog>&) {});

namespace {

// Toffee's greeting in these dialogs: a hop, then her idle.
constexpr std::string_view kShow = "happy";
constexpr std::string_view kIdle = "idle";
constexpr float kPigRiseSeconds = 0.4f;

void PlayToffee(GuiForm& form, const std::string& tag) {
    RigRenderer* rig = form.GetRef<RigRenderer>(tag);
    if (!rig) return;
    // The renderer may have only an asset path so far; its rig is then fetched here, and without
    // data nothing is played.
    if (!rig->Data() && !rig->rigAsset.IsEmpty()) rig->SetData(RigLibrary::Get(rig->rigAsset.path));
    if (!rig->Data()) return;
    rig->Play(kShow, false);
    rig->Queue(kIdle, true);
}

UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

} // namespace

// ---- The core-player invitation ------------------------------------------------------------------

WeWantUDialog::WeWantUDialog() {
    HandleClick("JoinBtn", [this](Node*) {
        Close();
        if (UserProxy* user = User()) user->SetCorePlayer(true);
        RouterManger::Instance().Goto(RouterManger::GetOpR21URL("Join"));
    });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void WeWantUDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    PlayToffee(*this, "Skel");
    // Marked on opening, so it counts as shown whichever button ends it.
    if (CommonProxy* common = ProxyManager::common()) common->SetWeWantUShowed(true);
}

// ---- The activity claim ---------------------------------------------------------------------

namespace {

// The piggy bank's entrance on home and the cover's copy of it: empty while the key is owed to it.
void HidePiggyEntrance() {
    constexpr int kPiggyActivity = ClaimActDialog::kPiggyActivity;
    // Only the Center node is switched off, and each lookup may find nothing, as neither form has
    // to be open.
    if (UIHomeForm* home = UIHomeForm::Current())
        if (HomeEntrance* entrance = home->GetHomeEntrance(kPiggyActivity))
            if (Node* centre = entrance->Center.TryGet()) centre->SetActive(false);
    if (UITopCoverForm* cover = UITopCoverForm::Current())
        if (HomeEntrance* copy = cover->GetEntry(kPiggyActivity))
            if (Node* centre = copy->Center.TryGet()) centre->SetActive(false);
}

} // namespace


// Starts from empty state, so an earlier opening leaves nothing behind. The whole reward list is
// kept for the tap, but only item 501 gets a picture, a title and an entry in the flight list.
void ClaimActDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_Rewards.clear();
    m_RewardGos.clear();
    m_RewardAct = {};
    isClaimed = false;
    if (m_Params && m_Params->HasKey("Rewards")) m_Rewards = m_Params->GetAnyParams<std::vector<ItemData>>("Rewards");
    Node* piggy = GetRef("PiggyBank");
    if (piggy) piggy->SetActive(false);
    for (const ItemData& reward : m_Rewards) {
        if (reward.id != kPiggyItem) continue;
        if (piggy) piggy->SetActive(true);
        Node* pig = GetRef("Pig");
        // A Ref, not a pointer, because the flight reads it after the dialog has closed and the
        // pig may be gone by then.
        m_RewardAct = {reward.id, pig ? Ref<Node>(*pig) : Ref<Node>(), reward.num};
        m_RewardGos.push_back(m_RewardAct);
        if (PiggyBankActivity* bank = ActivityManager::PiggyBank()) bank->CheckActivityOnClaimReward();
        HidePiggyEntrance();
        if (const auto row = DataTables::Main().GetDataRow<DRItem>(reward.id)) {
            if (Label* title = GetRef<Label>("Title")) title->SetText(LocalizationUtils::GetString(row->NameLocalId(), row->Name()));
            if (Label* desc = GetRef<Label>("Desc")) desc->SetText(LocalizationUtils::GetString(row->DescLocalId(), row->Desc()));
        }
        // The pig rises into view, then breathes.
        if (pig) {
            // Zero first, so the tween grows the pig from nothing to full size in 0.4 seconds;
            // OutBack overshoots slightly before it settles at 1.
            pig->SetLocalScale(Vec3(0.f));
            Tween::Scale(Ref<Node>(*pig), 1.f, kPigRiseSeconds).SetEase(Ease::OutBack).SetOwner(*this);
        }
    }
}

void ClaimActDialog::OnClickMask(Node&) {
    if (isClaimed) return;
    isClaimed = true;
    // The route's close waits for the flight: taken out of the bag so that closing skips it.
    std::function<void()> closeAction;
    if (m_Params) closeAction = std::exchange(m_Params->OnCloseCallback, nullptr);
    const std::vector<ItemData> rewards = m_Rewards;
    const std::vector<FlyObject> flights = m_RewardGos;
    const FlyObject act = m_RewardAct;
    Close(true);
    // Granted before the route starts, so the items do not depend on the flight being reached or
    // finished.
    if (UserProxy* user = User()) user->AddItems(StoreUtils::GetItemDataWithSkinFilter(rewards), false, "", 0);
    if (act.itemId == kPiggyItem) HidePiggyEntrance();
    // Home and its entrance are looked up inside the callback, because the form that is current at
    // the tap may not be the one the route leads to.
    RouterManger::Instance().Goto(RouterManger::GetPiggyBankURL(), [flights, act, closeAction] {
        UIHomeForm* home = UIHomeForm::Current();
        HomeEntrance* entrance = home ? home->GetHomeEntrance(kPiggyActivity) : nullptr;
        Node* centre = entrance ? entrance->Center.TryGet() : nullptr;
        // A found centre implies that home was found too, which is why home can be used below
        // without a test.
        if (centre && act.itemId == kPiggyItem) {
            // From the pig it stood beside, or, with the claim gone, from the middle of home.
            Node* from = act.obj.TryGet() ? act.obj.TryGet() : &home->GetNode();
            // Held as a Ref, since the entrance may be destroyed before the key lands.
            Ref<Node> target(*centre);
            // On landing the bank's centre reappears first; the route's close action follows 0.3
            // seconds later.
            EffectManager::Instance().ShowItemFlyToBtn(from, kPiggyItem, kPiggyActivity, [target, closeAction] {
                if (Node* c = target.TryGet()) c->SetActive(true);
                CoroutineHelper::Instance().DoActionDelay(kAfterFly, closeAction);
            });
            // The flight shows the cover's copy of the entrance as its target; the bank the key
            // opens stays empty until the key lands there.
            HidePiggyEntrance();
            // Leaving here keeps closeAction with the key's flight; falling through would hand it
            // to the effect below as well.
            return;
        }
        // Reached when the entrance is missing or the claim had no item 501; in the second case
        // the flight list is empty.
        EffectManager::Instance().ShowRewardEffects(flights, closeAction, nullptr, false, false);
    });
    PlayUISound(kClaimSound);
    VibrateManager::Instance().PlayOnce();
}

// ---- The welcome back --------------------------------------------------------------------------

void WelcomeBackItem::SetData(const ItemData& item) {
    // Kept because the claim button later reads id and count from the cell to build its flight.
    data = item;
    if (Node* icon = GetNode().Find("Icon"))
        if (Image* image = icon->GetComponent<Image>()) ItemIcons::Show(*image, item.id);
    if (Node* num = GetNode().Find("Num"))
        if (Label* label = num->GetComponent<Label>()) label->SetText(item.StyleNum());
}

WelcomeBackDialog::WelcomeBackDialog() {
    HandleClick("ClaimBtn", [this](Node*) { OnClick_ClaimBtn(); });
    // The day is already stamped: closing forfeits today's gift.
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
}

void WelcomeBackDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    isAnimation = false;
    // Without a Type the dialog takes 1, and just the value 2 selects the second reward string.
    const int type = m_Params && m_Params->HasKey("Type") ? m_Params->GetIntParams("Type") : 1;
    rewardStr = PlayerDataLinks::ConfigString(type == 2 ? WelcomeBackReward2 : WelcomeBackReward1);
    rewardList = StoreUtils::GetItems(rewardStr, false);
    Node* content = GetRef("Content");
    Node* prefab = GetRef("ItemPrefab");
    if (content) {
        // Three gifts are the turning point for both spacing and size: two get a spacing of 14 at
        // full scale, three get 6 at scale 0.91.
        if (HorizontalLayout* layout = content->GetComponent<HorizontalLayout>())
            layout->spacing = rewardList.size() < 3 ? kFewSpacing : kManySpacing;
        content->DestroyChildren(true);
    }
    itemList.clear();
    if (prefab) prefab->SetActive(false);
    for (const ItemData& item : rewardList) {
        if (!content || !prefab) break;
        Node& copy = Instantiate(*prefab, content);
        copy.SetActive(true);
        copy.SetLocalScale(Vec3(rewardList.size() > 2 ? kManyScale : 1.f));
        if (WelcomeBackItem* cell = copy.GetComponent<WelcomeBackItem>()) {
            cell->SetData(item);
            itemList.emplace_back(*cell);
        }
    }
    PlayToffee(*this, "Skel");
    if (CommonProxy* common = ProxyManager::common()) common->SetShowWelcomeBack();
    GLog::welcome_back(type);
}

void WelcomeBackDialog::OnClick_ClaimBtn() {
    if (isAnimation) return;
    isAnimation = true;
    std::vector<FlyObject> flies;
    for (const auto& ref : itemList)
        if (WelcomeBackItem* cell = ref.TryGet()) {
            Node* icon = cell->GetNode().Find("Icon");
            flies.push_back({cell->data.id, icon ? Ref<Node>(*icon) : Ref<Node>(), FlyParams::GetFlyNum(cell->data.id, cell->data.num)});
        }
    // Owed before anything flies, so a kill in flight pays it once at the next start.
    const GrantId grant = rewardList.empty() ? Grants::kNone : Grants::Owe(rewardList, "welcome_back");
    Ref<WelcomeBackDialog> self(*this);
    EffectManager::Instance().ShowRewardEffects(std::move(flies), [self, grant] {
        // Settled before the dialog is looked up, so the debt is closed even if the dialog has
        // been destroyed meanwhile.
        if (grant != Grants::kNone) Grants::Settle(grant);
        if (WelcomeBackDialog* dialog = self.TryGet()) {
            dialog->isAnimation = false;
            dialog->Close(true);
        }
    }, nullptr, true, false);
}

} // namespace brindle
