/*
 * Checks how the match record is changed in memory, written to the key-value store after a delay
 * and read back after a restart. A fixture fills a table of 500 levels, starts the proxies and
 * offers two views: match() reads the live model and Stored() parses the saved text. The two may
 * differ until the save wait has passed or a restart has flushed the change, so the tests step
 * time with RunFor before they look at the stored side.
 */
#include "../../playerdata/PlayerDataFixture.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRLevelInfo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brindle::test {

class MatchSave : public PlayerDataTest {
protected:
    // Levels up to this one stay out of the replay cycle, which therefore starts at 151 and is 500
    // - 150 = 350 levels long.
    static constexpr int kFloor = 150;
    static constexpr int kMaxLevel = 500;

    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        std::string levels;
        // The three rising numbers 100, 200 and 300 are the star scores, the same for every level.
        for (int id = 1; id <= kMaxLevel; ++id) levels += fmt::format("|{}|0|1|100|200|300|0|0\n", id);
        LoadRows("LevelInfo", levels);
        // The rows must be loaded before this, and the static data must be ready before the
        // proxies start, since the record's first values (replayStage 151, lastMaxStage 500)
        // follow from the floor and the table.
        StaticDataManager::Instance().Init(DataTables::Main(), kFloor, "org.brindle.game");
        ProxyManager::Instance().InitProxy();
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
        StaticDataManager::Instance().Init(DataTables::Main(), kFloor, "org.brindle.game");
    }
    // Fetched anew on each call, so a test holds no reference to a proxy from before a Reopen.
    static MatchProxy& match() { return *ProxyManager::matchProxy(); }
    // The "{}" fallback makes a missing record parse as an empty object instead of throwing.
    static nlohmann::json Stored() { return nlohmann::json::parse(KeyValueStore::Instance().GetText("MatchProxy", "{}")); }
    void Reopen() {
        Restart();
        ProxyManager::Instance().InitProxy();
    }
};

// Without knockout stages the first start's replay stage is stage 1.
TEST_F(MatchSave, AFirstRunWritesTheWholeRecordOnceTheWaitHasPassed) {
    EXPECT_FALSE(KeyValueStore::Instance().Has("MatchProxy"));
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    const std::string mode = R"({"lv":1,"challenges":0,"maxStage":0,"rndLv":1})";
    // The text is compared whole, so a renamed, added or reordered key fails here, as does a
    // changed default.
    EXPECT_EQ(KeyValueStore::Instance().GetText("MatchProxy", ""),
              R"({"version":1,"DoneMedal":[],"CurrentLevel":1,"CurrentPVPLevel":1,"RndPVPLevel":1,"CurrentCoOpLevel":1,)"
              R"("HighScoreData":)" + mode + R"(,"RushData":)" + mode +
              R"(,"CoOpFailedCount":0,"PVPFailCount":0,"historyPVPScore":[],"LevelInfo":{},"ContinueWinCnt":0,)"
              R"("Collection":{"ActivityId":0,"ActiveTime":0,"Enable":false,"CollectType":0,"CollectedNum":0,)"
              R"("PuzzleColor":0,"BoosterType":0,"TaskIndex":0,"LastCloseFloor":0,"OpenActivityUI":false},)"
              R"("cycleVer":1,"replayStage":151,"realStage":1,"lastMaxStage":500,"EndlessHightest":0})");
}

TEST_F(MatchSave, BestValuesKeepTheBestAndLevelRecordsAlwaysHoldFive) {
    // The return value is the gain over the stored best: 0 to 2 gives 2, a lower 1 gives 0, and 2
    // to 3 gives 1.
    EXPECT_EQ(match().SetLevelStar(5, 2), 2);
    EXPECT_EQ(match().SetLevelStar(5, 1), 0);
    EXPECT_EQ(match().SetLevelStar(5, 3), 1);
    EXPECT_EQ(match().SetLevelScore(5, 900), 900);
    match().SetLevelFailTimes(8, 1);
    // Besides writing the record, this leaves no change pending that the restart's flush could put
    // over the text edited below.
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    // Slot 0 holds the stars, slot 1 the failures, slot 3 the best score; the success count sits
    // in slot 4, as the read of level 8 below shows.
    EXPECT_EQ(Stored()["LevelInfo"]["5"]["v"], nlohmann::json({3, 0, 0, 900, 0}));
    EXPECT_EQ(Stored()["LevelInfo"]["8"]["v"], nlohmann::json({0, 1, 0, 0, 0}));

    // Stored arrays of another length are padded or cut to five.
    auto text = Stored();
    text["LevelInfo"]["5"]["v"] = {3, 1};
    text["LevelInfo"]["8"]["v"] = {1, 2, 3, 4, 5, 6, 7};
    KeyValueStore::Instance().SetText("MatchProxy", text.dump());
    KeyValueStore::Instance().Flush();
    Reopen();
    EXPECT_EQ(match().GetLevelFailTimes(5), 1);
    EXPECT_EQ(match().GetLevelSuccessTimes(5), 0);
    EXPECT_EQ(match().GetLevelSuccessTimes(8), 5);
    // No setter has run since the restart, yet the five-slot arrays reach the store: loading alone
    // repairs the record and has it saved.
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    EXPECT_EQ(Stored()["LevelInfo"]["5"]["v"], nlohmann::json({3, 1, 0, 0, 0}));
    EXPECT_EQ(Stored()["LevelInfo"]["8"]["v"], nlohmann::json({1, 2, 3, 4, 5}));
}

