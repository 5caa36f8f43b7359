// The match event's variants: races against generated racers (red carpet 76: finish minutes 30,
// 60, 90, 120, six orders) and Winner Share rounds (71: 100 actors, drops of 10 to 30 %).
#include "MatchEventFixture.h"

#include "game/competitions/MultTussleForm.h"
#include "game/playerdata/Grants.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiEventListener.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"

#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"
#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include <sstream>
#include "engine/scene/World.h"

#include <algorithm>

namespace brindle::test {

class MatchRaces : public MatchEventTest {
protected:
    void SetUp() override {
        MatchEventTest::SetUp();
        StartEvent(76);
        start = model()->Tussle->StartTime;
    }
    // Places the generated racers' finish times, in racer order (the player stays first).
    static void FinishMinutes(std::vector<int> minutes) {
        auto& players = model()->Tussle->players;
        for (std::size_t i = 1; i < players.size(); ++i) players[i].FinishTime = minutes[i - 1] * 60;
    }
    static int ProgressOf(int finishMinute) {
        for (const TusslePlayer& p : model()->Tussle->players)
            if (p.Id != 0 && p.FinishTime == finishMinute * 60) return p.Progress;
        return -1;
    }
    static MatchActivity::TussleStatus Status(int& rank) { return match().CheckTussleStatus(rank); }
    int64_t start = 0;
};

TEST_F(MatchRaces, RacersMoveLinearlyInTimeToTheirFinishMinute) {
    std::vector<int> finish;
    for (const TusslePlayer& p : model()->Tussle->players)
        if (p.Id != 0) finish.push_back(p.FinishTime);
    std::sort(finish.begin(), finish.end());
    EXPECT_EQ(finish, (std::vector<int>{1800, 3600, 5400, 7200}));
    EXPECT_EQ(model()->Tussle->players.front().Name, "You");

    FinishMinutes({10, 20, 30, 40});
    ASSERT_EQ(model()->activity()->GoalNum(), 6);
    // Half way for the 10-minute racer after 5 minutes; under one order for the 40-minute one.
    SetNow(start + 300);
    match().FreshOtherPlayerProcess();
    EXPECT_EQ(ProgressOf(10), 3);
    EXPECT_EQ(ProgressOf(40), 0);
    SetNow(start + 600);
    match().FreshOtherPlayerProcess();
    EXPECT_EQ(ProgressOf(10), 6);
    // Progress never goes down, and a zero finish time is home at once without dividing.
    FinishMinutes({0, 20, 30, 40});
    match().FreshOtherPlayerProcess();
    EXPECT_EQ(ProgressOf(0), 6);
}

TEST_F(MatchRaces, ARacersProgressIsItsShareOfTheGoalRoundedDown) {
    // The red carpet's first round asking for 30 orders: after 300 s the 10-minute racer has 15,
    // the 40-minute one 3.75, shown as 3.
    std::string rows = ReadWhole(SourceFile("content/tables/competitions/MatchActivity.txt"));
    const std::string round = "Red carpet I|7601|76|10110|10111|1|1|6|";
    const auto at = rows.find(round);
    ASSERT_NE(at, std::string::npos);
    rows.replace(at, round.size(), "Red carpet I|7601|76|10110|10111|1|1|30|");
    DataTables::Main().DestroyDataTable("MatchActivity");
    LoadRows("MatchActivity", rows);
    activity().OnReloadTable();
    StartEvent(76);
    start = model()->Tussle->StartTime;
    ASSERT_EQ(model()->activity()->GoalNum(), 30);
    FinishMinutes({10, 20, 30, 40});
    SetNow(start + 300);
    match().FreshOtherPlayerProcess();
    EXPECT_EQ(ProgressOf(10), 15);
    EXPECT_EQ(ProgressOf(20), 7);
    EXPECT_EQ(ProgressOf(40), 3);
}

TEST_F(MatchRaces, TheFirstThreeHomePlaceAndTheRestLose) {
    FinishMinutes({10, 20, 30, 40});
    int rank = 0;
    struct Step {
        int at;            // seconds after the start
        int orders;        // orders the player hands in at that moment
        MatchActivity::TussleStatus status;
        int rank;
    };
    const Step steps[] = {
        {60, 2, MatchActivity::TussleStatus::Continue, 1},
        {1500, 3, MatchActivity::TussleStatus::Continue, 3},   // two racers home; level with the third, ahead by order
        {1790, 1, MatchActivity::TussleStatus::YouWin, 3},     // home just before the third racer
        {7300, 3, MatchActivity::TussleStatus::YouWin, 3},     // stays decided; progress stays clamped
    };
    for (const Step& s : steps) {
        SetNow(start + s.at);
        for (int i = 0; i < s.orders; ++i) match().DoTussleTask(MatchActivity::TaskType::FinishOrder, 1);
        EXPECT_EQ(Status(rank), s.status) << s.at;
        EXPECT_EQ(rank, s.rank) << s.at;
    }
    EXPECT_EQ(match().CurrentMultPorcess(), 6);
    EXPECT_EQ(model()->Tussle->YouFinishTime, start + 1790);
}

TEST_F(MatchRaces, ThreeOthersHomeBeforeThePlayerLose) {
    FinishMinutes({10, 20, 30, 40});
    int rank = 0;
    SetNow(start + 1800);
    EXPECT_EQ(Status(rank), MatchActivity::TussleStatus::YouFail);
    EXPECT_EQ(rank, -1);
    SetNow(start + 1900);
    for (int i = 0; i < 6; ++i) match().DoTussleTask(MatchActivity::TaskType::FinishOrder, 1);
    EXPECT_EQ(Status(rank), MatchActivity::TussleStatus::YouFail);
    EXPECT_EQ(rank, 4);
    // Coins count nothing in an order race.
    match().DoTussleTask(MatchActivity::TaskType::CollectCoins, 500);
    EXPECT_EQ(match().CurrentMultPorcess(), 6);
}

TEST_F(MatchRaces, FinishersAreAnnouncedOnceInFinishingOrder) {
    FinishMinutes({40, 10, 30, 20});
    SetNow(start + 1900);
    match().FreshOtherPlayerProcess();
    int rank = 0;
    std::vector<int> minutes, ranks;
    while (const auto racer = match().CheckPlayer(rank)) {
        minutes.push_back(racer->FinishTime / 60);
        ranks.push_back(rank);
    }
    EXPECT_EQ(minutes, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rank, -1);
}

TEST_F(MatchRaces, APlacedRoundIsOwedOnceTogetherWithItsSettledMark) {
    const auto owed = match().OweTusslePlace(3);
    ASSERT_TRUE(owed.has_value());
    const auto record = Grants::Find(*owed);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->tag, MatchActivity::kRaceOweTag);
    ASSERT_EQ(record->items.size(), 1u);
    EXPECT_EQ(record->items.front().num, 150);   // Reward3 of round I
    EXPECT_TRUE(model()->Tussle->Settled);
    // Written before the owe: a restart finds the race settled and the owe waiting.
    EXPECT_NE(activity().Text().find("\"Settled\":true"), std::string::npos);
    EXPECT_FALSE(match().OweTusslePlace(3).has_value());
    // The next round starts unsettled.
    ASSERT_TRUE(match().GoNextRound(true));
    EXPECT_FALSE(model()->Tussle->Settled);
}

