// The knockout on a board stepped with drawing off: three timed rounds against recorded rivals
// that knock out the lower half each time, the charged red-candy booster, and a match left once
// after the network stays away.
#include "RoundModeFixture.h"

#include "game/competitions/pvp/GameUiPVP.h"
#include "game/competitions/pvp/MatchPlayerCell.h"
#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIFormType.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/net/Http.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

namespace brindle::test {

// Runs whole matches from fixed rival records, so scores and places can be worked out in advance.
// Some tests also mount the display over the same board.
class Knockout : public RoundModeTest {
protected:
    void SetUp() override {
        RoundModeTest::SetUp();
        // Three rounds of 20 seconds and 10 moves each.
        LoadRows("DiscoverMatch", "ko|1001|1|1|-1|0|3|20|10|-1|3,200;9,1|3,120;14,1|3,60;13,1\n");
        LoadRows("FakeName", "|1|Maya\n|2|Lina\n");
        LoadRows("Rabot", "|1|1|5|50,70|10|2,5\n|2|2|6|55,75|10|2,6\n");
        match().OnReloadTable();
        PuzzleMatchData::ReloadRivalTables();
        PuzzleLevel board = BoardText::Level("RGBY / GBYR / BYRG / YRGB");
        // Set beyond anybody's reach: the player collects at most 300 in these tests and the best
        // rival 210, so the clock ends the rounds and not the goal.
        board.goals = {PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 500}};
        // The board's own booster is the default one. Together with the rainbow picked below it
        // makes the two that a charged button places.
        board.extInfos.booster = PuzzleBoosterType::BoardFirework;
        WriteModeLevel(1, "PVP", board);
        auto& config = GameFramework::Instance().Config();
        // Config values are strings. The red-candy charge is full at 3, and the match is left
        // after 5 seconds without network.
        for (auto [key, value] : {std::pair{"Candy.PVPRedCandy2Booster", "3"}, {"Candy.PVPNetErrorTimeout", "5"}, {"Candy.PVPTopNumber", "4"}})
            config.AddConfig(key, value);
        UserProxy& user = *ProxyManager::userProxy();
        // Adds the finished bit to the status and leaves the other guide bits as they were.
        user.SetWeakGuideStatus(user.WeakGuideStatus() | int(WeakGuideMask::PVPGudieFinished));
        // A static that holds the picks before there is a match, so it has to be set before the
        // match data is created, and TearDown empties it again.
        PuzzleMatchData::SelectedBoostersTemp = std::vector<PuzzleBoosterType>{PuzzleBoosterType::BoardRainbow};
        Http::SetOffline(false);   // the rivals play on only while the device has its network
    }
    void TearDown() override {
        PuzzleMatchData::SelectedBoostersTemp.reset();
        // One test cuts the network, and the switch is global, so it is turned back on for
        // whatever runs next.
        Http::SetOffline(false);
        RoundModeTest::TearDown();
    }
    // Rival k scores 10 k goal pieces at second 1 of every round.
    static std::vector<std::shared_ptr<PuzzleRecord>> Records() {
        std::vector<std::shared_ptr<PuzzleRecord>> records;
        // Seven rivals and the player make the eight of a match. Rival 7 is Players[6] and gains
        // 70 a round, 210 in all.
        for (int k = 1; k <= 7; ++k) {
            auto record = std::make_shared<PuzzleRecord>(1, 1, 1, 10, 20, 14);
            for (int r = 1; r <= 3; ++r) record->rounds.push_back(RoundInfo{r, {MoveInfo{1, 1, 10 * k, -1, -1}}, {}});
            records.push_back(record);
        }
        return records;
    }
    std::shared_ptr<PuzzleMatchData> Start() {
        auto data = PuzzleMatchData::CreatePVPMatchData();
        EXPECT_TRUE(data && data->puzzleLevel);
        if (!data || !data->puzzleLevel) return data;
        // The rivals are bound before play starts, so their recorded moves are in place when the
        // first round's clock begins.
        data->BindRobat(Records());
        Play(data);
        return data;
    }
    // The round's banners close: the goals in round 1, then the round's number.
    void PassBanners() {
        // The round is checked as well, because the goals form of round 1 may still be the last
        // one of its type in later rounds and must not be closed twice.
        if (game.currentRound == 1 && Last(UIFormType::GuideGoalExp2)) Last(UIFormType::GuideGoalExp2)->OnCloseCallback();
        ASSERT_TRUE(Last(UIFormType::RoundShowDialog));
        Last(UIFormType::RoundShowDialog)->OnCloseCallback();
    }
    // Counts pieces directly, without moves or matches. The total keeps growing over the rounds,
    // so three calls with 100 give 300.
    void Collect(int redPieces) {
        for (int i = 0; i < redPieces; ++i) game.gameState.AddCandy(PuzzleColor::Red);
        game.UpdatePVPScore();
    }
    // The knockout's display from its template text over the board, as the puzzle scene mounts
    // it; null when it does not load.
    Node* MountHud(const char* source) {
        TemplateLibrary::Instance().AddSource("knockouttest/Hud", source);
        auto templ = TemplateLibrary::Instance().Load("knockouttest/Hud");
        if (!templ) return nullptr;
        // The display hangs under a root node created here, and the returned node is its child.
        // The caller ends by clearing game.gameUiPVP and destroying the returned node's parent.
        Node& root = Instantiate(templ->Prototype(), &World::Instance().Launcher().CreateRoot("KnockoutHud"));
        GameUiPVP* hud = root.GetComponent<GameUiPVP>();
        if (!hud) return nullptr;
        hud->scene = &game;
        // The game reaches the display through this reference, so mounting comes before the match
        // starts.
        game.gameUiPVP = Ref<GameUiBase>(*hud);
        return &root;
    }
    static int Standing(const PuzzleMatchData& data) {
        // Players knocked out stay in the list and are only flagged, so its size would remain 8
        // throughout.
        return int(std::count_if(data.PlayersWithYou.begin(), data.PlayersWithYou.end(), [](const auto& p) { return !p->Eliminate; }));
    }
};

