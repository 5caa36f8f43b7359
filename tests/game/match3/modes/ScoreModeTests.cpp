// The high-score and rush runs on a board stepped with drawing off: the stages a score reaches and
// what they pay, the extra moves of a high-scoring move, the end of a run with its revive offer,
// rush rounds over carried points, and the best stage saved with the owe of its rewards.
#include "../controller/MatchDataFixture.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/match3/hud/modes/GameUiHighScore.h"
#include "game/match3/modes/highscore/ScoreModeRules.h"
#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIFormType.h"

#include <limits>

namespace brindle::test {

// Fixture that starts high-score or rush runs from two stage rows of its own. The form hook stores
// each request in `forms` instead of showing a dialog, so a test answers a dialog by calling the
// callbacks in the stored bag. `forms` is not cleared within a test, so the counts from Opened()
// are running totals.
class ScoreModes : public MatchDataTest {
protected:
    PuzzleGame game;
    std::vector<std::pair<int, GuiParamsRef>> forms;

    void SetUp() override {
        MatchDataTest::SetUp();
        LoadRows("DiscoverMatch", "hs|3001|1|3|-1|0|0|0|20|1000,3000,6000|2,5|2,10;403,1|2,20;406,1\n"
                                  "rush|4001|1|4|-1|0|0|60|0|1000,3000,6000|2,5|2,10;403,1|2,20;406,1\n");
        // Comes after LoadRows, so the reload finds the two rows above.
        match().OnReloadTable();
        for (const char* mode : {"HighScore", "Rush"}) WriteModeLevel(mode, 1);
        auto& config = GameFramework::Instance().Config();
        // The figures the tests count on: a move must earn more than 300 points to add 2 moves, a
        // high-score revive adds 5 moves, and a rush revive gives 15 seconds.
        for (auto [key, value] : {std::pair{"HighScore.ScoreToStep", "300"}, {"HS.Reach50ExtraStep", "2"}, {"HS.AddStepsAD", "5"},
                                  {"HighScore.FreeTimes", "2"}, {"Rush.FreeTimes", "2"}, {"Rush.AddTimeAD", "15"}})
            config.AddConfig(key, value);
        game.modeHooks.openForm = [this](int form, GuiParamsRef bag) { forms.emplace_back(form, std::move(bag)); };
    }
    void WriteModeLevel(const char* mode, int id) {
        const auto path = std::filesystem::path(m_folder.File("package")) / AssetUtility::PuzzleLevelPath(id, mode);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << PuzzleLevelReader::Write(BoardText::Level("RRGR / GBYB / BYRG / YGBY"));
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which would then go on
    // with a board that was never started.
    void Start(const std::shared_ptr<PuzzleMatchData>& data) {
        ASSERT_TRUE(data && data->puzzleLevel);
        PuzzleRunSetup setup;
        setup.level = data->puzzleLevel;
        setup.matchData = data;
        game.ResetLevelData(setup);
        game.StartRoundMode();
    }
    // Hands the whole span to the runner in one call, with no splitting into smaller steps here.
    void Step(float seconds) { PuzzleRunner::Step(game, seconds); }
    // One settled move that earned `points`.
    void Move(int points) {
        // The points go in before the settle, because the settle is where the move's earnings are
        // judged. No move is spent by this helper, so the limit changes only through bonuses,
        // revives or ResetMove.
        game.AddGameScore(points);
        game.OnRoundBoardSettled();
    }
    int Opened(UIFormType form) const {
        return int(std::count_if(forms.begin(), forms.end(), [form](const auto& f) { return f.first == int(form); }));
    }
    GuiParamsRef Last(UIFormType form) const {
        // Searches from the newest request back, so a second revive offer hides the first. The
        // result is null when the form was never asked for.
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if (it->first == int(form)) return it->second;
        return nullptr;
    }
};

TEST_F(ScoreModes, TheRunsTakeTheirStageRowAndCountStagesAndRewards) {
    auto hs = PuzzleMatchData::CreateHighScoreMatchData();
    EXPECT_EQ(hs->CandyMode, PuzzleMode::HighScore);
    EXPECT_EQ(hs->TotalMoves, 20);
    ASSERT_EQ(hs->Players.size(), 1u);
    EXPECT_EQ(hs->Players[0], hs->You);
    EXPECT_EQ(hs->PlayersWithYou, hs->Players);
    auto rush = PuzzleMatchData::CreateRushMatchData();
    // Rush is bound by time, so its move count is set to the largest int.
    EXPECT_EQ(rush->TotalMoves, std::numeric_limits<int>::max());
    EXPECT_EQ(rush->TotalRound, 3);
    EXPECT_EQ(rush->TimesPerRound, 60);
    EXPECT_TRUE(rush->limitedTime);
    // A stage counts as reached at exactly its line: 999 is still stage 0 and 1000 is stage 1.
    // Scores far past the last line stay at stage 3.
    const struct {
        int score, stage;
    } kStages[] = {{0, 0}, {999, 0}, {1000, 1}, {2999, 1}, {3000, 2}, {6000, 3}, {90000, 3}};
    for (const auto& c : kStages) EXPECT_EQ(rush->GetRewardStageHS_Rush(c.score), c.stage) << c.score;
    // The first stage is left out and the last one included: from 1 to 3 gives the two items of
    // stage 2, then the two of stage 3. From 2 to 2 is therefore empty.
    const std::vector<ItemData> rewards = rush->GetHighScoreRushRewards(1, 3);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].id, 2);
    EXPECT_EQ(rewards[0].num, 10);
    EXPECT_EQ(rewards[3].id, 406);
    EXPECT_TRUE(rush->GetHighScoreRushRewards(2, 2).empty());
}