TEST_F(MatchRaces, ARowListingTooFewFinishMinutesLeavesTheRestOutOfTheRace) {
    DataTables::Main().DestroyDataTable("MatchActivity");
    LoadRows("MatchActivity", "r|7601|76|10110|10111|1|1|6|14112|5|2,50|2,25|3,150|30|-1\n");
    activity().OnReloadTable();
    StartEvent(76);
    SetNow(model()->Tussle->StartTime + 100000);
    int rank = 0;
    EXPECT_EQ(Status(rank), MatchActivity::TussleStatus::Continue);
    EXPECT_EQ(match().GetFinishedPlayers().size(), 1u);
}

// Each race round's goal line: its count in the round's text, with the coin picture on the coin
// round (a label that draws it), or the word for coins where the label draws no pictures
// (Toffee's talk); the other rounds show the count alone.
TEST_F(MatchRaces, TheCoinRoundsGoalLineShowsTheCoinPicture) {
    LocalizationComponent& dictionary = GameFramework::Instance().Localization();
    std::istringstream texts(ReadWhole(SourceFile("content/competitions/texts/English.txt")));
    for (std::string line; std::getline(texts, line);)
        if (const size_t bar = line.find('|'); bar != std::string::npos && line.front() != '#')
            dictionary.AddRawString(line.substr(0, bar), line.substr(bar + 1));
    struct Case { int row; bool inlineCoin; std::string line; };
    const Case kCases[] = {
        {7601, true, "Deliver 6 orders before the others"},
        {7401, true, "Merge 30 stars before the others"},
        {7602, true, "Earn 2000 <sprite name=coin> before the others"},
        {7602, false, "Earn 2000 coins before the others"},
    };
    for (const Case& c : kCases) {
        const auto row = DataTables::Main().GetDataRow<DRMatchActivity>(c.row);
        ASSERT_TRUE(row) << c.row;
        EXPECT_EQ(MultTussleForm::GoalText(*row, c.inlineCoin), c.line) << c.row;
    }
    Node& node = World::Instance().Launcher().CreateRoot("GoalLine");
    Label& label = node.AddComponent<Label>();
    MultTussleForm::ShowGoalCoin(label);
    EXPECT_TRUE(label.RichTextEnabled());
    node.Destroy();
}

