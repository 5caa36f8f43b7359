/*
 * Spends the player's energy, refills it with time and waives its cost during unlimited periods.
 * The amount and the refill window live in the user proxy and its model, in seconds of game time.
 * CheckEnergyRefill has to be called repeatedly, because it opens the window and credits the
 * earned units, while the other refill methods only compute from what is stored. Without a user,
 * queries give zero, empty or default values and no energy changes.
 */
#include "game/merge/EnergyManager.h"

#include "game/core/TimeUtils.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr int kTaskCostEnergy = 23;
constexpr std::string_view kMinutesSeconds = "{0}:{1}";
constexpr int kEnergy = static_cast<int>(ItemType::energy);

UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
} // namespace

EnergyManager::EnergyManager()
    : MaxEnergy(PlayerDataLinks::ConfigInt("Game.Max.Energy", kDefaultMax)),
      MaxEnergyForVip(PlayerDataLinks::ConfigInt("Game.Max.Energy.Vip", kDefaultVipMax)) {}

int EnergyManager::Now() { return PlayerDataLinks::GameTimeSeconds(); }

int EnergyManager::GetMaxEnergy() {
    const UserProxy* user = User();
    if (!user) return kDefaultMax;
    const EnergyManager& self = Instance();
    return user->Model().isVip ? self.MaxEnergyForVip : self.MaxEnergy;
}

int EnergyManager::GetEnergyCount() const {
    const UserProxy* user = User();
    return user ? user->EnergyCount() : 0;
}

bool EnergyManager::HasEnergy() const { return GetEnergyCount() >= 1 || HasEnergyUnlimitedTime(); }

bool EnergyManager::CanUseEnergy(int use) const {
    if (HasEnergyUnlimitedTime()) return true;
    const UserProxy* user = User();
    return user && user->EnoughItem(ItemType::energy, use);
}

// During unlimited time this succeeds with no cost and no task report. Otherwise the task is
// reported only once CostItem has succeeded.
bool EnergyManager::UseEnergy(int use) {
    if (HasEnergyUnlimitedTime()) return true;
    ++totalUseEnergy;
    UserProxy* user = User();
    if (!user || !user->CostItem(kEnergy, use, false, {}, 0)) return false;
    PlayerDataLinks::DoTask(kTaskCostEnergy, use);
    return true;
}

void EnergyManager::AddEnergy(int count, std::string_view energy_source, int source_num) {
    UserProxy* user = User();
    if (!user) return;
    user->AddItem(kEnergy, count, true, energy_source, source_num, false);
    // Reaching the limit closes the refill; an end of now makes the remaining time read 0.
    if (GetEnergyCount() < GetMaxEnergy()) return;
    user->Model().EnergyRefillEndTS = Now();
    user->Model().EnergyRefilling = false;
}

void EnergyManager::SetMaxEnergy() {
    UserProxy* user = User();
    if (!user) return;
    user->SetEnergy(GetMaxEnergy(), true);
    user->Model().EnergyRefillEndTS = Now();
    user->Model().EnergyRefilling = false;
}

// Takes one step per call. With a limit of 30 and 27 owned, the first call opens a window of three
// intervals; a call 2.5 intervals later credits 2 and moves the start on by two, so the half
// interval still counts.
void EnergyManager::CheckEnergyRefill() {
    UserProxy* user = User();
    if (!user) return;
    UserModel& model = user->Model();
    const int now = Now();
    const int max = GetMaxEnergy();
    const int deficit = max - GetEnergyCount();
    if (deficit <= 0) {
        model.EnergyRefilling = false;
        return;
    }
    const int total = GetEnergyRefillTotalCount();
    const int earned = GetEnergyRefillCount();
    if (!model.EnergyRefilling) {
        model.EnergyRefillStartTS = now;
        model.EnergyRefillEndTS = now + deficit * REFILL_TIME;
        model.EnergyRefilling = true;
        return;
    }
    // Spending during a refill leads here: with 28 owned and two intervals in the window, a drop
    // to 26 stretches it to four.
    if (GetEnergyCount() + total < max) {
        // The window is too short now; its start stays, so progress toward the next unit is kept.
        model.EnergyRefillEndTS = model.EnergyRefillStartTS + deficit * REFILL_TIME;
        return;
    }
    if (earned >= 1) {
        model.EnergyRefillStartTS += earned * REFILL_TIME;
        user->AddItem(kEnergy, earned, true, {}, 0, false);
        return;
    }
    // Nothing is earned yet at this point; a window that has run out all the same, being shorter
    // than one interval, fills the energy up.
    if (GetEnergyRefillRemainTime() > 0) return;
    model.EnergyRefilling = false;
    user->SetEnergy(max, true);
}