TEST_F(Knockout, EightPlayersBecomeFourTwoAndOneAndTheWinOwesThePlaceWithTheNextStage) {
    auto data = Start();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->PlayersWithYou.size(), 8u);
    // Indexed by round - 1. After round 1 the player's 100 and the rivals' 70, 60 and 50 remain;
    // after round 2 the player's 200 and the best rival's 140.
    const int kStanding[] = {4, 2, 1};
    for (int round = 1; round <= 3; ++round) {
        PassBanners();
        EXPECT_EQ(game.currentLimit, 10) << "only the moves refill, round " << round;
        Collect(100);
        Step(3.f);
        EXPECT_EQ(data->Players[6]->Score, 70 * round) << "the best rival played its round's move";
        // Together with the 3 seconds above this makes 22, just past the 20-second round.
        Step(19.f);
        // The toasts pile up over the match, so round n needs at least n of them.
        EXPECT_TRUE(std::count(toasts.begin(), toasts.end(), int(CandyToastType::RoundOver)) >= round) << "time up, round " << round;
        // Time for the knockout to play out and the next round's banner to open, or the award
        // after the last round.
        Step(12.f);
        EXPECT_EQ(Standing(*data), kStanding[round - 1]) << "after round " << round;
    }
    EXPECT_EQ(data->You->Score, 300) << "progress carries over the rounds";
    EXPECT_EQ(data->PVPRank, 1);
    EXPECT_EQ(match().Model().CurrentPVPLevel, 2) << "the stage rises";
    EXPECT_EQ(Grants::OwedWithTag("pvp.place").size(), 1u) << "with the place's reward owed in the same commit";
    EXPECT_EQ(Opened(UIFormType::PVPAwardRankDialog), 1);
    EXPECT_EQ(data->Record->rounds.size(), 3u);
}