class MatchWinnerShare : public MatchEventTest {
protected:
    void SetUp() override {
        MatchEventTest::SetUp();
        StartEvent(71);
    }
    static void HandIn(int orders) { merge().Model().finishActivityOrderCount += orders; }
};

TEST_F(MatchWinnerShare, EachStageDropsTheCrowdWithinTheRuleRoundingHalvesToEven) {
    for (int i = 0; i < 20; ++i) {
        model()->Winner->LeftActor = 100;
        model()->Winner->SusStages = 0;
        match().OnStageChange();
        EXPECT_GE(model()->Winner->LeftActor, 70);
        EXPECT_LE(model()->Winner->LeftActor, 90);
    }
    DataTables::Main().DestroyDataTable("MatchActivity");
    LoadRows("MatchActivity", "r|7101|71|10097|10095|1|0|8|0|100|2,1000|||50,50|-1\n");
    activity().OnReloadTable();
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{45, 22}, Case{47, 24}, Case{1, 1}}) {
        model()->Winner->LeftActor = c.before;
        match().OnStageChange();
        EXPECT_EQ(model()->Winner->LeftActor, c.after) << c.before;
    }
}

TEST_F(MatchWinnerShare, ThePoolIsSharedAmongTheActorsLeft) {
    struct Case {
        int left, share;
    };
    for (const Case c : {Case{7, 143}, Case{8, 125}, Case{6, 167}, Case{0, 1000}}) {
        model()->Winner->LeftActor = c.left;
        const auto share = match().GetRewardGems();
        ASSERT_TRUE(share.has_value());
        EXPECT_EQ(share->id, 2);
        EXPECT_EQ(share->num, c.share) << c.left;
    }
    EXPECT_EQ(match().GetTotalReward()->num, 1000);
    EXPECT_EQ(match().GetCurrentStageActorNum(0), 45);
    EXPECT_EQ(match().GetCurrentStageActorNum(7), 34);   // capped at GoalNum - 1 = 2
}

TEST_F(MatchWinnerShare, OrdersHandedInUnseenAreCaughtUpAtStartAndTheShareIsOwed) {
    HandIn(3);   // the whole round (GoalNum 3) while the main dialog never showed it
    registry().Initial();
    EXPECT_EQ(Grants::OwedWithTag(MatchActivity::kWinnerOweTag).size(), 1u);
    // The round moved on to II, its crowd fresh.
    EXPECT_EQ(model()->Rounds, 1);
    EXPECT_EQ(model()->Winner->SusStages, 0);
    EXPECT_EQ(model()->Winner->LeftActor, 100);
    EXPECT_EQ(match().MatchStatus, MatchDialogEvent::Start);
}

