// The game clock and the online clock: server time plus elapsed UTC seconds, and the new-day
// reset at true local midnight, once, on a 25-hour day too.
#include "game/core/DateTimeHelper.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"

#include "engine/io/KeyValueStore.h"
#include "engine/routine/Timer.h"
#include "engine/time/Clock.h"

#include "CoreFrame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace brindle;

namespace {

int g_newDays = 0;
void CountNewDay(const EventArgs&) { ++g_newDays; }

class CoreClock : public ::testing::Test {
protected:
    void SetUp() override {
        const auto file = std::filesystem::temp_directory_path() /
                          ("brindle-core-clock-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(file);
        ASSERT_TRUE(KeyValueStore::Instance().Open(file.string()));
        m_file = file;
        ASSERT_TRUE(Clock::Instance().SetTimeZone("Europe/Madrid"));
        g_newDays = 0;
        EventManager::Instance().AddEventListener(Constant::Event::NextDayCome, EventDelegate::Bind(&CountNewDay));
    }
    void TearDown() override {
        EventManager::Instance().RemoveEventListener(Constant::Event::NextDayCome, EventDelegate::Bind(&CountNewDay));
        DateTimeHelper::Stop();
        KeyValueStore::Instance().Close();
        std::filesystem::remove(m_file);
        Clock::Instance().ResetForTests();
    }
    static void SetLocal(int y, int mo, int d, int h, int mi) {
        Clock::Instance().SetUtcMilliseconds(TimeUtils::ConvertDateTimeLong(TimeUtils::FromLocalFields(y, mo, d, h, mi)) * 1000);
    }
    // Runs frames of `step` seconds for `seconds`, calling `each` after every frame.
    template <class F> static void Run(double seconds, float step, F each) {
        for (double t = 0; t < seconds; t += step) {
            CoreFrame(step);
            each();
        }
    }
    std::filesystem::path m_file;
};

TEST_F(CoreClock, TheMidnightResetRunsOnceAtTrueMidnightOfA25HourDay) {
    SetLocal(2024, 10, 27, 0, 30);   // clocks go back at 03:00 today
    DateTimeHelper::SetOnlineTime(77);
    DateTimeHelper::Login();
    EXPECT_EQ(DateTimeHelper::OnlineTime(), 77);   // no earlier log-out: no reset
    std::vector<std::string> resetsAt;
    int seen = 0;
    Run(25.5 * 3600, 60.f, [&] {
        if (g_newDays != seen) {
            seen = g_newDays;
            const LocalDateTime now = Clock::Instance().LocalNow();
            resetsAt.push_back(TimeUtils::GetFormatDateTime(now) + " " + std::to_string(now.hour));
        }
    });
    // 24 h after 00:30 is 23:30 on the wall clock: a wall-hour timer would have fired at 23:00.
    EXPECT_EQ(resetsAt, std::vector<std::string>{"2024.10.28 0"});
    EXPECT_LT(DateTimeHelper::OnlineTime(), 3600);   // reset at midnight, then counted on
}

TEST_F(CoreClock, AMidnightTimerThatFiresOnTheSameDateArmsAgainWithoutAReset) {
    SetLocal(2024, 3, 5, 23, 0);
    DateTimeHelper::Login();
    // The device clock is moved back two hours: when the timer fires it is still the 5th.
    Clock::Instance().JumpCalendar(-2 * 3600);
    Run(3600 + 120, 60.f, [] {});
    EXPECT_EQ(g_newDays, 0);
    // Re-armed for the real midnight, two hours later.
    Run(2 * 3600, 60.f, [] {});
    EXPECT_EQ(g_newDays, 1);
}

TEST_F(CoreClock, LoginOnALaterDayResetsWithoutTheNewDayEvent) {
    SetLocal(2024, 3, 5, 22, 0);
    DateTimeHelper::LoginOut();
    DateTimeHelper::SetOnlineTime(50);
    SetLocal(2024, 3, 5, 23, 0);
    DateTimeHelper::Login();
    EXPECT_EQ(DateTimeHelper::OnlineTime(), 50);
    EXPECT_EQ(DateTimeHelper::OfflineSecond(), 3600);
    SetLocal(2024, 3, 6, 9, 0);
    DateTimeHelper::Login();
    EXPECT_EQ(DateTimeHelper::OnlineTime(), 0);
    EXPECT_EQ(g_newDays, 0);
    // A log-out stamped in the future (clock moved back) never resets.
    DateTimeHelper::SetOnlineTime(9);
    SetLocal(2024, 3, 1, 9, 0);
    DateTimeHelper::Login();
    EXPECT_EQ(DateTimeHelper::OnlineTime(), 9);
}

TEST_F(CoreClock, TheGameClockIsServerTimePlusElapsedUtcSeconds) {
    GameManager& game = GameManager::Instance();
    Clock::Instance().SetUtcMilliseconds(1'699'999'990'000);
    EXPECT_EQ(game.GetTimeStampOfSeconds(), 1'699'999'990);   // no sync: the device clock
    game.OnTimeSynced(1'700'000'000'000);
    Clock::Instance().JumpCalendar(25);
    EXPECT_EQ(game.GetTimeStampOfSeconds(), 1'700'000'025);
    // Near the end of the 32-bit range the clock wraps instead of overflowing.
    game.OnTimeSynced(int64_t{2'147'483'640} * 1000);
    Clock::Instance().JumpCalendar(10);
    EXPECT_EQ(game.GetTimeStampOfSeconds(), static_cast<int32_t>(uint32_t{2'147'483'650}));
    game.SetUseServiceTime(false);
    EXPECT_EQ(game.GetTimeStampOfSeconds(), TimeUtils::GetTimeStampOfSeconds());
    game.SetUseServiceTime(true);
}

TEST_F(CoreClock, WithoutASyncAReadAfter300TicksRetriesOnce) {
    GameManager::DestoryInstance();
    GameManager& game = GameManager::Instance();
    for (int i = 0; i < 301; ++i) game.UpdatePerSecond();
    EXPECT_GT(game.NextSyncTimeStamp(), 300.f);
    game.GetTimeStampOfSeconds();
    EXPECT_EQ(game.NextSyncTimeStamp(), 0.f);   // one attempt started, the count begins again
    game.GetTimeStampOfSeconds();
    EXPECT_EQ(game.NextSyncTimeStamp(), 0.f);
}

TEST_F(CoreClock, MusicAndTheBackKeyKeepTheirState) {
    GameManager& game = GameManager::Instance();
    game.StopBgm();
    game.PlayBgm(0);
    EXPECT_EQ(game.CurrentBgmId(), 0);
    game.PlayBgm(5);   // no "Sound" row 5: the home loop
    EXPECT_EQ(game.CurrentBgmId(), GameManager::kDefaultBgmId);
    game.StopBgm();
    EXPECT_EQ(game.CurrentBgmId(), 0);   // a stopped track is not resumed by the next play

    game.ResumeGame();
    game.HandleESC();
    EXPECT_EQ(game.State(), GameState::Pause);
    game.HandleESC();
    EXPECT_EQ(game.State(), GameState::Main);
}

TEST_F(CoreClock, MusicPlaysTheGivenSoundRowElseTheHomeLoop) {
    // Remark, Id, AssetId, SoundGroup, SpatialBlend, Time, Volume, Priority, MaxDistance, DopplerLevel, Pitch, Loop.
    const std::string_view rows = "home|1001|0|Music|0|0|1|0|0|0|1|True\nboard|1002|0|Music|0|0|1|0|0|0|1|True\n";
    const auto loaded = DataTables::Main().LoadDataTable("Sound", "Sound.txt",
                                                         {reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()});
    ASSERT_TRUE(loaded && loaded->ok) << (loaded ? loaded->error : "");
    GameManager& game = GameManager::Instance();
    game.StopBgm();
    struct Case {
        int asked;
        int playing;
    };
    const Case cases[] = {{1002, 1002}, {1002, 1002}, {7, 1001}, {1002, 1002}, {-1, 1002}};
    for (const Case& c : cases) {
        game.PlayBgm(c.asked);
        EXPECT_EQ(game.CurrentBgmId(), c.playing) << c.asked;
    }
    game.StopBgm();
    DataTables::Main().DestroyDataTable("Sound");
}

} // namespace