TEST_F(Knockout, TheLastFiveSecondsOfARoundBeepOnceASecond) {
    auto data = Start();
    ASSERT_TRUE(data);
    // Seconds left on the round's clock at each sound, with the real time it played at.
    std::vector<std::pair<int, double>> beeps, timeUp;
    game.onSound = [&](const std::string& name, float) {
        // Seconds left are the round's length less the seconds played: at 15 of 20 the value is 5,
        // which is where the first beep belongs.
        const std::pair<int, double> at{data->TimesPerRound - game.m_Duration, realTime};
        if (name == "countdown#60033") beeps.push_back(at);
        if (name == "level_start") timeUp.push_back(at);
    };
    PassBanners();
    // Three seconds more than the round, so the sound at zero is caught and a beep too many would
    // be noticed.
    Step(float(data->TimesPerRound) + 3.f);
    ASSERT_EQ(beeps.size(), 5u);
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        EXPECT_EQ(beeps[i].first, 5 - int(i)) << "beep " << i;
        // The first beep has none before it to measure from.
        if (i > 0) EXPECT_DOUBLE_EQ(beeps[i].second - beeps[i - 1].second, 1.0) << "a second apart, beep " << i;
    }
    ASSERT_EQ(timeUp.size(), 1u) << "time up sounds once, on the tick after the last beep";
    EXPECT_EQ(timeUp[0].first, 0);
    EXPECT_DOUBLE_EQ(timeUp[0].second - beeps.back().second, 1.0);
}

TEST_F(Knockout, TheChargedBoosterPlacesEveryPickedSpecialAtOnceAndRedCandiesWaitForTheBoard) {
    auto data = Start();
    ASSERT_TRUE(data);
    PassBanners();
    Step(1.f);
    // Five candies against a charge of 3: the last two must be dropped, not saved for the next
    // charge.
    for (int i = 0; i < 5; ++i) game.AddRedCandy();
    EXPECT_EQ(game.redCandyNum, 3) << "the charge never exceeds its size";
    ASSERT_TRUE(game.CanUsePVPBooster());
    game.OnClickPVPBooster();
    EXPECT_EQ(game.redCandyNum, 0);
    EXPECT_EQ(game.gameState.PVPBoosterUseNum, 1);
    // Collecting is blocked from the click until the board settles. Otherwise the booster's own
    // blast could charge the next one.
    game.AddRedCandy();
    EXPECT_EQ(game.redCandyNum, 0) << "red candies of the booster's blast do not count";
    Step(0.5f);
    // Half a second and this quarter make 0.75 s, between the placing and the setting off, the
    // only stretch in which the placed boosters can be counted.
    PuzzleRunner::Step(game, 0.25f);   // placed at 0.65 s, set off at 1 s
    EXPECT_EQ(game.redCandiesBoosters.size(), data->SelectedBoostersWithDefault.size()) << "the default and the picked one, at once";
    Step(6.f);
    EXPECT_FALSE(game.forbidCollectRed) << "the board settled";
    game.AddRedCandy();
    EXPECT_EQ(game.redCandyNum, 1);

    // More boosters than plain candies: the button does nothing.
    game.redCandyNum = 3;
    // The charge has just been filled by hand, so the number of boosters is the only ground for
    // refusal: 40 cannot fit on a board of 16 cells.
    data->SelectedBoostersWithDefault.assign(40, PuzzleBoosterType::BoardRoundBomb);
    EXPECT_FALSE(game.CanUsePVPBooster());
    game.OnClickPVPBooster();
    // A refused click must cost nothing: the charge stays full and the use is not counted.
    EXPECT_EQ(game.redCandyNum, 3);
    EXPECT_EQ(game.gameState.PVPBoosterUseNum, 1);
}

