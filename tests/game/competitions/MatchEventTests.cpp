// The match event's engine on the shipped rotation (71 Winner Share, 74 star hunt, 76 red
// carpet, 73 slot ladder): unlock by the calendar, the day's pause after an event, the rotation,
// rounds, the stored record.
#include "MatchEventFixture.h"

#include "game/competitions/MatchModelJson.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRMatchActivity.h"

#include "engine/io/KeyValueStore.h"

namespace brindle::test {

using MatchEngine = MatchEventTest;

TEST_F(MatchEngine, TheFirstEventIsPreviewedOnTheUnlockDayAndStartsOnTheNext) {
    SetSection(2);   // not past the first row's section: locked
    SetNow(LocalSeconds(2027, 3, 24, 22));
    registry().Initial();
    EXPECT_FALSE(match().IsEnabled());
    EXPECT_EQ(activity().Model().MatchUnlockTime, 0);
    EXPECT_EQ(match().PreviewActivity, nullptr);

    SetSection(3);
    match().CheckActivity();
    EXPECT_EQ(activity().Model().MatchUnlockTime, LocalSeconds(2027, 3, 24, 22));
    ASSERT_NE(match().PreviewActivity, nullptr);
    EXPECT_EQ(match().PreviewActivity->Id(), 71);
    EXPECT_TRUE(match().PreviewEnable());
    EXPECT_EQ(match().GetForeshowRemainTime(), 2 * 3600);   // to local midnight
    EXPECT_EQ(match().MatchStatus, MatchDialogEvent::Comming);
    EXPECT_TRUE(ProxyManager::common()->HasNewFunction(PopUpDialogType::Match));

    SetNow(LocalSeconds(2027, 3, 24, 23, 59));
    match().CheckActivity();
    EXPECT_FALSE(match().IsEnabled());

    SetNow(LocalSeconds(2027, 3, 25, 0, 1));
    match().CheckActivity();
    ASSERT_TRUE(match().IsWinnerShare());
    EXPECT_EQ(model()->WinnerShareTimes, 1);
    EXPECT_EQ(model()->Winner->LeftActor, 100);
    EXPECT_EQ(match().MatchStatus, MatchDialogEvent::Start);
    EXPECT_EQ(match().GetMatchRound(), 1);
    EXPECT_EQ(match().ToatalRound(), 3);
    EXPECT_EQ(match().RemainTime(), 3 * 86400);
}

TEST_F(MatchEngine, AnEventEndedAtElevenIsFollowedADayLaterAndTheRotationWraps) {
    SetNow(LocalSeconds(2027, 3, 24, 9));
    StartEvent(71);
    SetNow(LocalSeconds(2027, 3, 26, 23));
    match().LostIt();
    // The preview's countdown reaches 0 at midnight ...
    EXPECT_EQ(match().PreviewActivity->Id(), 74);
    EXPECT_EQ(match().GetForeshowRemainTime(), 3600);
    // ... but the next event waits a whole day.
    SetNow(LocalSeconds(2027, 3, 27, 0, 30));
    match().CheckActivity();
    EXPECT_FALSE(match().IsEnabled());

    int64_t at = LocalSeconds(2027, 3, 27, 23);
    for (int expected : {74, 76, 73, 71, 74}) {
        SetNow(at);
        match().CheckActivity();
        ASSERT_TRUE(match().IsEnabled()) << expected;
        EXPECT_EQ(model()->ActivityId, expected);
        at += 3600;
        SetNow(at);
        match().Close();
        at += 86400;
    }
    EXPECT_EQ(model()->WinnerShareTimes, 2);
}

TEST_F(MatchEngine, EachVariantStartsWithItsOwnRecordAndCarriesItsCounters) {
    // Two extra rotation rows the shipped data leaves out: a plain race and the balloon.
    DataTables::Main().DestroyDataTable("ActivityInfo");
    DataTables::Main().DestroyDataTable("MatchActivity");
    LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/competitions/ActivityInfo.txt")) +
                                 ActivityRow(72, 19, 2, 86400, "act/match_sports") + ActivityRow(75, 19, 2, 86400, "act/match_sports"));
    LoadRows("MatchActivity", ReadWhole(SourceFile("content/tables/competitions/MatchActivity.txt")) +
                                  "r|7201|72|10114|10115|1|1|5|0|3|2,10|2,5|2,1|10,20|-1\n");
    activity().OnReloadTable();
    registry().Initial();
    struct Case {
        int id;
        bool winner, slot, race, balloon;
    };
    const Case cases[] = {
        {71, true, false, false, false}, {72, false, false, true, false}, {73, false, true, false, false},
        {74, false, false, true, false}, {75, false, false, false, true},  {76, false, false, true, false},
    };
    for (const Case& c : cases) {
        match().ActivityInfo = registry().GetActivityInfo(c.id);
        match().Activate();
        EXPECT_EQ(model()->Winner != nullptr, c.winner) << c.id;
        EXPECT_EQ(model()->Zidor != nullptr, c.slot) << c.id;
        EXPECT_EQ(model()->Tussle != nullptr, c.race) << c.id;
        EXPECT_EQ(model()->Ballon != nullptr, c.balloon) << c.id;
    }
    EXPECT_EQ(model()->Tussle->players.size(), 5u);   // row 7601: the player and four racers
    // A slot event after two slot ladders: the third.
    model()->ZidorPTimes = 2;
    match().ActivityInfo = registry().GetActivityInfo(73);
    match().Activate();
    EXPECT_EQ(model()->ZidorPTimes, 3);
}

