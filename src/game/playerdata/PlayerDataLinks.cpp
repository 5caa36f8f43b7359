#include "game/playerdata/PlayerDataLinks.h"
#include "game/competitions/MatchActivity.h"

#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/liveops/TaskActivity.h"

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/services/GLog.h"
#include "game/services/UACManager.h"

#include "framework/GameFramework.h"

#include <charconv>

namespace brindle::PlayerDataLinks {

namespace {
ConfigSource& Source() {
    static ConfigSource source;
    return source;
}
} // namespace

void NotifyEvent(int eventId, std::vector<std::any> args) { EventManager::Instance().NotifyEvent(eventId, args); }

std::string ConfigString(std::string_view key, std::string_view fallback) {
    if (Source())
        if (auto text = Source()(key)) return *text;
    return GameFramework::Instance().Config().GetString(key, fallback);
}

int ConfigInt(std::string_view key, int fallback) {
    const std::string text = ConfigString(key, {});
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr != begin ? value : fallback;
}

int GameTimeSeconds() {
    // The game manager adds the server's offset once it has synced; before it exists the device
    // clock is the game clock.
    return GameManager::HasInstance() ? GameManager::Instance().GetTimeStampOfSeconds() : TimeUtils::GetTimeStampOfSeconds();
}

void DoTask(int taskType, int num) {
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(static_cast<TaskActivity::TaskType>(taskType), num);
}
void AddPiggyBank(int gems, bool purchase) {
    if (PiggyBankActivity* bank = ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr) bank->AddPiggyBank(gems, purchase);
}
void DoTussleTask(int taskType, int num) {
    if (MatchActivity* match = ActivityManager::Match()) match->DoTussleTask(static_cast<MatchActivity::TaskType>(taskType), num);
}
void AddPendingMergeItem(int id) {
    if (MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr)
        merge->AddPendingItem(id);
}
void CheckFinishEmptyOrder() {
    if (MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr)
        merge->CheckFinishEmptyOrder();
}
bool MergeGuideFinished() {
    const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
    return merge && merge->GuideFinish();
}
void ReportItemState(std::string_view record, int count, std::string_view state, std::string_view source, int sourceNum,
                     int consumeId) {
    if (record == "user_coins_state") GLog::user_coins_state(count, state, source);
    else if (record == "user_gems_state") GLog::user_gems_state(count, state, source, sourceNum, consumeId);
    else if (record == "user_energy_state") GLog::user_energy_state(count, state, source, sourceNum);
}
void ReportCostGems(int totalCostGems) { GLog::gm_ua_cost_gems(totalCostGems); }
void CheckUac30Event() { UACManager::Instance().CheckUAC30Event(); }

void SetConfigSource(ConfigSource source) { Source() = std::move(source); }

} // namespace brindle::PlayerDataLinks