TEST_F(Knockout, WithoutNetworkTheRoundStopsTakingMovesAndTheMatchIsLeftOnce) {
    auto data = Start();
    ASSERT_TRUE(data);
    PassBanners();
    Step(2.f);
    ASSERT_TRUE(game.TakesInput());
    Http::SetOffline(true);
    Step(1.f);
    EXPECT_EQ(Opened(UIFormType::NetworkErrorDialog), 0) << "one tick offline passes silently";
    Step(1.f);
    EXPECT_EQ(Opened(UIFormType::NetworkErrorDialog), 1);
    EXPECT_FALSE(game.TakesInput()) << "no move while the network is away";
    // Noted two seconds into the outage, to show later that the rivals gained nothing while
    // offline.
    const int rivalsScore = data->Players[6]->Score;
    // With the two seconds above this makes six offline, past the configured five.
    Step(4.f);
    EXPECT_TRUE(game.leavingMatch) << "the match is left after five offline seconds";
    EXPECT_TRUE(game.gameRoundFinish) << "the round closed first";
    // Read after the match has been left. Five more seconds must not move it, nor open a second
    // dialog.
    const int clock = game.m_Duration;
    Step(5.f);
    EXPECT_EQ(game.m_Duration, clock) << "the countdown never ticks again";
    EXPECT_EQ(data->Players[6]->Score, rivalsScore) << "rivals do not play on while offline";
    EXPECT_EQ(Opened(UIFormType::NetworkErrorDialog), 1);
}

} // namespace brindle::test

