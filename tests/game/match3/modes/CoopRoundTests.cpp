// Co-op on a board stepped with drawing off: a fresh board a round toward a target the player and
// the partner reach together, the first lost round ending the match, and the first floor waiting
// for the guide's word.
#include "RoundModeFixture.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/match3/modes/coop/LevelFailedDialog.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIFormType.h"

#include "engine/net/Http.h"

namespace brindle::test {

// Each test steps a real match: Start binds the recorded partner and opens the round, PassBanners
// closes its forms, and Collect scores for the player without making a move on the board.
class CoopRound : public RoundModeTest {
protected:
    void SetUp() override {
        RoundModeTest::SetUp();
        // Floors 1 and 2, two boards each: 20 s and 10 moves a round, 50 red pieces to share.
        LoadRows("DiscoverMatch", "c1|2001|1|2|101,102|0|2|20|10|-1|3,180||\n"
                                  "c2|2002|2|2|101,102|0|2|20|10|-1|3,210||\n");
        match().OnReloadTable();
        PuzzleMatchData::ReloadRivalTables();
        // The two boards differ only in their id, which is how a test can tell which one a round
        // loaded.
        for (int id : {101, 102}) {
            PuzzleLevel board = BoardText::Level("RGBY / GBYR / BYRG / YRGB");
            board.id = id;
            // The 50 is the target for both players' pieces added together, not for each of them.
            board.goals = {PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 50}};
            WriteModeLevel(id, "CoOp", board);
        }
        GameFramework::Instance().Config().AddConfig("Candy.PVPNetErrorTimeout", "5");
        Http::SetOffline(false);
    }
    void TearDown() override {
        // One test switches the guides off through this static. Resetting it here keeps the switch
        // from reaching later tests, even when that test stops early.
        TutorialManager::guidesOff = false;
        RoundModeTest::TearDown();
    }
    // The partner scores `perRound` goal pieces at second 1 of each round it has recorded.
    std::shared_ptr<PuzzleMatchData> Start(int floor, int perRound, int recordedRounds = 2) {
        // The floor is set first, since the match data is created without being told which floor
        // it is for.
        match().SetCurrentCoOpLevel(floor);
        auto data = PuzzleMatchData::CreateCoopMatchData();
        // A fatal assertion cannot be used in a function that returns a value, so the check
        // records the failure and the next line hands the incomplete data back to the caller's own
        // assertion.
        EXPECT_TRUE(data && data->puzzleLevel);
        if (!data || !data->puzzleLevel) return data;
        auto record = std::make_shared<PuzzleRecord>(2, floor, floor, 10, 20, 0);
        // Rounds count from 1. With perRound 30 and two recorded rounds, the partner gets 30 at
        // second 1 of round 1 and another 30 at second 1 of round 2.
        for (int r = 1; r <= recordedRounds; ++r) record->rounds.push_back(RoundInfo{r, {MoveInfo{1, 1, perRound, -1, -1}}, {}});
        data->BindRobat({record});
        PuzzleRunSetup setup;
        setup.level = data->puzzleLevel;
        setup.matchData = data;
        game.ResetLevelData(setup);
        game.StartRoundMode();
        return data;
    }
    // The round's number, then its goals.
    void PassBanners() {
        // The goals form is looked up only after the first banner's callback has run. A failed
        // assertion leaves just this helper, and the test carries on.
        ASSERT_TRUE(Last(UIFormType::RoundShowDialog));
        Last(UIFormType::RoundShowDialog)->OnCloseCallback();
        ASSERT_TRUE(Last(UIFormType::GuideGoalExp2));
        Last(UIFormType::GuideGoalExp2)->OnCloseCallback();
    }
    // Adds the pieces straight to the game's counters, so no move is spent. The score follows only
    // with the UpdatePVPScore call.
    void Collect(int redPieces) {
        for (int i = 0; i < redPieces; ++i) game.gameState.AddCandy(PuzzleColor::Red);
        game.UpdatePVPScore();
    }
};