TEST_F(MatchWinnerShare, RoundsFollowTheCalendar) {
    // Lost on day 1: the next round waits for day 2.
    SetNow(LocalSeconds(2027, 3, 24, 18));
    EXPECT_TRUE(match().CheckWaitRound());
    EXPECT_TRUE(model()->IsWaitRound);
    EXPECT_FALSE(match().GetInWinnerActivity());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().form, static_cast<int>(UIFormType::WinnerShareWelcomeDialog));
    EXPECT_EQ(opened.back().bag->GetIntParams("Event"), static_cast<int>(MatchDialogEvent::Comming));
    SetNow(LocalSeconds(2027, 3, 25, 0, 5));
    EXPECT_TRUE(match().GetInWinnerActivity());
    EXPECT_EQ(match().GetMatchRound(), 2);

    // Three days away: round 4's row is pulled back onto the last one.
    SetNow(LocalSeconds(2027, 3, 27, 9));
    EXPECT_TRUE(match().CheckWinnerDay());
    EXPECT_EQ(model()->activity()->Round(), 3);
    // The last round lost: the event has no next round.
    EXPECT_FALSE(match().CheckWaitRound());
}

TEST_F(MatchWinnerShare, AnExpiredOrderIsReportedOnceByTheWatch) {
    LoadRows("MergeCell", ReadWhole(SourceFile("content/tables/merge/MergeCell.txt")));
    LoadRows("ActivityMergeOrder", ReadWhole(SourceFile("content/tables/merge/ActivityMergeOrder.txt")) +
                                       ReadWhole(SourceFile("content/tables/competitions/ActivityMergeOrder.txt")));
    merge().CreateWinnerShareOrder();
    ASSERT_TRUE(merge().IsHasWinnerShareActivity());
    match().Update();
    EXPECT_TRUE(opened.empty());
    SetNow(LocalSeconds(2027, 3, 24, 10, 5));   // 300 s later
    match().Update();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().form, static_cast<int>(UIFormType::WinnerShareMainDialog));
    EXPECT_EQ(opened.front().bag->GetIntParams("Status"), 2);
    match().Update();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(merge().IsHasWinnerShareActivity());
}

TEST_F(MatchWinnerShare, AnOrderRunningOutDuringTheStoryIsReportedOnceThePlayerIsBack) {
    LoadRows("MergeCell", ReadWhole(SourceFile("content/tables/merge/MergeCell.txt")));
    LoadRows("ActivityMergeOrder", ReadWhole(SourceFile("content/tables/merge/ActivityMergeOrder.txt")) +
                                       ReadWhole(SourceFile("content/tables/competitions/ActivityMergeOrder.txt")));
    merge().CreateWinnerShareOrder();
    MatchForms::SetSceneForTests(std::string(Constant::Config::SceneLegendScene));
    SetNow(LocalSeconds(2027, 3, 24, 10, 5));   // 300 s later, the story playing
    match().Update();
    match().Update();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(merge().IsHasWinnerShareActivity()) << "left open until the story is over";
    MatchForms::SetSceneForTests(std::string(Constant::Config::SceneMerge));
    match().Update();
    match().Update();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().form, static_cast<int>(UIFormType::WinnerShareMainDialog));
    EXPECT_EQ(opened.front().bag->GetIntParams("Status"), 2);
    MatchForms::SetSceneForTests({});
}