TEST_F(ScoreModes, OnlyAMovePastTheBonusLineAddsMoves) {
    Start(PuzzleMatchData::CreateHighScoreMatchData());
    Step(1.5f);
    ASSERT_EQ(game.currentLimit, 20);
    Move(300);   // exactly the line: nothing
    EXPECT_EQ(game.currentLimit, 20);
    // The bonus looks at this move's 301 points, not at the total, and 20 + 2 gives 22.
    Move(301);
    EXPECT_EQ(game.currentLimit, 22);
    // The player's own record follows the board: the same 22 moves, and 300 + 301 = 601 points.
    EXPECT_EQ(game.MatchData()->You->RemainMoves, 22);
    EXPECT_EQ(game.MatchData()->You->Score, 601);
}

TEST_F(ScoreModes, AShortRunOffersTheReviveWhoseMovesResumeIt) {
    Start(PuzzleMatchData::CreateHighScoreMatchData());
    Step(1.5f);
    // With no moves left, the next settle ends the run. 100 points are far below the 6000 that
    // would end it without an offer.
    game.ResetMove(0);
    Move(100);
    // The offer does not open at the settle itself, so the board is stepped on before the forms
    // are counted.
    Step(2.5f);
    ASSERT_EQ(Opened(UIFormType::HighScoreReviveDialog), 1);
    EXPECT_TRUE(game.gameRoundFinish);
    EXPECT_FALSE(game.TakesInput());
    // The advert pays out: five moves, the round open again.
    GuiParamsRef revive = Last(UIFormType::HighScoreReviveDialog);
    EXPECT_EQ(revive->GetIntParams("Score"), 100);
    // Stands in for the dialog reporting a finished advert. The move limit goes from 0 to 5.
    revive->GetDelegage("OnRevive")({});
    EXPECT_EQ(game.currentLimit, 5);
    EXPECT_FALSE(game.gameRoundFinish);
    EXPECT_EQ(game.gameRecorder.ReviveTime, 1);
    // Closing a second offer opens the banner on the run's score.
    game.ResetMove(0);
    Move(200);
    Step(2.5f);
    // Two in all: the offer already answered and the new one, so one revive does not use up the
    // offers.
    ASSERT_EQ(Opened(UIFormType::HighScoreReviveDialog), 2);
    Last(UIFormType::HighScoreReviveDialog)->OnClickCallback("CloseBtn");
    ASSERT_EQ(Opened(UIFormType::HighScoreBannerDialog), 1);
    // The score carries over the revive: 100 before it and 200 after.
    EXPECT_EQ(Last(UIFormType::HighScoreBannerDialog)->GetIntParams("currentScore"), 300);
}

TEST_F(ScoreModes, TheTopScoreEndsTheRunWithMovesLeftAndNoRevive) {
    Start(PuzzleMatchData::CreateHighScoreMatchData());
    Step(1.5f);
    // 6000 is the last stage's line, so the run ends although moves remain.
    Move(6000);
    Step(4.f);
    EXPECT_EQ(Opened(UIFormType::HighScoreReviveDialog), 0);
    EXPECT_EQ(Opened(UIFormType::EncourgeText), 1);
    EXPECT_EQ(Opened(UIFormType::HighScoreBannerDialog), 1);
}

