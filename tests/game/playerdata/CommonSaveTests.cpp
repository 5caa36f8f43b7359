/*
 * Checks how the shared player record keeps daily counters, offers, the popup rotation and
 * purchase ids, both in memory and in the key-value store. Calls go through CommonProxy, and the
 * results are read from its getters, its model or the stored JSON text. The clock is set to a
 * fixed time and the network is off, so dates can be compared literally, and tests move the
 * calendar to reach the next day or week.
 */
#include "PlayerDataFixture.h"

#include "game/playerdata/CommonProxy.h"

#include "engine/core/Log.h"

namespace brindle::test {

class PlayerDataCommonSave : public PlayerDataTest {
protected:
    // The network state and the clock are set before InitProxy, so that anything the proxies do
    // while starting already sees the fixed date.
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Clock::Instance().SetTimeZone("");
        Clock::Instance().SetUtcMilliseconds(1'767'225'600'000);   // 2026-01-01 00:00 UTC
        ProxyManager::Instance().InitProxy();
        RunFor(0.1);
    }
    // The offline switch is shared by the whole process and has to be put back, or later tests
    // would run without a network.
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static CommonProxy& Common() { return *ProxyManager::common(); }
};

// First reads the stored text without letting time pass, then restarts and reads the same values
// through the getters.
TEST_F(PlayerDataCommonSave, ChangesAreWrittenAtOnceAndReadBackWithTheirDates) {
    Common().AddDailyPack(161);
    Common().OnAdCount("ADEnergy", 2);
    Common().SetSpeedPackData(162);
    EXPECT_EQ(KeyValueStore::Instance().HasPending(), false);   // committed in the call
    const std::string text = KeyValueStore::Instance().GetText("CommonProxy", "");
    EXPECT_NE(text.find(R"("DailyPack":{"161":1})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("speedPackData":{"key":162,"date":"2026-01-01T00:00:00","done":false})"), std::string::npos) << text;
    // A date that was never set is stored as year 1, not left out.
    EXPECT_NE(text.find(R"("ShowWelcomeBackDate":"0001-01-01T00:00:00")"), std::string::npos) << text;

    Restart();
    ProxyManager::Instance().InitProxy();
    EXPECT_EQ(Common().GetDailyPackCount(161), 1);
    EXPECT_EQ(Common().OnGetAdCount("ADEnergy"), 2);
    EXPECT_EQ(Common().GetSpeedPackId(), 162);
}

TEST_F(PlayerDataCommonSave, ANewDayClearsTheDailyCountersAndDrawsANewSpeedPack) {
    Common().AddADNum();
    Common().AddPopupedDialog(PopUpDialogType::Vip);
    Common().OnAddMergeEnergy("Ad", 3);
    Common().SetSpeedPackData(161);
    Common().SetSpeedPackPurchased(true);
    Common().ClearDataOnNewDay();
    const CommonModel& m = Common().Model();
    EXPECT_EQ(m.AdsOneDay, 0);
    EXPECT_TRUE(m.Popuped.empty());
    EXPECT_EQ(Common().OnGetMergeEnergy("Ad"), 0);
    // The model is looked at before GetSpeedPackData is called, because that getter draws a new
    // offer when there is none. The new one starts as not purchased, although the old one had
    // been.
    EXPECT_FALSE(m.speedPackData.has_value());
    EXPECT_FALSE(Common().GetSpeedPackData().done);
    const int drawn = Common().GetSpeedPackId();
    EXPECT_TRUE(drawn == 161 || drawn == 162);

    // An offer of an earlier day is drawn again.
    Clock::Instance().JumpCalendar(86400);
    EXPECT_EQ(Common().GetSpeedPackData().date, "2026-01-02T00:00:00");
}

