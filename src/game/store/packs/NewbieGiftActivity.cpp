/*
 * Keeps the state of the newbie gift and moves it from offer to purchase, daily claims and
 * closing. The state lives in one record fetched from the activity proxy, and methods that change
 * it edit that record and then hand it back through Save. CheckActivity starts the gift,
 * OnNotifyPurchase turns the offer into a claim period, ClaimReward pays out days, and Close ends
 * the gift and starts the offers that follow it. Times are game-time seconds counted from the
 * record's ActiveTime, so moving that value moves both the end and the day reached.
 */
#include "game/store/packs/NewbieGiftActivity.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityModel.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"

#include "game/tables/rows/DRItemIAP.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
// Null while the proxy is not registered; NewbieModel then answers no record and Save does
// nothing, so callers need just their own null check.
ActivityProxy* Proxy() { return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr; }
int Now() { return PlayerDataLinks::GameTimeSeconds(); }
} // namespace

std::shared_ptr<NewbieModel> NewbieGiftActivity::NewbieModel() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().Newbie : nullptr;
}

// The struct keyword is needed because, inside the class, the plain name NewbieModel finds the
// member function instead of the record type.
void NewbieGiftActivity::Save(std::shared_ptr<struct NewbieModel> model) const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetNewbieModel(std::move(model));
}

void NewbieGiftActivity::Initial() {
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    m_ItemIAPs.clear();
    if (ActivityInfo) {
        for (int id : DRExcelExtend::GetIAPProductID(*ActivityInfo)) {
            auto product = StoreUtils::GetItemIAP(id);
            if (!product) Log::Error("==> newbie gift: activity row {} names product {} that the product table lacks", kActivityRow, id);
            // A missing product is still pushed, as null, because the position in this list is the
            // day number; skipping it would shift later days onto the wrong bundle.
            m_ItemIAPs.push_back(std::move(product));
        }
        NewbieDuration = ActivityInfo->Duration();
    }
    NonePurchasedDuration = kDaySeconds;
    // Runs before CheckActivity on purpose: a gift already running at load counts as having shown
    // its guide, while one started by the call below keeps its flag as it was.
    if (auto record = NewbieModel(); record && record->Enable && !record->Popup) {
        record->Popup = true;
        Save(record);
    }
    CheckActivity();
}

bool NewbieGiftActivity::IsEnabled() const {
    const auto record = NewbieModel();
    return ActivityInfo && ActivityInfo->Enable() && record && record->Enable;
}

bool NewbieGiftActivity::HasPurchase() const {
    const auto record = NewbieModel();
    // IsEnabled comes first since it is false without a record, which is what makes reading
    // record->Purchase valid.
    return IsEnabled() && record->Purchase;
}

int NewbieGiftActivity::RemainTime() const {
    const auto record = NewbieModel();
    // A gift never activated has no run to count down.
    if (!record || record->ActiveTime < 1) return kNoEnd;
    return EndTime() - Now();
}

int NewbieGiftActivity::EndTime() const {
    const auto record = NewbieModel();
    if (!record) return -1;
    // The purchase flag picks the length, the start stays the same. An unbought gift activated at
    // 1000 ends at 1000 + 86400 = 87400.
    return record->ActiveTime + (record->Purchase ? NewbieDuration : NonePurchasedDuration);
}

bool NewbieGiftActivity::IsLaseChance() const {
    const auto record = NewbieModel();
    // The result of RemainTime may be zero or negative once the day is over, hence the test
    // against 1.
    return IsEnabled() && !record->Purchase && record->ActiveTime > 0 && RemainTime() < 1;
}

void NewbieGiftActivity::CheckActivity() {
    const auto record = NewbieModel();
    if (!ActivityInfo || !ActivityInfo->Enable() || !record) return;
    // The section must be passed, not just reached: with a row value of 3 the gift starts in
    // section 4.
    if (ActivityInfo->Unlock2ByChange() >= TaskManager::Instance().CurrentSectionId()) return;
    // ActiveTime outlives Close, so a gift that has run once is not offered again.
    if (record->ActiveTime >= 1 || record->Enable) return;
    Activate();
}

void NewbieGiftActivity::Activate() {
    auto record = NewbieModel();
    if (!record) return;
    record->Enable = true;
    record->ActiveTime = Now();
    Save(record);
    PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
}

// Clears Enable but leaves ActiveTime, Purchase and the claims for later readers. The recommended
// pack is started here just for an unbought gift, as OnNotifyPurchase has already started it for a
// bought one.
void NewbieGiftActivity::Close() {
    auto record = NewbieModel();
    if (!record) return;
    record->Enable = false;
    Save(record);
    if (UserLayerActivity* ladder = ActivityManager::UserLayer()) ladder->Activate();
    if (RecommendPackActivity* pack = ActivityManager::IAPPack(); pack && !record->Purchase && !pack->IsEnabled()) pack->Activate();
    PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
}