// Past the table's end the ladder replays levels 151-500 over and over.
TEST_F(MatchSave, TheLadderPastTheTableReplaysTheCycleInOrder) {
    auto& tables = StaticDataManager::Instance();
    // Forced, to jump straight to the table's last level; the steps after it go up one at a time.
    match().SetCurrentLevel(500, true);
    match().SetCurrentLevel(501, false);
    EXPECT_EQ(tables.GetLevelInfo(501)->Id(), 151);
    for (int level = 502; level <= 850; ++level) match().SetCurrentLevel(level, false);
    // The sum is 850, the 350th level past the table, which lands on the cycle's last row, 500.
    EXPECT_EQ(tables.GetLevelInfo(502 - 1 + 349)->Id(), 500);
    match().SetCurrentLevel(851, false);
    // This must be read before the lookup below: stepping to 851 only counts replayStage on to
    // 501, and it is GetLevelInfo(851) that brings it back to 151.
    EXPECT_EQ(match().Model().replayStage, 501);
    EXPECT_EQ(tables.GetLevelInfo(851)->Id(), 151);
    EXPECT_EQ(match().Model().replayStage, 151);
    match().SetCurrentLevel(852, false);
    EXPECT_EQ(tables.GetLevelInfo(852)->Id(), 152);

    // A restart a moment after a change keeps it.
    RunFor(0.1);
    Reopen();
    EXPECT_EQ(match().Model().CurrentLevel, 852);
    EXPECT_EQ(match().Model().replayStage, 152);
    // A lower level is ignored unless forced.
    match().SetCurrentLevel(7, false);
    EXPECT_EQ(match().Model().CurrentLevel, 852);
}

TEST_F(MatchSave, CountersStayWithinTheirBounds) {
    match().AddContinueWinCount(5);
    EXPECT_EQ(match().Model().ContinueWinCnt, 3);
    match().ClearContinueWinCount();
    match().AddContinueWinCount(1);
    // One less two would be -1, but the count stops at 0.
    match().AddContinueWinCount(-2);
    EXPECT_EQ(match().Model().ContinueWinCnt, 0);
    for (int score : {10, 20, 30, 40}) match().RecoredPVPScore(score);
    EXPECT_EQ(match().Model().historyPVPScore, (std::vector<int>{20, 30, 40}));
    // Only the last three scores are kept, so the average is 90 / 3 = 30; with the dropped 10 it
    // would be 25.
    EXPECT_FLOAT_EQ(match().AveragePVPScore(), 30.f);
    match().AddDoneMedal(7);
    match().AddDoneMedal(9);
    match().AddDoneMedal(7);
    // Adding a medal again moves it to the end instead of listing it twice.
    EXPECT_EQ(match().Model().DoneMedal, (std::vector<int>{9, 7}));
    match().SetEndlessMaxScore(50);
    match().SetEndlessMaxScore(40);
    EXPECT_EQ(match().Model().EndlessHightest, 50);
}

} // namespace brindle::test

namespace brindle::test {

// A clean restart 0.1 s after a change, inside the save's wait, keeps the change: the quit flushes.
TEST_F(MatchSave, ARestartInsideTheWaitKeepsTheChange) {
    // Lets the first run's own save out, so that the store holds level 1 and the next change
    // starts a wait of its own.
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    match().SetCurrentLevel(7, true);
    RunFor(0.1);
    EXPECT_EQ(Stored().value("CurrentLevel", 0), 1) << "still waiting";
    Reopen();
    // The default of 0 tells a missing key from the old level 1 and the new level 7.
    EXPECT_EQ(Stored().value("CurrentLevel", 0), 7);
    EXPECT_EQ(match().Model().CurrentLevel, 7);
}

} // namespace brindle::test
