// The record of a normal level run: what it takes from the saves and the goal dialog's choice,
// and the answers the end of the level and its dialogs read from it.
#include "MatchDataFixture.h"

namespace brindle::test {

using B = PuzzleBoosterType;
using MatchData = MatchDataTest;

TEST_F(MatchData, ANormalRunTakesTheSavesAndTheGoalDialogsChoice) {
    match().Model().CurrentLevel = 5;
    match().Model().ContinueWinCnt = 2;
    match().SetLevelSuccessTimes(5, 1);
    // Must be set before the record is created, since creation takes this shared list over and
    // leaves it empty.
    BoosterHelper::SpawnBoardBoosterList = {B::BoardThreeFirework, B::BoardRainbow};
    auto data = PuzzleMatchData::CreateLevelMatchData(0, 0, false);
    EXPECT_EQ(PuzzleMatchData::MatchData(), data);
    EXPECT_EQ(data->CandyMode, PuzzleMode::Normal);
    EXPECT_EQ(data->Level, 5);   // level 0: the saved current level
    // The energy cost is the second argument passed to CreateLevelMatchData, here 0.
    EXPECT_EQ(data->costEnergyCount, 0);
    EXPECT_EQ(data->continueWinCnt, 2);
    EXPECT_EQ(data->match3SuccessTime, 1);
    EXPECT_EQ(data->BallonStartLevel, 12);
    ASSERT_TRUE(data->LevelInfo);
    EXPECT_EQ(data->LevelInfo->Id(), 5);
    ASSERT_TRUE(data->puzzleLevel);
    EXPECT_EQ(data->puzzleLevel->width, 3);
    EXPECT_EQ(data->SpawnBoardBoosterList, (std::vector{B::BoardThreeFirework, B::BoardRainbow}));
    // The single list is the chosen one expanded into board pieces in the same order: the triple
    // firework becomes three fireworks, then the rainbow follows.
    EXPECT_EQ(data->SpawnBoardBoosterListSingle, (std::vector{B::BoardFirework, B::BoardFirework, B::BoardFirework, B::BoardRainbow}));
    EXPECT_TRUE(BoosterHelper::SpawnBoardBoosterList.empty());

    // A level without a file leaves no model; the next run replaces this one, which the old board may still hold.
    Log::ExpectErrors(1);
    // The fixture writes a file for level 5 only, so loading level 6 logs the one expected error.
    // The record is still created and becomes the current one, just without a puzzleLevel.
    auto next = PuzzleMatchData::CreateLevelMatchData(6, 1, false);
    EXPECT_FALSE(next->puzzleLevel);
    EXPECT_EQ(PuzzleMatchData::MatchData(), next);
    // Records are shared: replacing the current one neither frees nor alters the run that `data`
    // still holds.
    EXPECT_EQ(data->Level, 5);
    // Clear drops the current record only; `data` and `next` keep theirs alive.
    PuzzleMatchData::Clear();
    EXPECT_FALSE(PuzzleMatchData::MatchData());
}

// Timed and counted boosters expand to the same pieces, and the chosen order is kept.
// BoardFirework_time gives one firework while the triple kind gives three, a combined bomb gives a
// round and a vertical one, and a type that is already a single piece passes through unchanged.
TEST_F(MatchData, PreLevelBoostersBecomeSingleBoardPieces) {
    const struct {
        std::vector<B> chosen, single;
    } kCases[] = {
        {{B::BoardThreeFirework_time}, {B::BoardFirework, B::BoardFirework, B::BoardFirework}},
        {{B::BoardRoundAndColumnBomb}, {B::BoardRoundBomb, B::BoardVerticalBomb}},
        {{B::BoardRoundAndColumnBomb_time, B::BoardRainbow_time}, {B::BoardRoundBomb, B::BoardVerticalBomb, B::BoardRainbow}},
        {{B::BoardFirework_time, B::BoardHorizontalBomb}, {B::BoardFirework, B::BoardHorizontalBomb}},
        {{}, {}},
    };
    for (const auto& c : kCases) EXPECT_EQ(PuzzleMatchData::Change2SingleBooster(c.chosen), c.single);
}

TEST_F(MatchData, StarsBonusGemsAndTheArrowFollowTheLevelAndTheLadder) {
    auto data = Run(0);
    // The fixture's rows put the star thresholds at 100, 200 and 300. Each is inclusive, so 199
    // earns one star and 200 earns two.
    for (auto [score, stars] : {std::pair{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}})
        EXPECT_EQ(data->GetStarNum(score), stars) << score;

    for (auto [level, gems] : {std::pair{9, 0}, {10, 5}, {20, 10}}) {
        data->Level = level;
        // Level and LevelInfo are changed together, because setting the level on the record does
        // not load its row.
        data->LevelInfo = StaticDataManager::Instance().GetLevelInfo(level);
        EXPECT_EQ(data->GetLevelExtraGems(), gems) << level;
        // The win is saved after the record was made and still cancels the gems, so the answer
        // comes from the saved wins and not from the count copied at creation.
        match().SetLevelSuccessTimes(level, 1);
        EXPECT_EQ(data->GetLevelExtraGems(), 0) << "won before: " << level;
    }
    // Without a level row there are no thresholds, and even a high score earns no stars.
    data->LevelInfo = nullptr;
    EXPECT_EQ(data->GetStarNum(5000), 0);

    // The duration starts at 1.3 s and loses 0.05 s at every tenth level from 20 on: level 100 has
    // taken nine steps, giving 0.85 s, and from 110 it stays at 0.8 s. It follows the saved
    // current level; the record's own Level is still 20 from the loop above.
    for (auto [current, seconds] : {std::pair{1, 1.3f}, {10, 1.3f}, {19, 1.3f}, {20, 1.25f}, {29, 1.25f}, {100, 0.85f}, {109, 0.85f}, {110, 0.8f}, {200, 0.8f}}) {
        match().Model().CurrentLevel = current;
        EXPECT_FLOAT_EQ(data->GetArrowDuration(), seconds) << current;
    }
}

TEST_F(MatchData, BonusTimeSpecialsReadTheRangeOfTheMovesLeft) {
    // Each range answers one special whatever the draw: range 1 fireworks, 2 vertical rockets, 3 rainbows.
    auto& config = GameFramework::Instance().Config();
    // Range1 and Range2 are inclusive upper bounds: 1 to 3 moves, 4 to 8, and 9 or more. An entry
    // at 100 is taken on every draw and one at -1 on none, so range 3, with all four entries at
    // -1, falls through to the rainbow.
    for (auto [key, value] : {std::pair{"Candy.LeftStep.Range1", "3"}, {"Candy.LeftStep.Range2", "8"},
                              {"Candy.LeftStep.Range1.Cross", "100"}, {"Candy.LeftStep.Range2.Cross", "-1"},
                              {"Candy.LeftStep.Range2.RocketH", "-1"}, {"Candy.LeftStep.Range2.RocketV", "100"},
                              {"Candy.LeftStep.Range3.Cross", "-1"}, {"Candy.LeftStep.Range3.RocketH", "-1"},
                              {"Candy.LeftStep.Range3.RocketV", "-1"}, {"Candy.LeftStep.Range3.Bomb", "-1"}})
        config.AddConfig(key, value);
    auto data = Run(0);
    for (auto [moves, special] : {std::pair{1, B::BoardFirework}, {3, B::BoardFirework}, {4, B::BoardVerticalBomb},
                                  {8, B::BoardVerticalBomb}, {9, B::BoardRainbow}, {30, B::BoardRainbow}})
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(data->BonusBoosterType(moves), special) << moves;
}

TEST_F(MatchData, PlacedPreLevelBoostersSpendOneStockEachUnlessTheirTimeRuns) {
    user().SetBoosterNum(int(B::BoardRainbow), 2);
    user().SetBoosterNum(int(B::BoardThreeFirework), 0);
    user().SetBoosterNum(int(B::BoardRoundAndColumnBomb), 4);
    // The running time belongs to the _time type, yet it protects the stock of the counted type
    // with the same effect.
    user().AddTimelimitItem(int(B::BoardRoundAndColumnBomb_time), 600);
    BoosterHelper::SpawnBoardBoosterList = {B::BoardRainbow, B::BoardThreeFirework, B::BoardRoundAndColumnBomb};
    auto data = Run(0);
    data->UseBoardBooster();
    EXPECT_EQ(user().GetBoosterNum(int(B::BoardRainbow)), 1);
    EXPECT_EQ(user().GetBoosterNum(int(B::BoardThreeFirework)), 0);   // never below 0
    EXPECT_EQ(user().GetBoosterNum(int(B::BoardRoundAndColumnBomb)), 4);   // its unlimited time runs
    EXPECT_TRUE(data->SpawnBoardBoosterList.empty());
    EXPECT_TRUE(data->SpawnBoardBoosterListSingle.empty());
    // Both triple firework types map to BoardFirework_time, not to BoardThreeFirework_time.
    EXPECT_EQ(BoosterHelper::ChangeBooster2BoosterTime(B::BoardThreeFirework), B::BoardFirework_time);
    EXPECT_EQ(BoosterHelper::ChangeBooster2BoosterTime(B::BoardThreeFirework_time), B::BoardFirework_time);
}

TEST_F(MatchData, TheStreakGiftsAndStakesFollowTheRunsOwnCount) {
    // The streak's rocket may point either way, so the checks accept both directions.
    const auto line = [](B b) { return b == B::BoardHorizontalBomb || b == B::BoardVerticalBomb; };
    EXPECT_TRUE(Run(0)->GetContinueWinBoosters()->empty());
    // Dereferencing into `auto` copies the list, so it stays valid after later runs replace the
    // record.
    auto one = *Run(1)->GetContinueWinBoosters();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(line(one[0]));
    auto two = *Run(2)->GetContinueWinBoosters();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], B::BoardRoundBomb);
    EXPECT_TRUE(line(two[1]));
    auto three = *Run(3)->GetContinueWinBoosters();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], B::BoardRoundBomb);
    EXPECT_TRUE(line(three[1]));
    EXPECT_EQ(three[2], B::BoardRainbow);
    // The gift does not stay at its largest size: a count of 4 yields an empty list, not the three
    // pieces of count 3.
    EXPECT_TRUE(Run(4)->GetContinueWinBoosters()->empty());
    EXPECT_TRUE(Run(3, 1)->GetContinueWinBoosters()->empty());   // a won level
    // A test run returns no list at all, unlike the empty list of a won level, so callers must
    // check the result before dereferencing it.
    EXPECT_FALSE(Run(3, 0, true)->GetContinueWinBoosters());     // a test run

    // The stake is the run's copy on a never-won level, even after entry cleared the saved count.
    auto run = Run(2);
    // Clears the saved count only; the run keeps the 2 it copied at creation, so the streak is
    // still at stake.
    match().ClearContinueWinCount();
    EXPECT_EQ(run->GetStayContinueTypes(), std::vector{ActivityType::ContinueWin});
    // One collected item is enough to add the collect event, listed after the streak.
    run->CollectItemNum = 1;
    EXPECT_EQ(run->GetStayContinueTypes(), (std::vector{ActivityType::ContinueWin, ActivityType::Collect}));
    EXPECT_TRUE(Run(2, 1)->GetStayContinueTypes().empty());

    // Below the activity's floor, or with its row off, there is neither gift nor stake.
    match().Model().CurrentLevel = kStreakFloor - 1;
    // The run is for level 5, but the saved current level is 2, below the floor of 3, and that
    // alone turns the activity off.
    auto low = PuzzleMatchData::CreateLevelMatchData(5, 1, false);
    EXPECT_FALSE(ActivityManager::ContinueWin()->IsEnabled());
    DataTables::Main().DestroyDataTable("ActivityInfo");
    LoadRows("ActivityInfo", StreakRow(false));
    // The registry has to be initialised again to pick up the replaced row.
    registry().Initial();
    // Run puts the current level back to 5, above the floor, so only the disabled row explains the
    // missing gift that a count of 3 would otherwise bring.
    EXPECT_TRUE(Run(3)->GetContinueWinBoosters()->empty());
    EXPECT_TRUE(Run(3)->GetStayContinueTypes().empty());
    EXPECT_FALSE(ActivityManager::ContinueWin()->HasReward());
}

} // namespace brindle::test
