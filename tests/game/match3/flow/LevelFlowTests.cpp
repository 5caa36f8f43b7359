// The level run's road around the board: entering charges and clears a streak the level puts at
// stake, a level whose file does not load is refused before anything is charged, a loss counts
// itself, and a win stores its result and owes its rewards in one go.
#include "../controller/MatchDataFixture.h"

#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/flow/LevelFinishDialog.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/merge/EnergyManager.h"
#include "engine/time/Clock.h"

namespace brindle::test {

// Adds to the shared match data a board built through the scene's own set-up path, and short
// readers for energy and items. The tests prepare a run with Run(streak, earlier wins, test run)
// and then call the flow's static functions, which take the run from the current match data.
class LevelFlow : public MatchDataTest {
protected:
    // A board of level 5's run, as the scene sets it up.
    std::unique_ptr<PuzzleGame> Board(const std::shared_ptr<PuzzleMatchData>& data) {
        auto game = std::make_unique<PuzzleGame>();
        auto setup = PuzzleScene::RunSetupOf(data);
        // An EXPECT, because an ASSERT can't be used in a function that returns a value. If there
        // is no set-up, the caller still gets a game, though one without level data.
        EXPECT_TRUE(setup);
        if (setup) game->ResetLevelData(*setup);
        return game;
    }
    static int Energy() { return user().EnergyCount(); }
    // Turns items into id and count pairs, which compare with == and print readably when a check
    // fails.
    static std::vector<std::pair<int, int>> Items(const std::vector<ItemData>& items) {
        std::vector<std::pair<int, int>> pairs;
        for (const ItemData& item : items) pairs.emplace_back(item.id, item.num);
        return pairs;
    }
};

TEST_F(LevelFlow, EnteringClearsTheStreakOnlyForANeverWonNormalLevel) {
    const struct {
        const char* name;
        int wins;
        PuzzleMode mode;
        bool cleared;
    } kCases[] = {
        {"a new level", 0, PuzzleMode::Normal, true},
        {"a level won before", 1, PuzzleMode::Normal, false},
        {"another mode's stage of the same number", 0, PuzzleMode::PVP, false},
    };
    for (const auto& c : kCases) {
        // Every case sets the streak to 2 again, since the first one clears it.
        auto data = Run(2, c.wins);
        data->CandyMode = c.mode;
        ThreeMatchUtils::CheckAndClearContinueWinCount();
        EXPECT_EQ(match().Model().ContinueWinCnt, c.cleared ? 0 : 2) << c.name;
    }
}

TEST_F(LevelFlow, ALevelWhoseFileDoesNotLoadIsRefusedBeforeAnythingIsCharged) {
    // Energy and streak start at values that a charge or a clear would visibly change.
    user().SetEnergy(20);
    match().Model().ContinueWinCnt = 2;
    Log::ExpectErrors(1);   // the loader names the missing file
    PuzzleMatchData::CreateLevelMatchData(6, 1, false);
    EXPECT_FALSE(ThreeMatchUtils::EnterMatch({ItemData(1, 1)}, nullptr, true));
    EXPECT_EQ(Energy(), 20);
    EXPECT_EQ(match().Model().ContinueWinCnt, 2);
    // The refused run is also dropped, so no match data is left for a later entry to pick up.
    EXPECT_FALSE(PuzzleMatchData::MatchData());
}

TEST_F(LevelFlow, ALossCountsAFailureKeepsTheBestScoreAndTheOtherModesTheirOwnCounts) {
    auto data = Run(0);
    // Set to true first, so that the check below shows the loss clearing it.
    data->LevelSuccess = true;
    ThreeMatchUtils::OnLevelFail(int(PuzzleMode::Normal), 5, 900, false);
    // The lower 400 counts as a second failure but leaves the best score at 900.
    ThreeMatchUtils::OnLevelFail(int(PuzzleMode::Normal), 5, 400, true);
    EXPECT_EQ(match().GetLevelFailTimes(5), 2);
    EXPECT_EQ(match().GetLevelScore(5), 900);
    EXPECT_FALSE(data->LevelSuccess);
    // The stage number is 5 in every mode, so only the mode keeps these losses out of level 5's
    // own count, which must still be 2 at the end.
    ThreeMatchUtils::OnLevelFail(int(PuzzleMode::PVP), 5, 0, false);
    ThreeMatchUtils::OnLevelFail(int(PuzzleMode::CoOp), 5, 0, false);
    ThreeMatchUtils::OnLevelFail(int(PuzzleMode::HighScore), 5, 0, false);
    EXPECT_EQ(match().PVPFailCount(), 1);
    EXPECT_EQ(match().CoOpFailedCount(), 1);
    EXPECT_EQ(match().GetLevelFailTimes(5), 2);
}

TEST_F(LevelFlow, AFirstWinStoresTheResultAndOwesCoinsForNewStarsGemsAndTheHardBonus) {
    auto data = Run(1);
    // The saved streak is now 0 while the run's copy is still 1. The win builds on the copy and
    // stores 1 + 1 = 2; built on the saved value, it would store 1.
    ThreeMatchUtils::CheckAndClearContinueWinCount();   // as entering the new level does
    // Only the row is swapped, and before the board is set up from the data; the run still counts
    // as level 5, as the results below show.
    data->LevelInfo = StaticDataManager::Instance().GetLevelInfo(10);   // a hard row: 5 first-win gems
    auto game = Board(data);
    game->gameState.AddScore(250);   // two stars
    game->gameState.AddExtraDiamond(4);
    // The entry's energy comes back too (the board's play script counts it).
    PuzzleLevelFlow::OpenWinPopup();
    EXPECT_EQ(match().GetLevelStar(5), 2);
    EXPECT_EQ(match().GetLevelScore(5), 250);
    EXPECT_EQ(match().GetLevelSuccessTimes(5), 1);
    EXPECT_EQ(match().Model().CurrentLevel, 6);
    EXPECT_EQ(match().Model().ContinueWinCnt, 2);   // the run's copy plus one
    EXPECT_TRUE(data->LevelSuccess);
    const auto owed = Grants::OwedWithTag(PuzzleLevelFlow::kWinGrantTag);
    // Stars, collected gems and the hard bonus must share one grant, so they are owed together or
    // not at all.
    ASSERT_EQ(owed.size(), 1u);
    const auto record = Grants::Find(owed[0]);
    ASSERT_TRUE(record);
    // Two of item 3 are the coins for two new stars; item 2 is gems, the 4 collected plus the
    // row's 5 for a first win.
    EXPECT_EQ(Items(record->items), (std::vector<std::pair<int, int>>{{3, 2}, {2, 4 + 5}}));
}

TEST_F(LevelFlow, ARepeatWinPaysTheHistoryGemsAndNoCoinsAndATestRunStoresNothing) {
    GameFramework::Instance().Config().AddConfig("HistoryMatchGems", "20");
    // All three stars are already held, so this win brings no new star and therefore no coins.
    match().SetLevelStar(5, 3);
    auto data = Run(2, 1);
    auto game = Board(data);
    game->gameState.AddScore(400);
    PuzzleLevelFlow::OpenWinPopup();
    EXPECT_EQ(match().Model().CurrentLevel, 5);
    // A repeat win leaves the streak at 2 and the current level at 5, but still adds to the
    // success count.
    EXPECT_EQ(match().Model().ContinueWinCnt, 2);
    EXPECT_EQ(match().GetLevelSuccessTimes(5), 2);
    const auto owed = Grants::OwedWithTag(PuzzleLevelFlow::kWinGrantTag);
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(Items(Grants::Find(owed[0])->items), (std::vector<std::pair<int, int>>{{2, 20}}));

    // Clears the first win's grant; otherwise the final check would find it and not tell whether
    // the test run owed anything.
    for (GrantId id : owed) Grants::Settle(id);
    auto test = Run(0, 0, true);
    auto board = Board(test);
    board->gameState.AddScore(400);
    PuzzleLevelFlow::OpenWinPopup();
    // Run has put the success count back to its second argument, 0, so 0 here means that the test
    // win was not counted.
    EXPECT_EQ(match().GetLevelSuccessTimes(5), 0);
    EXPECT_TRUE(Grants::OwedWithTag(PuzzleLevelFlow::kWinGrantTag).empty());
}

TEST_F(LevelFlow, TheWinDialogsArrowMultipliesByItsReachAndItsStepsFollowTheWin) {
    // Only the distance from the centre matters, and each limit belongs to the better zone: up to
    // 22 gives 3, up to 98 gives 2, up to 175 gives 1.5, and beyond that 1.2.
    for (auto [x, times] : {std::pair{0.f, 3.f}, {22.f, 3.f}, {-22.5f, 2.f}, {98.f, 2.f}, {-98.5f, 1.5f}, {175.f, 1.5f},
                            {175.5f, 1.2f}, {-236.f, 1.2f}})
        EXPECT_FLOAT_EQ(LevelFinishDialog::MultiplierAt(x), times) << x;
    // Fractions are dropped: 37.5 becomes 37, and 8.4 below becomes 8.
    EXPECT_EQ(LevelFinishDialog::Multiplied(25, 1.5f), 37);
    EXPECT_EQ(LevelFinishDialog::Multiplied(7, 1.2f), 8);

    using S = LevelFinishState;
    GameFramework::Instance().Config().AddConfig("Act.SpinDiamond.StartLevel", "3");
    // The spin step appears from the configured level 3 on, that level included. The medal and
    // extra gem steps need a first win, so the repeat wins skip them despite a medal and 5 extra
    // gems. Tap2Get closes each list.
    const struct {
        int level;
        bool first, medal;
        int extra;
        std::deque<S> steps;
    } kCases[] = {
        {2, false, true, 5, {S::Tap2Get}},
        {3, false, true, 5, {S::SpinDiamond, S::Tap2Get}},
        {3, true, true, 5, {S::SpinDiamond, S::MedalGems, S::ExtraGems, S::Tap2Get}},
        {2, true, false, 0, {S::Tap2Get}},
    };
    for (const auto& c : kCases) EXPECT_EQ(LevelFinishDialog::BuildFlow(c.level, c.first, c.medal, c.extra, false), c.steps) << c.level;
}

TEST_F(LevelFlow, BonusTimesPaceShrinksTheFixedStepAndEveryRoadOutRestoresBoth) {
    PuzzleLevelFlow::SetPace(1.2f);
    EXPECT_FLOAT_EQ(Clock::Instance().TimeScale(), 1.2f);
    // At pace 1.2 the step falls from 0.02 to about 0.0167.
    EXPECT_FLOAT_EQ(Clock::Instance().FixedStep(), 0.02f / 1.2f);
    PuzzleLevelFlow::RestoreTimeScale();
    EXPECT_FLOAT_EQ(Clock::Instance().TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(Clock::Instance().FixedStep(), 0.02f);
    // The win restores them before its form, even for a test run that opens none.
    auto game = Board(Run(0, 0, true));
    // Moves both values off their defaults again, so the checks below can pass only if the win
    // itself restores them.
    PuzzleLevelFlow::SetPace(1.1f);
    PuzzleLevelFlow::OpenWinPopup();
    EXPECT_FLOAT_EQ(Clock::Instance().TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(Clock::Instance().FixedStep(), 0.02f);
}

} // namespace brindle::test