void NewbieGiftActivity::Update() {
    const auto record = NewbieModel();
    // An unbought gift is left alone when its day runs out, which is what keeps it in the last
    // chance.
    if (record && record->Enable && record->Purchase && record->ActiveTime > 0 && RemainTime() < 1) Close();
}

void NewbieGiftActivity::OnNotifyPurchase(const std::string&) {
    auto record = NewbieModel();
    if (!record) return;
    // Bought in the last chance: the period is moved back so that it ends a day from now.
    if (RemainTime() < 1) record->ActiveTime = Now() + NonePurchasedDuration - NewbieDuration;
    // Set after the RemainTime test above, because this flag changes which duration RemainTime
    // uses. With a period of 259200 seconds, a last-chance purchase puts ActiveTime at now -
    // 172800, so Days answers 2 and all three days can be claimed at once.
    record->Purchase = true;
    Save(record);
    if (RecommendPackActivity* pack = ActivityManager::IAPPack()) pack->ActivateWithRLv(1);
}

bool NewbieGiftActivity::CheckEndActivity() {
    const auto record = NewbieModel();
    if (!record || !record->Purchase) return false;
    // all_of is true for an empty list, so the size test below is what stops a gift with no claims
    // from counting as finished.
    return std::all_of(record->Claimed.begin(), record->Claimed.end(), [](bool claimed) { return claimed; }) &&
           record->Claimed.size() >= static_cast<size_t>(kDays);
}

int NewbieGiftActivity::Days() const {
    const auto record = NewbieModel();
    if (!record || record->ActiveTime < 1) return 0;
    // 90000 seconds after activation gives 90000 / 86400 = 1, the second day. The clamp holds a
    // clock set before activation at 0 and a long absence at 2.
    return std::clamp((Now() - record->ActiveTime) / kDaySeconds, 0, kDays - 1);
}

bool NewbieGiftActivity::HasReward() const {
    const auto record = NewbieModel();
    if (!record) return false;
    const int today = Days();
    for (int day = 0; day <= today && day < static_cast<int>(record->Claimed.size()); ++day)
        if (!record->Claimed[static_cast<size_t>(day)]) return true;
    return false;
}

bool NewbieGiftActivity::CanClaimDay(int day) const {
    const auto record = NewbieModel();
    if (!record || !record->Purchase || day < 0 || day >= kDays || day > Days()) return false;
    // A day beyond the end of Claimed has no entry yet and counts as unclaimed.
    return day >= static_cast<int>(record->Claimed.size()) || !record->Claimed[static_cast<size_t>(day)];
}

bool NewbieGiftActivity::Popup() const {
    const auto record = NewbieModel();
    return record && record->Popup;
}

void NewbieGiftActivity::SetPopup(bool shown) {
    auto record = NewbieModel();
    if (!record) return;
    record->Popup = shown;
    Save(record);
}

void NewbieGiftActivity::AddPopupNum() {
    auto record = NewbieModel();
    if (!record) return;
    ++record->PopupNum;
    Save(record);
}

GrantId NewbieGiftActivity::ClaimReward(int day) {
    auto record = NewbieModel();
    // A second tap on the same day stops here, since the first one has already set its Claimed
    // entry.
    if (!record || !CanClaimDay(day)) return Grants::kNone;
    if (record->Claimed.size() < static_cast<size_t>(kDays)) record->Claimed.resize(kDays, false);
    record->Claimed[static_cast<size_t>(day)] = true;
    Save(record);
    const auto& product = static_cast<size_t>(day) < m_ItemIAPs.size() ? m_ItemIAPs[static_cast<size_t>(day)] : nullptr;
    const auto& sold = m_ItemIAPs.empty() ? nullptr : m_ItemIAPs.front();
    GrantRecord owed;
    if (product) owed.items = StoreUtils::GetItems(product->Rewards());
    // A bought day: its gems are a purchase and never fill the piggy bank.
    owed.purchase = true;
    owed.source = std::string(kClaimSource);
    // The price reported is that of the product sold, entry 0, whichever day is being claimed.
    owed.sourceNum = sold ? RoundHalfEven(sold->PrizeValue()) : 0;
    const GrantId grant = Grants::Owe(std::move(owed));
    // Checked after the owe is recorded, so the last day's rewards are booked before Close ends
    // the gift. Close activates the ladder, which is then asked to check itself.
    if (CheckEndActivity()) {
        Close();
        if (UserLayerActivity* ladder = ActivityManager::UserLayer()) ladder->CheckActivity();
    }
    return grant;
}

} // namespace brindle
