/*
 * Works out the coins in the cash box from the game clock and the saved claim stamp, and pays them
 * out on a claim. Reads go from the stamp through the duration to CashFor, so nothing has to be
 * counted up between calls. ClaimCash moves the stamp, owes the coins and settles the grant when
 * the flight ends, while UpdatePerSecond reports changes of the full state.
 */
#include "game/store/cash/CashBoxManager.h"

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityProxy.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"
#include "game/ui/EffectManager.h"

#include "engine/object/Ref.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <climits>

namespace brindle {

namespace {

int32_t GameNow() {
    return GameManager::HasInstance() ? GameManager::Instance().GetTimeStampOfSeconds() : TimeUtils::GetTimeStampOfSeconds();
}

constexpr int kFlyingCoins = 8;

// Without the activity proxy the stamp reads as 0, which makes the elapsed time the whole clock
// value. IsFull and ClaimCash therefore check for the proxy themselves.
int ClaimStamp() {
    const ActivityProxy* activity = ProxyManager::activity();
    return activity ? activity->Model().CashBoxClaimTS : 0;
}

} // namespace

int CashBoxManager::CashFor(int64_t duration) {
    if (duration > FULL_TIME - 1) return FULL_CASH;
    // Multiplies before dividing, in 64 bits, and drops the fraction: 179 s gives 0, 180 s gives 1
    // and 7199 s gives 39.
    return static_cast<int>(duration * FULL_CASH / FULL_TIME);
}

int CashBoxManager::GetCurDuration() const {
    const int64_t duration = static_cast<int64_t>(GameNow()) - ClaimStamp();
    // The duration is reported in 32 bits as the clock keeps it; the count uses the wide value.
    return static_cast<int>(std::clamp<int64_t>(duration, INT32_MIN, INT32_MAX));
}

int CashBoxManager::GetCurCashNum() const { return CashFor(static_cast<int64_t>(GameNow()) - ClaimStamp()); }

bool CashBoxManager::IsFull() const {
    if (TaskManager::Instance().CurrentSectionId() < kFullFromSection) return false;
    if (!ProxyManager::activity()) return false;
    return GetCurDuration() > FULL_TIME - 1;
}

void CashBoxManager::ClaimCash(Node* cashGo, std::function<void()> complete) {
    // The count has to be read before the stamp moves, because stamping brings it back to zero.
    const int count = GetCurCashNum();
    ActivityProxy* activity = ProxyManager::activity();
    // With nothing to pay the stamp stays as it is and `complete` is not called.
    if (!activity || count <= 0) return;
    // The stamp and the owe commit together: a kill during the flight pays the coins once.
    activity->SetCashBoxClaimTS(GameNow());
    const GrantId grant = Grants::Owe({ItemData(kOutfitCoins, count)}, "cashbox");
    std::vector<FlyObject> flights;
    // The icons are capped, not the payment: 40 coins fly as 8 icons, yet the grant holds all 40.
    flights.push_back({kOutfitCoins, cashGo ? Ref<Node>(*cashGo) : Ref<Node>(), std::min(count, kFlyingCoins)});
    EffectManager::Instance().ShowRewardEffects(std::move(flights), [grant, complete = std::move(complete)] {
        Grants::Settle(grant);
        if (complete) complete();
    });
}

void CashBoxManager::UpdatePerSecond() {
    const bool full = IsFull();
    // Notifies on a change alone. hasFull starts as false, so a box already full at the first call
    // is reported then.
    if (full == hasFull) return;
    hasFull = full;
    EventManager::Instance().NotifyEvent(Constant::Event::CashBoxesChanged);
}

} // namespace brindle
