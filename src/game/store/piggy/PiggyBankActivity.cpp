/*
 * Keeps the bank's state in two places: the gem count as an item of the user proxy, and gear,
 * round and fill time in a shared model behind the activity proxy. Initial builds the ladder of
 * gears from configuration, and filling and fullness both go through CurrentGear, so neither works
 * until that ladder exists. AddPiggyBank stamps the moment the bank fills, RemainTime counts down
 * from that stamp, and Update asks for the popup once the time is up. A purchase or LostIt then
 * empties the bank.
 */
#include "game/store/piggy/PiggyBankActivity.h"

#include "game/core/EventManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/LiveopsConfig.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

namespace {

// Null until the proxy is registered, so callers test the result before use.
ActivityProxy* Proxy() { return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr; }
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

void SetContent(int gems) {
    if (UserProxy* user = User()) user->SetItemCount(PiggyBankActivity::kBankItem, gems);
}

void BarsChanged() { EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {}); }

} // namespace

// The result shares its object with the proxy's record. The methods below edit it in place and
// then hand it back through Save.
std::shared_ptr<PiggyBankModel> PiggyBankActivity::PiggyModel() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().Piggy : nullptr;
}

void PiggyBankActivity::Save(std::shared_ptr<PiggyBankModel> model) const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetPiggyModel(std::move(model));
}

bool PiggyBankActivity::IsEnabled() const {
    const auto model = PiggyModel();
    return model && model->Enabled;
}

int PiggyBankActivity::Content() {
    const UserProxy* user = User();
    return user ? user->ItemCount(kBankItem) : 0;
}

// The pointer refers into m_gears, which Initial resets and rebuilds, so fetch it again for each
// use instead of keeping it.
const PiggyBankActivity::PiggyGear* PiggyBankActivity::CurrentGear() const {
    const auto model = PiggyModel();
    if (!model || !model->Enabled || !m_gears) return nullptr;
    if (model->Lv < 0 || model->Lv >= static_cast<int>(m_gears->size())) return nullptr;
    return &(*m_gears)[static_cast<std::size_t>(model->Lv)];
}

bool PiggyBankActivity::Full() const {
    const PiggyGear* gear = CurrentGear();
    return gear && Content() >= gear->fullValue;
}

// With a fill stamp of 1000 and a duration of 600, the result is 400 at time 1200 and 0 at 1600.
// It goes negative after that, which is why the last chance is tested as less than 1.
int PiggyBankActivity::RemainTime() const {
    const auto model = PiggyModel();
    const int fullAt = model ? model->FullActiveTime : 0;
    return fullAt + m_fullStateDuration - PlayerDataLinks::GameTimeSeconds();
}

bool PiggyBankActivity::IsLaseChance() const { return IsEnabled() && ActivityInfo && Full() && RemainTime() < 1; }

void PiggyBankActivity::Initial() {
    m_gears.reset();
    m_fullStateDuration = 0;
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    const std::vector<int> values = ConfigInts(kFullGemsKey);
    const std::vector<int> ids = ActivityInfo ? DRExcelExtend::GetIAPProductID(*ActivityInfo) : std::vector<int>{};
    if (!ActivityInfo) return;
    if (values.empty() || ids.size() != values.size() * IAP_COUNT) {
        // The bank then has no gear: it never fills and its screens close themselves.
        Log::Error("GlobalConfig {}: {} gear values for {} products of activity row {} (two a gear); the piggy bank is off",
                   kFullGemsKey, values.size(), ids.size(), kActivityRow);
        return;
    }
    std::vector<PiggyGear> gears;
    gears.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        PiggyGear gear;
        gear.fullValue = values[k];
        for (std::size_t i = 0; i < IAP_COUNT; ++i) {
            // Product ids lie flat in gear order: with two a gear, gear 1 takes ids 2 and 3. The
            // size check above keeps this index in range.
            const int goods = ids[k * IAP_COUNT + i];
            auto row = StoreUtils::GetItemIAP(goods);
            if (!row) Log::Error("ItemIAP: no product row {} for gear {} of the piggy bank (activity row {})", goods + StoreUtils::kIapRowOffset, k, kActivityRow);
            gear.iaps.push_back(std::move(row));
        }
        gears.push_back(std::move(gear));
    }
    // The desktop build is no iPhone: gear 0 keeps both its products after a completed ladder.
    m_gears = std::move(gears);
    m_fullStateDuration = ActivityInfo->Duration();
    // Comes last because it may start the bank at once, which needs the activity row and should
    // find the gears in place.
    CheckActivity();
}