bool EnergyManager::IsEnergyRefilling() const {
    const UserProxy* user = User();
    return user && user->Model().EnergyRefilling;
}

int EnergyManager::GetEnergyRefillCount() const {
    const UserProxy* user = User();
    if (!user || !user->Model().EnergyRefilling) return 0;
    const int earned = (Now() - user->Model().EnergyRefillStartTS) / REFILL_TIME;
    // Five intervals passed with three units missing give 3, and a clock behind the start gives 0.
    return std::clamp(earned, 0, std::max(0, GetMaxEnergy() - GetEnergyCount()));
}

int EnergyManager::GetEnergyRefillTotalCount() const {
    const UserProxy* user = User();
    if (!user || !user->Model().EnergyRefilling) return 0;
    const int window = user->Model().EnergyRefillEndTS - user->Model().EnergyRefillStartTS;
    // Rounds up, so a window one second over an interval counts as 2. A window of zero or less
    // gives no positive count, which makes CheckEnergyRefill set its end anew.
    return window > 0 ? (window + REFILL_TIME - 1) / REFILL_TIME : window / REFILL_TIME;
}

// Seconds until the energy is full, not until the next unit; an end of 0 counts as none set.
int EnergyManager::GetEnergyRefillRemainTime() const {
    const UserProxy* user = User();
    if (!user) return 0;
    const int end = user->Model().EnergyRefillEndTS;
    const int now = Now();
    return end != 0 && now < end ? end - now : 0;
}

std::string EnergyManager::GetEnergyTime() const {
    if (GetEnergyCount() >= GetMaxEnergy()) return {};
    // CheckEnergyRefill keeps the window at whole intervals, so the remainder is the time to the
    // next unit: 2.5 intervals left show half of one.
    const int next = GetEnergyRefillRemainTime() % REFILL_TIME;
    if (next < 0) return {};
    return TimeUtils::TimeFormat(next, TimeFormatType::MM_SS, kMinutesSeconds, true, false);
}

bool EnergyManager::HasEnergyUnlimitedTime() const {
    const UserProxy* user = User();
    return user && Now() < user->EnergyTime();
}

int EnergyManager::GetEnergyUnlimitedRemainTime() const {
    const UserProxy* user = User();
    if (!user) return 0;
    const int end = user->EnergyTime();
    const int now = Now();
    return end != 0 && now < end ? end - now : 0;
}

std::string EnergyManager::GetEnergyUnlimitedTimeShow() const {
    return TimeUtils::TimeFormat(GetEnergyUnlimitedRemainTime(), TimeFormatType::MM_SS, kMinutesSeconds, true, false);
}

void EnergyManager::AddEnergyUnlimitedTime(int moreSeconds) {
    UserProxy* user = User();
    if (!user) return;
    // Running time is extended from its end, so 100 seconds left plus 600 gives 700; expired time
    // counts from now.
    const int end = HasEnergyUnlimitedTime() ? user->EnergyTime() + moreSeconds : Now() + moreSeconds;
    user->SetEnergyTime(end, true);
}

std::string EnergyManager::GetEnergyShow() const {
    return HasEnergyUnlimitedTime() ? GetEnergyUnlimitedTimeShow() : std::to_string(GetEnergyCount());
}

} // namespace brindle