TEST_F(ScoreModes, RushRoundsCountCarriedPointsAndAReviveGivesTimeInTheSameRound) {
    Start(PuzzleMatchData::CreateRushMatchData());
    // Each round starts when its banner closes.
    auto closeBanner = [this] {
        // The ASSERT keeps a missing banner from being dereferenced, but it returns only from this
        // lambda.
        ASSERT_TRUE(Last(UIFormType::RoundShowDialog));
        Last(UIFormType::RoundShowDialog)->OnCloseCallback();
    };
    EXPECT_EQ(game.currentRound, 1);
    closeBanner();
    // 1200 passes round 1's line of 1000, and the whole 1200 is carried into round 2.
    Move(1200);
    Step(4.f);
    ASSERT_EQ(game.currentRound, 2);
    EXPECT_EQ(Opened(UIFormType::RoundShowDialog), 2);
    closeBanner();
    // Round 2 needs 3000 points in all, round 1's included.
    Move(1700);
    Step(2.f);
    // 1200 + 1700 = 2900 is still short of 3000, so the round stays open until its 60 seconds run
    // out below.
    EXPECT_EQ(game.currentRound, 2);
    Step(61.f);
    ASSERT_EQ(Opened(UIFormType::HighScoreReviveDialog), 1);
    Last(UIFormType::HighScoreReviveDialog)->GetDelegage("OnRevive")({});
    // Fifteen seconds left in round 2, with its own target.
    EXPECT_EQ(GameUiRush::TimerText(60, game.m_Duration - 1), "15s");
    // 13 seconds fit inside the 15 the revive gave, so the round must still be open.
    Step(13.f);
    EXPECT_EQ(game.currentRound, 2);
    EXPECT_FALSE(game.gameRoundFinish);
    // Brings the total from 2900 to exactly 3000, which is enough to pass the round.
    Move(100);
    Step(4.f);
    EXPECT_EQ(game.currentRound, 3);
}

TEST_F(ScoreModes, ANewBestStageIsSavedWithTheOweOfItsRewardsOnce) {
    PuzzleMatchData::CreateHighScoreMatchData();
    // 3500 lies between 3000 and 6000, so it reaches stage 2. With no stage saved before, stages 1
    // and 2 are both owed in one grant.
    const GrantId grant = ScoreModeRules::OweNewStages(PuzzleMode::HighScore, 3500);
    ASSERT_NE(grant, Grants::kNone);
    EXPECT_EQ(match().HighScoreStage(), 2);
    const auto owed = Grants::Find(grant);
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->items.size(), 3u);   // 5 gems, 10 gems, a chest
    // The same run claimed again, or a lower one, owes nothing more.
    EXPECT_EQ(ScoreModeRules::OweNewStages(PuzzleMode::HighScore, 3500), Grants::kNone);
    // 1200 is only stage 1, below the saved stage 2, so the saved best is not lowered and no grant
    // is made.
    EXPECT_EQ(ScoreModeRules::OweNewStages(PuzzleMode::HighScore, 1200), Grants::kNone);
    ScoreModeRun run;
    run.score = 3500;
    // Claiming through the run's own path with the same score must also leave the single grant
    // already owed.
    ScoreModeRules::OnClaimReward(run);
    EXPECT_EQ(match().HighScoreStage(), 2);
    EXPECT_EQ(Grants::OwedWithTag(ScoreModeRules::kOweTag).size(), 1u);
}

TEST_F(ScoreModes, TheDisplaysPlaceMarkersFillTheStageAndCountTheClock) {
    // The three markers lie on one line, x = 480 * score / top - 255: for 3000 of 6000 that is 240
    // - 255 = -15.
    EXPECT_FLOAT_EQ(GameUiHighScore::MarkerX(1000, 6000), -175.f);
    EXPECT_FLOAT_EQ(GameUiHighScore::MarkerX(3000, 6000), -15.f);
    EXPECT_FLOAT_EQ(GameUiHighScore::MarkerX(6000, 6000), 225.f);
    // The fill is measured within the current stage: (2000 - 1000) / (3000 - 1000) = 0.5.
    EXPECT_FLOAT_EQ(GameUiRush::StageFill(2000, 1000, 3000), 0.5f);
    EXPECT_EQ(GameUiRush::TimerText(60, 59), "1s");
    // At the limit the text is empty rather than "0s".
    EXPECT_EQ(GameUiRush::TimerText(60, 60), "");
}

} // namespace brindle::test