void PiggyBankActivity::CheckActivity() {
    if (!ActivityInfo || !ActivityInfo->Enable() || IsEnabled()) return;
    // The comparison is strict: with an unlock value of 5, the bank starts when the current
    // section is 6.
    if (TaskManager::Instance().CurrentSectionId() > ActivityInfo->Unlock2ByChange()) Activate();
}

void PiggyBankActivity::CheckActivityOnClaimReward() {
    if (!ActivityInfo || !ActivityInfo->Enable() || IsEnabled()) return;
    Activate();
}

// A fresh model replaces any earlier record, so gear, round and fill time start from their
// defaults.
void PiggyBankActivity::Activate() {
    auto model = std::make_shared<PiggyBankModel>();
    model->Enabled = true;
    SetContent(0);
    Save(model);
    BarsChanged();
    if (ActivityInfo) GLog::activity_piggybank(ActivityInfo->Id(), ActivityInfo->Name(), "start");
}

void PiggyBankActivity::Close() {
    const auto model = PiggyModel();
    if (!model) return;
    model->Enabled = false;
    if (ActivityInfo) GLog::activity_piggybank(ActivityInfo->Id(), ActivityInfo->Name(), "closed");
    Save(model);
    BarsChanged();
}

void PiggyBankActivity::AddPiggyBank(int count, bool) {
    const PiggyGear* gear = CurrentGear();
    if (!gear) return;
    // Full reads the live content, so it must be asked before SetContent. With a full value of
    // 300, content 290 and 25 gems added, the bank stops at 300 and the fill time is stamped. Gems
    // added later find wasFull true and do not restart the countdown.
    const bool wasFull = Full();
    const int content = std::clamp(Content() + count, 0, gear->fullValue);
    SetContent(content);
    if (!wasFull && content >= gear->fullValue) {
        const auto model = PiggyModel();
        model->FullActiveTime = PlayerDataLinks::GameTimeSeconds();
        Save(model);
    }
}

void PiggyBankActivity::Update() {
    if (!IsEnabled() || !Full() || RemainTime() >= 1) return;
    CommonProxy* common = ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr;
    // The HasNewFunction test keeps repeated updates from adding the popup again while it is still
    // registered.
    if (common && !common->HasNewFunction(PopUpDialogType::PiggyBank)) common->AddNewFunction(PopUpDialogType::PiggyBank, false);
}

void PiggyBankActivity::OnNotifyPurchase(const std::string&) {
    if (!ActivityInfo || !ActivityInfo->Enable() || !IsEnabled()) return;
    const auto model = PiggyModel();
    const int gears = m_gears ? static_cast<int>(m_gears->size()) : 0;
    // With three gears, Lv goes 0, 1, 2 and then back to 0 with Round raised by one.
    if (model->Lv + 1 < gears) {
        ++model->Lv;
    } else {
        model->Lv = 0;
        ++model->Round;
        model->FullActiveTime = 0;
    }
    SetContent(0);
    Save(model);
}

// Unlike Close, this leaves Enabled as it is, so the bank can fill again from gear 0. The timeout
// event goes out after the save, so an open bank dialog redraws from the new state.
void PiggyBankActivity::LostIt() {
    const auto model = PiggyModel();
    if (!model) return;
    SetContent(0);
    model->Lv = 0;
    Save(model);
    BarsChanged();
    EventManager::Instance().NotifyEvent(Constant::Event::PiggyBankTimeout, {});
}

} // namespace brindle
