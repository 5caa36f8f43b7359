/*
 * Sells energy through cells, each tied to one DRMergeEnergy row by its type: unlimited time for
 * money, energy for gems, or energy for an advert. OnInit binds the cells, OnOpen fetches the
 * currency bar and then refreshes them, and a gem or advert tap leads from OnClickButton to
 * GetReward, which records the energy as owed before the flight starts and settles it on landing.
 * canClick guards a cell against a second tap, and noClose holds the close button while a reward
 * is under way. The purchase path skips GetReward and adds its time straight from the store
 * callback.
 */
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/energy/MergeEnergyDialog.h"

#include "game/core/CoroutineHelper.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/merge/EnergyManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/ItemData.h"
#include "game/tables/ItemType.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRMergeEnergy.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
// OnInit uses the number as the DRMergeEnergy row id, so changing one here points the cell at
// another row.
constexpr EnumName kTypeNames[] = {{"Ad", 1}, {"Diamond", 2}, {"Iap", 3}};
// A single bit of WeakGuideStatus: a status of 5 has it clear, so 5 & 8 is 0 and the gift is still
// open; 5 | 8 stores 13 and ends it.
constexpr int kGuideNotEnoughEnergy = 8;   // WeakGuideMask.GuideNotEnoughtEnergy
constexpr int kEnergyGuideStep = 10;      // the energy guide's "CommonStep"
constexpr std::string_view kAdPlacement = "gm_rv_get_energy";
constexpr std::string_view kNoGemsKey = "159";
constexpr std::string_view kFreeKey = "28";
constexpr std::string_view kMinutesKey = "12812";
constexpr float kCloseAfterReward = 0.5f;
constexpr int kIapGoodsOffset = 1000;
constexpr int kDefaultMaxCost = 50;

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
// These names key the day's count in CommonProxy: OnRefreshUI reads under the name that GetReward
// writes, so both must keep using this function for the price to follow the purchases. The views
// point at literals and outlive the call.
std::string_view EnergyTypeName(MergeEnergyType type) {
    switch (type) {
        case MergeEnergyType::Ad: return "Ad";
        case MergeEnergyType::Diamond: return "Diamond";
        case MergeEnergyType::Iap: return "Iap";
    }
    return "";
}
} // namespace

void MergeEnergyCell::Describe(FieldList<MergeEnergyCell>& f) {
    f.Add("rewardImage", &MergeEnergyCell::rewardImage)
        .Add("diamondIcon", &MergeEnergyCell::diamondIcon)
        .Add("m_RewardText", &MergeEnergyCell::m_RewardText)
        .Add("m_Count", &MergeEnergyCell::m_Count)
        .Add("button", &MergeEnergyCell::button)
        .Add("mergeEnergyType", &MergeEnergyCell::mergeEnergyType, kTypeNames);
}
BRINDLE_REGISTER_COMPONENT(MergeEnergyCell, "MergeEnergyCell");
BRINDLE_REGISTER_COMPONENT(MergeEnergyDialog, "MergeEnergyDialog", [](FieldList<MergeEnergyDialog>&) {});

// ---- Cells -------------------------------------------------------------------------------------

int MergeEnergyCell::PriceOf(int baseCost, int boughtToday, int cap) {
    // The doubling is capped before it is turned into a whole number, so no day overflows it.
    const double price = static_cast<double>(baseCost) * std::pow(2.0, std::max(0, boughtToday));
    // With a base of 10 and a cap of 50, the day's purchases cost 10, 20, 40, then 80 cut to 50. A
    // negative cap becomes 0, which keeps the clamp's upper bound from dropping below its lower
    // one.
    return static_cast<int>(std::clamp(price, 0.0, static_cast<double>(std::max(0, cap))));
}

void MergeEnergyCell::OnStart() {
    if (Button* b = button.TryGet()) b->onClick.Add(*this, [this] { OnClickButton(); });
}

// The cell shares ownership of the row but reaches the dialog through a Ref, so each use has to
// allow for a dialog that is gone. A null row is accepted; OnRefreshUI then turns the cell off.
void MergeEnergyCell::OnInitMergeEnergyCell(std::shared_ptr<const DRMergeEnergy> row, MergeEnergyDialog& dialog) {
    dRMergeEnergy = std::move(row);
    mergeEnergyDialog = Ref<MergeEnergyDialog>(dialog);
}