TEST_F(PlayerDataCommonSave, QueuedFeaturesComeFirstAndTheRotationKeepsItsLimits) {
    CommonProxy& c = Common();
    c.AddNewFunction(PopUpDialogType::GamePass, true);   // empty queue: appended
    // With the flag set, a feature goes to the front, so PiggyBank passes GamePass. Adding
    // GamePass again changes nothing, because it is already queued. Asking for the current popup
    // does not take it from the queue; FinishNewFunction does.
    c.AddNewFunction(PopUpDialogType::PiggyBank, true);
    c.AddNewFunction(PopUpDialogType::GamePass);
    EXPECT_EQ(c.NewFunctionQue(), (std::vector<PopUpDialogType>{PopUpDialogType::PiggyBank, PopUpDialogType::GamePass}));
    EXPECT_EQ(c.GetCurrentPopUpDialogType(), static_cast<int>(PopUpDialogType::PiggyBank));
    EXPECT_EQ(c.currentPopUpIndex, 3);
    c.FinishNewFunction(PopUpDialogType::PiggyBank);
    c.FinishNewFunction(PopUpDialogType::GamePass);

    // No offer can show yet, so a pass examines each entry once and records the weekly survey.
    c.lastPopupStamp = std::numeric_limits<float>::lowest();
    EXPECT_EQ(c.GetCurrentPopUpDialogType(), -1);
    ASSERT_EQ(c.Model().PopupedData.size(), 1u);
    EXPECT_EQ(c.Model().PopupedData[0].popupType, static_cast<int>(PopUpDialogType::WeWantU));
    EXPECT_TRUE(c.ContainsInPopupedDataForWeek(PopUpDialogType::WeWantU));
    // Eight days is just over a week, so the survey's record no longer counts as recent.
    Clock::Instance().JumpCalendar(8 * 86400);
    EXPECT_FALSE(c.ContainsInPopupedDataForWeek(PopUpDialogType::WeWantU));

    c.totalPopupNum = 2;   // "PopupDialogMaxTime" 2
    EXPECT_EQ(c.GetCurrentPopUpDialogType(), -1);
}

// The list may hold the same popup twice, and removal must not clear both: three adds and one
// removal leave two entries.
TEST_F(PlayerDataCommonSave, RemovingAPopupTakesOneOccurrence) {
    for (auto t : {PopUpDialogType::IAPPack, PopUpDialogType::PiggyBank, PopUpDialogType::IAPPack}) Common().AddPopupedDialog(t);
    Common().RemovePopupedDialog(PopUpDialogType::IAPPack);
    EXPECT_EQ(Common().Model().Popuped, (std::vector<int>{3, 11}));
}

TEST_F(PlayerDataCommonSave, TransactionIdsAreRecordedOnceAndAnEmptyOneIsNot) {
    EXPECT_FALSE(CommonProxy::HasTransactionID("t-1"));
    CommonProxy::AddTransactionID("t-1", "gems_100");
    CommonProxy::AddTransactionID("t-1", "gems_100");
    CommonProxy::AddTransactionID("", "gems_100");
    EXPECT_TRUE(CommonProxy::HasTransactionID("t-1"));
    EXPECT_FALSE(CommonProxy::HasTransactionID(""));
    // The stored array has one element after two calls with "t-1", and it keeps the transaction id
    // without the product name.
    EXPECT_EQ(KeyValueStore::Instance().GetText("IapTransactionID"), R"(["t-1"])");
}

// Writing rank 2 twice replaces 100 with 200 in one entry, and a rank never written reads as 0.
// For the boosters, clearing 33 must leave 31 alone, and 1 shifted left by 31 is 0x80000000. The
// cast compares raw bits, since bit 31 is the sign bit of a signed 32-bit value.
TEST_F(PlayerDataCommonSave, RankTimesAndBoosterBitsKeepOneEntryEach) {
    Common().SetLastUpdateRankTS(2, 100);
    Common().SetLastUpdateRankTS(2, 200);
    EXPECT_EQ(Common().GetLastUpdateRankTS(2), 200);
    EXPECT_EQ(Common().GetLastUpdateRankTS(3), 0);
    EXPECT_EQ(Common().Model().lastUpdateRankTS.size(), 1u);
    Common().SetBoosterStatus(33, true);
    Common().SetBoosterStatus(31, true);
    Common().SetBoosterStatus(33, false);
    EXPECT_EQ(static_cast<unsigned>(Common().Model().BoosterUsingStatus), 0x80000000u);
}

} // namespace brindle::test