namespace brindle::test {
namespace {

// The GameUiPVP attributes name nodes of this template, so renaming a node means changing its
// attribute too. The inactive Entry, Pip, Round and Cell are patterns for copying, while Targets,
// Steps, Rounds and Players start empty and receive the copies.
constexpr const char* kPvpHud = R"(<Node name="HudPVP">
  <GameUiPVP goalUi="Goals" TargetParent="Targets" goalTemplate="Entry" stepRow="Steps" stepCell="Pip" timerFill="Fill"
             timerText="Time" roundRow="Rounds" roundCell="Round" playerRow="Players" playerCell="Cell"/>
  <Node name="Goals"><GoalUi group="Goals/Row"/><Node name="Row"><HorizontalLayout/></Node></Node>
  <Node name="Entry" active="false">
    <GoalUiElement image="Entry/Icon" amountText="Entry/Count" tickImage="Entry/Tick"/>
    <Node name="Icon"><Image/></Node><Node name="Count"><Label/></Node><Node name="Tick" active="false"><Image/></Node>
  </Node>
  <Node name="Targets"/>
  <Node name="Steps"/>
  <Node name="Pip" active="false"><Node name="On" active="false"/></Node>
  <Node name="Fill"><Image type="Filled"/></Node>
  <Node name="Time"><Label/></Node>
  <Node name="Rounds"/>
  <Node name="Round" active="false"><Node name="On" active="false"/><Node name="Text"><Label/></Node></Node>
  <Node name="Players"/>
  <Node name="Cell" active="false">
    <PVPPlayerCell/>
    <Node name="PlayerName"><Label/></Node><Node name="PlayerScore"><Label/></Node>
    <Node name="DoneTag" active="false"/><Node name="Eliminate" active="false"/>
  </Node>
</Node>)";

// Needs no board, since it calls only static and free functions.
TEST(KnockoutDisplay, GoalsShrinkWithTheirCountAndLongNamesAreCut) {
    const struct {
        int goals;
        float scale, spacing;
    } kCases[] = {{1, 0.8f, 8.f}, {2, 0.8f, 8.f}, {3, 0.7272727f, -6.f}, {4, 0.6590909f, -24.f}, {5, 0.6590909f, -24.f}};
    // Two goals look like one, and five like four, so the size changes only at three and at four
    // goals.
    for (const auto& c : kCases) {
        // The expected scales are written to seven digits, hence the tolerance, while the spacings
        // are whole numbers and compare exactly.
        EXPECT_NEAR(GameUiMatchBase::GoalScale(c.goals), c.scale, 1e-6f) << c.goals << " goals";
        EXPECT_EQ(GameUiMatchBase::GoalSpacing(c.goals), c.spacing) << c.goals << " goals";
    }
    // Up to seven characters a name stays whole; a longer one keeps its first five and two dots.
    // Characters count, not bytes: the accented letter takes two bytes in UTF-8, yet "Lucía" is
    // kept as five.
    const std::pair<const char*, const char*> kNames[] = {
        {"Rosalin", "Rosalin"}, {"Rosalind", "Rosal.."}, {"Lucía Mar", "Lucía.."}, {"", ""}};
    for (auto [name, shown] : kNames) EXPECT_EQ(ShortPlayerName(name), shown) << name;
}

TEST_F(Knockout, TheDisplayShowsTheClockThePipsAndTheRanking) {
    Node* mounted = MountHud(kPvpHud);
    ASSERT_TRUE(mounted);
    Node& root = *mounted;
    GameUiPVP* hud = root.GetComponent<GameUiPVP>();
    auto data = Start();
    ASSERT_TRUE(data);
    data->TimesPerRound = 20;
    // Builds the rows of pips, rounds and players that the checks below look into.
    hud->BeforePreBoard();
    Label* time = root.Find("Time")->GetComponent<Label>();
    Image* fill = root.Find("Fill")->GetComponent<Image>();
    // The argument is the seconds played, not the seconds left: 19 of 20 leaves 1, and 1 / 20
    // fills 0.05 of the bar.
    hud->UpdateCountDownTime(19);
    EXPECT_EQ(time->Text(), "1s") << "a second left";
    EXPECT_NEAR(fill->FillAmount(), 0.05f, 1e-6f);
    hud->UpdateCountDownTime(20);
    EXPECT_EQ(time->Text(), "") << "time is up";
    EXPECT_EQ(fill->FillAmount(), 0.f);
    EXPECT_EQ(root.Find("Steps")->ChildCount(), 10u) << "a pip a move of the round";
    // Four moves left light the pips at index 0 to 3, so index 4 is the first dark one.
    hud->UpdateLimitText(4);
    EXPECT_TRUE(root.Find("Steps")->Child(3).Find("On")->ActiveSelf());
    EXPECT_FALSE(root.Find("Steps")->Child(4).Find("On")->ActiveSelf());

    // A rival that overtakes the player moves up one place, the player down one, in one slide.
    ASSERT_EQ(root.Find("Players")->ChildCount(), 8u);
    // Everybody else still has 0, so 5 points lift this rival over the player, who held place 0.
    // The new places are stored at once, while the cells are still sliding.
    data->Players[0]->Score = 5;
    hud->CheckAddPlayerPath(false);
    EXPECT_TRUE(hud->IsPlayingPath);
    EXPECT_EQ(data->Players[0]->IndexOf, 0);
    EXPECT_EQ(data->You->IndexOf, 1);
    // Nine points deserve the first place, but a slide is running, so this rival keeps index 2 for
    // now.
    data->Players[1]->Score = 9;
    hud->CheckAddPlayerPath(false);
    EXPECT_EQ(data->Players[1]->IndexOf, 2) << "a second overtaking waits for the running slide";
    // Clock, update, late update and end of frame are driven by hand in this order. The waiting
    // overtaking is also taken up during these frames, without another call to CheckAddPlayerPath.
    for (int i = 0; i < 120; ++i) {   // two seconds of the world's frames: the slides are tweens
        Clock::Instance().Advance(1.f / 60.f);
        World::Instance().UpdatePhase();
        World::Instance().LateUpdatePhase();
        World::Instance().EndFrame();
    }
    EXPECT_FALSE(hud->IsPlayingPath);
    EXPECT_EQ(data->Players[1]->IndexOf, 0);
    // Cells are found by player id: 1 is Players[0] and 0 is the player. The final order is
    // Players[1], Players[0], the player, at 0, 90 and 180.
    EXPECT_EQ(hud->CellOf(1)->GetNode().AnchoredPosition().x, 90.f) << "second place, before the player";
    EXPECT_EQ(hud->CellOf(0)->GetNode().AnchoredPosition().x, 180.f);
    // Id 3 is Players[2] at index 3. The player's cell before it is 30 wider than the others, so
    // it stands at 270 + 30 = 300.
    EXPECT_EQ(hud->CellOf(3)->GetNode().AnchoredPosition().x, 3 * 90.f + 30.f) << "after the player's wider cell";
    // The game lets go of the display before its nodes are destroyed, so it holds no reference to
    // a display that is gone.
    game.gameUiPVP = Ref<GameUiBase>();
    root.Parent()->Destroy();
}

// The next round's intro plays under its banner: the round row has moved on by then.
TEST_F(Knockout, TheNextRoundsIntroShowsItsOwnRoundNumber) {
    Node* mounted = MountHud(kPvpHud);
    ASSERT_TRUE(mounted);
    GameUiPVP* hud = mounted->GetComponent<GameUiPVP>();
    auto data = Start();
    ASSERT_TRUE(data);
    hud->BeforePreBoard();
    const Node* rounds = mounted->Find("Rounds");
    ASSERT_EQ(rounds->ChildCount(), 3u);
    EXPECT_TRUE(rounds->Child(0).Find("On")->ActiveSelf());
    // Set by hand, so the intro can be checked without playing round 1 to its end.
    game.currentRound = 2;
    hud->PlayStepsAnimation();
    // The count is checked again because the intro may refresh the row but must not add a second
    // set of marks.
    ASSERT_EQ(rounds->ChildCount(), 3u);
    EXPECT_FALSE(rounds->Child(0).Find("On")->ActiveSelf());
    EXPECT_TRUE(rounds->Child(1).Find("On")->ActiveSelf()) << "round two's intro under round two's number";
    game.gameUiPVP = Ref<GameUiBase>();
    mounted->Parent()->Destroy();
}

// Names come from other players' uploads: a tag in one is shown as typed, never drawn as markup.
TEST_F(Knockout, AServedNameWithTagsIsShownAsPlainText) {
    Node* mounted = MountHud(kPvpHud);
    ASSERT_TRUE(mounted);
    Node& root = *mounted;
    GameUiPVP* hud = root.GetComponent<GameUiPVP>();
    const std::string tagged = "<size=200><color=#FF0000>Bo</color></size>";
    // Start is not used here, since the name has to be in the record before the rivals are bound.
    auto records = Records();
    records[0]->user = UserInfo{tagged, "3"};
    auto data = PuzzleMatchData::CreatePVPMatchData();
    ASSERT_TRUE(data && data->puzzleLevel);
    data->BindRobat(records);
    Play(data);
    hud->BeforePreBoard();
    // The match data keeps the name as it was served. Only the cell shortens it.
    ASSERT_EQ(data->Players[0]->PlayerName, tagged);
    MatchPlayerCell* cell = hud->CellOf(data->Players[0]->PlayerId);
    ASSERT_TRUE(cell);
    Label* name = cell->GetNode().Find("PlayerName")->GetComponent<Label>();
    EXPECT_FALSE(name->RichTextEnabled());
    // The cut counts the tag's characters like any others, so the cell shows "<size..".
    EXPECT_EQ(name->PlainText(), ShortPlayerName(tagged)) << "the tags stay characters, cut like any name";
    game.gameUiPVP = Ref<GameUiBase>();
    root.Parent()->Destroy();
}

} // namespace
} // namespace brindle::test