// Besides the labels, this leaves in rewardCount, DiamondCost and canClick what a later tap will
// use, so it must run before the first tap.
void MergeEnergyCell::OnRefreshUI() {
    canClick = true;
    const DRMergeEnergy* row = dRMergeEnergy.get();
    if (!row) {
        canClick = false;
        return;
    }
    rewardCount = row->RewardCount();
    Label* reward = m_RewardText.TryGet();
    Label* count = m_Count.TryGet();
    switch (mergeEnergyType) {
        // FreeCount holds a store goods id for this type, whereas the Diamond case reads it as the
        // base gem price.
        case MergeEnergyType::Iap: {
            if (reward) reward->SetText(Format(Text(kMinutesKey), rewardCount));
            // The product's own price, not a fixed one.
            const auto product = StoreUtils::GetItemIAP(row->FreeCount());
            if (count) count->SetText(product ? DRExcelExtend::GetPrize(*product) : std::string());
            canClick = product != nullptr;
            break;
        }
        case MergeEnergyType::Diamond: {
            if (reward) reward->SetText(Format("+{0}", rewardCount));
            if (MergeEnergyDialog::NeedGuide()) {
                DiamondCost = 0;
                if (count) count->SetText(Text(kFreeKey));
            } else {
                const CommonProxy* common = ProxyManager::common();
                const int bought = common ? common->OnGetMergeEnergy(EnergyTypeName(mergeEnergyType)) : 0;
                const int cap = GameFramework::Instance().Config().GetInt("MergeGame.EnergeMaxCostGems", kDefaultMaxCost);
                DiamondCost = PriceOf(row->FreeCount(), bought, cap);
                if (count) count->SetText(Format("{0}", DiamondCost));
            }
            break;
        }
        case MergeEnergyType::Ad: {
            if (reward) reward->SetText(Format("+{0}", rewardCount));
            const ADStrategyActivity* ads = ActivityManager::ADStrategy();
            canClick = ads && ads->HasADStrategy(ADStrategyType::ADEnergy);
            // The active state is set both ways, so a cell hidden for want of an advert strategy
            // comes back on a later refresh.
            GetNode().SetActive(canClick);
            if (count) count->SetText(Text(kFreeKey));
            break;
        }
    }
}

void MergeEnergyCell::OnClickButton() {
    if (!canClick) return;
    MergeEnergyDialog* dialog = mergeEnergyDialog.TryGet();
    // Read before the guide bit is set further down, since NeedGuide answers false from then on.
    const bool guided = MergeEnergyDialog::NeedGuide();
    switch (mergeEnergyType) {
        case MergeEnergyType::Iap: {
            const auto product = dRMergeEnergy ? StoreUtils::GetItemIAP(dRMergeEnergy->FreeCount()) : nullptr;
            if (!product) return;
            canClick = false;
            // Minutes become seconds here, 30 giving 1800, and the callback captures only that
            // number, so the bought time is added even if the cell no longer exists.
            const int seconds = rewardCount * 60;
            LumoIAPManager::Instance().BuyProductID(product, IAPSourceType::dialog,
                                                    [seconds](const std::string&) { EnergyManager::Instance().AddEnergyUnlimitedTime(seconds); },
                                                    {}, 0, true);
            break;
        }
        case MergeEnergyType::Diamond: {
            UserProxy* user = ProxyManager::userProxy();
            if (!user) return;
            // DiamondCost is the figure the last OnRefreshUI worked out. A zero price skips
            // CostItem altogether; a refused payment returns before canClick and noClose change,
            // so the player can try again.
            if (DiamondCost > 0 && !user->CostItem(static_cast<int>(ItemType::diamond), DiamondCost, false, "iap", 0)) {
                UIManager::Toast(Text(kNoGemsKey));
                RouterManger::Instance().Goto("dlg/store/diamond_only");
                return;
            }
            UserProxy::consume_id = 1;
            canClick = false;
            if (dialog) dialog->noClose = true;
            // The guided gift's mark goes into the commit that owes its energy, so it is given once.
            if (guided) {
                user->SetWeakGuideStatus(user->WeakGuideStatus() | kGuideNotEnoughEnergy);
                GLog::gm_user_guide_event("guide_energy");
            }
            if (DiamondCost < 1) {
                GetReward(guided);
            } else {
                Ref<MergeEnergyCell> self(*this);
                Node* target = diamondIcon ? &diamondIcon->GetNode() : &GetNode();
                // The price is taken now; the energy is owed in the same commit and the landing pays it.
                GetReward(guided);
                EffectManager::Instance().ShowConsumeFly(static_cast<int>(ItemType::diamond), dialog ? dialog->casualCurrencyGroup() : nullptr,
                                                         target, [] {}, 60.f);
                (void)self;
            }
            break;
        }
        case MergeEnergyType::Ad: {
            canClick = false;
            if (dialog) dialog->noClose = true;
            Ref<MergeEnergyCell> self(*this);
            // Undoes the two locks just taken, for the advert callbacks that grant no reward.
            // Without it the cell would stay dead and the close button would go on being ignored.
            auto giveBack = [self] {
                MergeEnergyCell* cell = self.TryGet();
                if (!cell) return;
                cell->canClick = true;
                if (MergeEnergyDialog* d = cell->mergeEnergyDialog.TryGet()) d->noClose = false;
            };
            LumoAdManager::Instance().showRewardedAD(
                std::string(kAdPlacement), {}, {}, [giveBack](const std::string&, const std::optional<AdInfo>&) { giveBack(); },
                [self](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
                    if (MergeEnergyCell* cell = self.TryGet()) cell->GetReward(false);
                },
                [giveBack](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) { giveBack(); });
            break;
        }
    }
}

