// The save registry of a player-data test plus the live-ops registry built on a few authored rows:
// the daily-task row 32, the advert-user row 35, the gift box row 6, the advert caps and a small
// task table, on an injected calendar in a zone with summer time.
#pragma once

#include "../playerdata/PlayerDataFixture.h"

#include "game/core/TimeUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/TaskActivity.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"

#include "engine/io/KeyValueStore.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

namespace brindle::test {

// One activity row: id, kind, the makeover section to pass, the run's length, its route.
inline std::string ActivityRow(int id, int type, int unlock2ByChange, int duration, std::string_view link) {
    return fmt::format("r|{}|{}|log{}|name|0|short|0|||0||0|0|0|0|{}|False|False|False|{}|{}|True||||0|0|||False\n", id, type, id,
                       unlock2ByChange, duration, link);
}

// Local time in the fixture's zone, as Unix seconds.
inline int64_t LocalSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return TimeUtils::ConvertDateTimeLong(TimeUtils::FromLocalFields(year, month, day, hour, minute, second));
}

class LiveopsTest : public PlayerDataTest {
protected:
    // Daily: a login, three merges, a spend of energy, gems, a story episode; weekly: seven logins and one minute online.
    static constexpr const char* kTasks =
        "r|1|1|1|1|Log in|0|3,50|20\n"
        "r|2|1|21|3|Merge three times|0|2,5|20\n"
        "r|3|1|23|5|Spend energy|0|3,10|20\n"
        "r|4|1|3|100|Collect gems|0|3,20|20\n"
        "r|5|1|2|1|Read the next episode|0|3,20|20\n"
        "r|11|2|1|7|Log in seven days|0|2,20|40\n"
        "r|12|2|11|2|Play two minutes|0|3,30|60\n";

    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        ASSERT_TRUE(Clock::Instance().SetTimeZone("Europe/Madrid"));
        SetNow(LocalSeconds(2027, 3, 24, 10));   // a Wednesday
        Grants::Attach();
        // The currencies with the task points this feature adds.
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/liveops/Item.txt")));
        LoadRows("ActivityInfo", ActivityRow(6, 18, 0, 0, "act/giftbox") + ActivityRow(32, 11, -1, 0, "act/daily_task") +
                                     ActivityRow(35, 14, 0, 3 * 86400, "act/only_for_you"));
        LoadRows("GameTask", kTasks);
        LoadRows("AdLimitConfig", "r|1|0|0|20|30|40|50|5,5,10|6,6,15|7,7,20|8,8,30|3|0\n");
        m_config = {{"DailyReward1", "3,100"}, {"DailyReward2", "2,10"}, {"DailyReward3", "3,200"},
                    {"DailyReward4", "2,20"},  {"DailyReward5", "3,500;2,50"}, {"WeeklyReward1", "3,300"},
                    {"WeeklyReward2", "2,30"}, {"WeeklyReward3", "3,600"}, {"WeeklyReward4", "2,60"},
                    {"WeeklyReward5", "3,1000;2,100"}};
        PlayerDataLinks::SetConfigSource([this](std::string_view key) -> std::optional<std::string> {
            const auto it = m_config.find(std::string(key));
            if (it == m_config.end()) return std::nullopt;
            return it->second;
        });
        ProxyManager::Instance().InitProxy();
    }
    void TearDown() override {
        ActivityManager::DestoryInstance();
        PlayerDataLinks::SetConfigSource({});
        Http::SetOffline(false);
        Clock::Instance().SetTimeZone("");
        PlayerDataTest::TearDown();
    }
    // Ends this run without a quit or a flush, as a kill does, after `work` ran in a copy of it.
    void KillAfter(const std::function<void()>& work) {
        RunFor(0.5);
        const pid_t pid = ::fork();
        if (pid == 0) {
            work();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        KeyValueStore::Instance().Close();
        ProxyManager::Instance().ClearForTests();
        ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
        ProxyManager::Instance().InitProxy();
        registry().Initial();
    }
    static void SetNow(int64_t seconds) { Clock::Instance().SetUtcMilliseconds(seconds * 1000); }
    static ActivityManager& registry() { return ActivityManager::Instance(); }
    static TaskActivity& tasks() { return *ActivityManager::Task(); }
    static ActivityProxy& activity() { return *ProxyManager::activity(); }
    static UserProxy& user() { return *ProxyManager::userProxy(); }
    static int Progress(bool daily, int id) {
        const auto list = tasks().List(daily);
        const TaskData* task = list ? list->FindTask(id) : nullptr;
        return task ? task->Progress : -1;
    }
    std::map<std::string, std::string> m_config;
};

} // namespace brindle::test