TEST_F(MatchEngine, RoundsAdvanceToTheLastAndAStoredIdOutsideTheRotationRestartsIt) {
    StartEvent(74);
    EXPECT_TRUE(match().GoNextRound(false));   // the variant's step alone
    EXPECT_EQ(model()->Rounds, 0);
    EXPECT_TRUE(match().GoNextRound(true));
    EXPECT_EQ(model()->Rounds, 1);
    EXPECT_EQ(match().matchActivity->Id(), 7402);
    EXPECT_FALSE(match().GoNextRound(true));   // the last round: nothing changes
    EXPECT_EQ(model()->Rounds, 1);

    // Rounds 5 of three rows reads round 3 and is pulled back onto it.
    StartEvent(71);
    model()->Rounds = 5;
    EXPECT_EQ(model()->activity()->Id(), 7103);
    EXPECT_EQ(model()->Rounds, 2);

    model()->ActivityId = 99;
    model()->Enabled = false;
    model()->EndTime -= 2 * 86400;
    EXPECT_EQ(match().FindAvailable(), 71);
    match().CheckActivity();
    EXPECT_EQ(model()->ActivityId, 71);
}

TEST_F(MatchEngine, TheSlotLadderCountsTargetsFromWhereItBegan) {
    MatchProxy& ladder = *ProxyManager::matchProxy();
    ladder.SetCurrentLevel(10, true);
    StartEvent(73);
    EXPECT_EQ(match().SlotModel()->StartStage, 10);
    EXPECT_FALSE(match().HasFinished(1));
    ladder.SetCurrentLevel(11, true);
    EXPECT_TRUE(match().HasFinished(1));
    EXPECT_TRUE(match().IsUnlockSlot(11));
    match().AddRewarded(1);
    EXPECT_FALSE(match().IsUnlockSlot(11));
    ladder.SetCurrentLevel(40, true);
    EXPECT_FALSE(match().HasFinished(4));    // not a target
    EXPECT_TRUE(match().HasFinished(25));    // past the last target, reached
    EXPECT_TRUE(match().IsForFinalLevel());
    // Targets passed while the game was closed count as rewarded at the next start.
    registry().Initial();
    EXPECT_TRUE(match().HasAllDone());
}

TEST_F(MatchEngine, TheStoredRecordReadsBackUnchanged) {
    const std::string stored =
        R"({"Enabled":true,"Rounds":1,"ActiveTime":1700000000,"ActivityId":76,"EndTime":0,"ZidorPTimes":2,"IsComingOpen":false,)"
        R"("IsWaitRound":false,"WinnerShareTimes":1,"Tussle":{"players":[{"Id":0,"IconId":3,"Progress":4,"FinishTime":-1,)"
        R"("Name":"You","HisProgress":2}],"YouFinishTime":0,"StartTime":1700000100,"alreadyShowPlayer":[],"Settled":false}})";
    MatchModel record;
    std::string why;
    ASSERT_TRUE(SaveJson::FromText(stored, record, why)) << why;
    EXPECT_EQ(SaveJson::ToText(record), stored);
    // Inside the activity save, absent records stay absent.
    ASSERT_TRUE(activity().SetText(R"({"Matchs":)" + stored + "}"));
    EXPECT_EQ(activity().Model().Matchs->Tussle->players.front().HisProgress, 2);
    EXPECT_NE(activity().Text().find(stored), std::string::npos);
    EXPECT_EQ(activity().Text().find("Ballon"), std::string::npos);
}

} // namespace brindle::test