TEST_F(CoopRound, TheSummedTargetLoadsTheNextBoardWithBothScoresAtZeroAndTheLastWinOpensTheList) {
    auto data = Start(2, 30);
    ASSERT_TRUE(data);
    PassBanners();
    EXPECT_EQ(game.currentLimit, 10);
    Collect(20);
    Step(2.f);   // the partner's 30 at second 1 makes 50 together
    EXPECT_TRUE(game.gameRoundFinish) << "the shared target closes the round at the partner's tick";
    Step(4.f);
    EXPECT_EQ(game.currentRound, 2);
    EXPECT_EQ(game.Level().id, 102) << "the second round plays the stage's second board";
    // Unlike the knockout, a co-op round starts its count afresh, so round 2 needs the full 20 +
    // 30 again.
    EXPECT_EQ(data->You->Score, 0);
    EXPECT_EQ(data->Players[0]->Score, 0);
    EXPECT_EQ(Opened(UIFormType::RoundShowDialog), 2);
    EXPECT_EQ(Last(UIFormType::RoundShowDialog)->GetIntParams("Round"), 2);
    PassBanners();
    Collect(20);
    Step(2.f);
    Step(4.f);
    ASSERT_TRUE(Last(UIFormType::CoOpMatchListForm)) << "a won match opens the floor list to claim";
    EXPECT_EQ(Last(UIFormType::CoOpMatchListForm)->GetIntParams("From"), 1);
    EXPECT_EQ(data->Record->rounds.size(), 2u);
    EXPECT_EQ(match().Model().CurrentCoOpLevel, 2) << "the floor advances only with the list's claim";
    // Calls the form's claim delegate directly, as nothing presses its button here. This call
    // moves the floor from 2 to 3.
    Last(UIFormType::CoOpMatchListForm)->GetDelegage("OnClaimReward")({});
    EXPECT_EQ(match().Model().CurrentCoOpLevel, 3);
    EXPECT_EQ(match().CoOpFailedCount(), 0);
}

TEST_F(CoopRound, OutOfMovesWaitsForThePartnerAndALostRoundEndsTheMatchWithTheFailedDialog) {
    auto data = Start(2, 10);
    ASSERT_TRUE(data);
    PassBanners();
    // Ten here and the partner's ten at second 1 make 20 of the 50, so only the clock can end this
    // round.
    Collect(10);
    // The limit is emptied by hand, so the end check is called by hand as well.
    game.currentLimit = 0;
    game.CheckRoundEnd();
    EXPECT_FALSE(game.gameRoundFinish) << "the partner still plays and time remains";
    // Four seconds beyond the 20-second round leave time for the failed dialog to open.
    Step(24.f);
    EXPECT_TRUE(game.gameFinished) << "the clock ran out short of the target";
    EXPECT_EQ(game.currentRound, 1) << "later boards are not played";
    ASSERT_TRUE(Last(UIFormType::LevelFailedDialog));
    EXPECT_EQ(Last(UIFormType::LevelFailedDialog)->GetIntParams("FailType"), int(LevelFailType::Coop));
    EXPECT_EQ(match().CoOpFailedCount(), 1);
    EXPECT_EQ(Opened(UIFormType::CoOpMatchListForm), 0);
}

TEST_F(CoopRound, TheFirstFloorWaitsForTheGuidesWordAndLaterFloorsStartAtOnce) {
    UserProxy& user = *ProxyManager::userProxy();
    // Clears the whole status, so the bit set below is the only thing that changes between the two
    // checks.
    user.SetWeakGuideStatus(0);
    Start(1, 0);
    Step(2.f);
    EXPECT_EQ(Opened(UIFormType::RoundShowDialog), 0) << "floor 1 waits for the guide's bit";
    user.SetWeakGuideStatus(int(WeakGuideMask::GuideNotEnoughtEnergy));
    Step(0.5f);
    EXPECT_EQ(Opened(UIFormType::RoundShowDialog), 1);

    // Forgets the forms of the first start. Otherwise its banner would be counted together with
    // the next one.
    forms.clear();
    user.SetWeakGuideStatus(0);
    // The guide's bit is still clear, so this switch alone must let the round begin.
    TutorialManager::guidesOff = true;
    Start(1, 0);
    Step(0.5f);
    EXPECT_EQ(Opened(UIFormType::RoundShowDialog), 1) << "with the guides off nothing holds the round";
}

} // namespace brindle::test