// isnoAdd marks the guided gift: it leaves the day's count alone, so the gift does not push up the
// next gem price.
void MergeEnergyCell::GetReward(bool isnoAdd) {
    const int energy = static_cast<int>(ItemType::energy);
    CommonProxy* common = ProxyManager::common();
    // The day's count (and the advert's) and the energy owed land in one commit with the price.
    if (!isnoAdd && common) {
        common->OnAddMergeEnergy(EnergyTypeName(mergeEnergyType), 1);
        if (mergeEnergyType == MergeEnergyType::Ad) common->OnAdCount("ADEnergy", 1);
    }
    const GrantId grant = Grants::Owe({ItemData(energy, rewardCount)}, isnoAdd ? "free" : "gems", false, "merge");
    Ref<MergeEnergyCell> self(*this);
    auto land = [self, grant] {
        // Settling comes before the cell lookup, because the energy is already owed and must not
        // depend on the cell still being there.
        Grants::Settle(grant);
        MergeEnergyCell* cell = self.TryGet();
        if (!cell) return;
        cell->canClick = true;
        Ref<MergeEnergyDialog> dialog = cell->mergeEnergyDialog;
        // Half a second after landing, noClose is released and the dialog closes itself; the Ref
        // is captured by copy, so a dialog gone meanwhile is skipped.
        CoroutineHelper::Instance().DoActionDelay(kCloseAfterReward, [dialog] {
            if (MergeEnergyDialog* d = dialog.TryGet()) {
                d->noClose = false;
                d->Close();
            }
        });
    };
    MergeEnergyDialog* dialog = mergeEnergyDialog.TryGet();
    Node* from = rewardImage ? &rewardImage->GetNode() : &GetNode();
    // With no dialog there is no currency bar to fly to, so the grant is settled at once.
    if (!dialog) {
        land();
        return;
    }
    EffectManager::Instance().ShowRewardEffects({RewardFly(rewardCount, Ref<Node>(*from))}, land, dialog->casualCurrencyGroup(), false, false);
}

FlyObject MergeEnergyCell::RewardFly(int energy, Ref<Node> from) {
    const int item = static_cast<int>(ItemType::energy);
    return FlyObject{item, std::move(from), FlyParams::GetFlyNum(item, energy)};
}

// ---- The dialog ------------------------------------------------------------------------------

MergeEnergyDialog::MergeEnergyDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
}

// Due only while the user profile exists, the guide bit is clear and the energy is below 1.
// OnRefreshUI, OnClickButton and OnOpen all ask this, so the free price and the tutorial step
// follow the same condition.
bool MergeEnergyDialog::NeedGuide() {
    const UserProxy* user = ProxyManager::userProxy();
    return user && (user->WeakGuideStatus() & kGuideNotEnoughEnergy) == 0 && EnergyManager::Instance().GetEnergyCount() < 1;
}

CasualCurrencyGroup* MergeEnergyDialog::casualCurrencyGroup() const { return m_CasualCurrency.TryGet(); }

void MergeEnergyDialog::OnInit(const UserData& userData) {
    BaseDialogUpdatePerSec::OnInit(userData);
    std::vector<MergeEnergyCell*> cells;
    GetNode().GetComponentsInChildren<MergeEnergyCell>(cells, true);
    for (MergeEnergyCell* cell : cells) {
        cell->OnInitMergeEnergyCell(DataTables::Main().GetDataRow<DRMergeEnergy>(static_cast<int>(cell->mergeEnergyType)), *this);
        mergeEnergyCells.emplace_back(*cell);
    }
}

void MergeEnergyDialog::OnOpen(const UserData& userData) {
    BaseDialogUpdatePerSec::OnOpen(userData);
    // A reopened dialog must not inherit a lock left from the last reward.
    noClose = false;
    if (PoolManager* pools = PoolManager::Check())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBarAsset)) {
            Node* parent = GetRef("Currency");
            bar->InitialCurrency(parent ? parent : &GetNode(), std::vector<ItemType>{ItemType::energy, ItemType::diamond}, true);
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
        }
    playCB = m_Params && m_Params->HasKey("PlayCB") ? m_Params->GetDelegage("PlayCB") : GuiParamsDelegate{};
    if (NeedGuide()) TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_CommonStep, kEnergyGuideStep);
    RefreshUI();
    GLog::popup_show("feature_show", "energy");
}

// The bar goes back to the pool and the Ref is emptied, so casualCurrencyGroup() returns null
// after closing and a late effect is not handed a pooled bar.
void MergeEnergyDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
    BaseDialogUpdatePerSec::OnClose(isShutdown, userData);
}

void MergeEnergyDialog::RefreshUI() {
    for (auto& ref : mergeEnergyCells)
        if (MergeEnergyCell* cell = ref.TryGet()) cell->OnRefreshUI();
}

// playCB is emptied before the call, so the caller is told at most once per open however often
// this runs.
void MergeEnergyDialog::CallPlay(bool played) {
    GuiParamsDelegate play = std::move(playCB);
    playCB = {};
    if (play) play({played});
}

void MergeEnergyDialog::OnClick_CloseBtn() {
    if (noClose) return;
    CallPlay(false);
    Close();
}

} // namespace brindle