// The finish dialog on a small template of its tagged parts, claimed by its backdrop.
class WinnerShareFinish : public MatchWinnerShare {
protected:
    void SetUp() override {
        MatchWinnerShare::SetUp();
        // The daily tasks, whose gem task the share must leave alone.
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/competitions/ActivityInfo.txt")) +
                                     ActivityRow(32, 11, -1, 0, "act/daily_task"));
        registry().Initial();
        GameFramework::Instance().Attach();
        LoadRows("UIForm", "|10098|Finish|Dialog|0|False|False|False\n");
        std::string parts, binds;
        for (const char* tag : {"Title", "PlayersText", "ShareText", "BarNum"}) {
            parts += fmt::format(R"(<Node name="{0}" size="100,40"><Label/></Node>)", tag);
            binds += fmt::format(R"(<UIBindObject tag="{0}" obj="{0}"/>)", tag);
        }
        for (const char* tag : {"ShareIcon", "BarIcon"}) {
            parts += fmt::format(R"(<Node name="{0}" size="40,40"><Image/></Node>)", tag);
            binds += fmt::format(R"(<UIBindObject tag="{0}" obj="{0}"/>)", tag);
        }
        TemplateLibrary::Instance().AddSource(
            "sharetest/WinnerShareFinishDialog#10098",
            R"(<Node name="WinnerShareFinishDialog" anchorMin="0,0" anchorMax="1,1" size="0,0"><WinnerShareFinishDialog/>)"
            "<UIConfigComponent><bindObjectList>" + binds + "</bindObjectList></UIConfigComponent>"
            R"(<Node name="Mask" anchorMin="0,0" anchorMax="1,1" size="0,0"><Image/></Node>)" + parts + "</Node>");
        FormAssets::Register(10098, "sharetest/WinnerShareFinishDialog#10098");
        m_canvas = &World::Instance().Launcher().CreateRoot("ShareCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        UI().AddUIGroup("Dialog-0", 10);
    }
    void TearDown() override {
        UI().Shutdown();
        m_canvas->Destroy();
        Frame();
        MatchWinnerShare::TearDown();
    }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    // A round whose pool is 70 of `item`, its last stage passed with 7 players left.
    static void PoolOf(int item) {
        DataTables::Main().DestroyDataTable("MatchActivity");
        LoadRows("MatchActivity", fmt::format("r|7101|71|10097|10095|1|0|3|0|100|{},70|||10,30|-1\n", item));
        activity().OnReloadTable();
        model()->Winner->LeftActor = 7;
    }
    // Opens the finish dialog and claims the share by its backdrop, twice.
    static void Claim() {
        UIComponentExtend::OpenUIForm(UI(), int(UIFormType::WinnerShareFinishDialog), GuiParams::AsUserData(GuiParams::Create()));
        for (int i = 0; i < 5; ++i) Frame();
        GuiForm* form = dynamic_cast<GuiForm*>(UIComponentExtend::GetUIForm(UI(), int(UIFormType::WinnerShareFinishDialog)));
        ASSERT_NE(form, nullptr);
        Node* mask = form->GetNode().FindChild("Mask");
        ASSERT_NE(mask, nullptr);
        GuiEventListener::Get(*mask).onClick(*mask);
        GuiEventListener::Get(*mask).onClick(*mask);
        for (int i = 0; i < 5; ++i) Frame();
    }
    Node* m_canvas = nullptr;
};

TEST_F(WinnerShareFinish, OnlyAGemShareIsTakenOffTheGemTasks) {
    struct Case {
        int item;
        const char* what;
    };
    for (const Case c : {Case{int(ItemType::coin), "a coin share"}, Case{int(ItemType::diamond), "a gem share"}}) {
        PoolOf(c.item);
        tasks().DoTask(TaskActivity::TaskType::CollectGems, 10);
        const int gemTask = Progress(true, 4), before = user().ItemCount(c.item);
        ASSERT_GT(gemTask, 0) << "the gem task counts";
        Claim();
        EXPECT_EQ(user().ItemCount(c.item), before + 10) << c.what << " pays 70 among 7 once";
        // A gem share counts as collected when credited and is taken off again: the prize itself
        // never counts; a coin share leaves the gem count alone.
        EXPECT_EQ(Progress(true, 4), gemTask) << c.what;
        EXPECT_TRUE(Grants::OwedWithTag(MatchActivity::kWinnerOweTag).empty()) << c.what;
        RunFor(1.0);
    }
}

} // namespace brindle::test
