#include "LiveopsFixture.h"

#include "game/liveops/ServerOfferActivities.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"

#include <string>
#include <vector>

namespace brindle::test {

using LiveopsInbox = LiveopsTest;
using LiveopsServerBundles = LiveopsTest;

namespace {

// A bundle row of kind 10 that sells `buyTimes` times (0: no limit).
std::string BundleRow(int id, int buyTimes) {
    std::string row = ActivityRow(id, 10, -1, 0, "act/pack_bundle");
    const std::string plain = fmt::format("|||0||");
    row.replace(row.find(plain), plain.size(), fmt::format("|||{}||", buyTimes));
    return row;
}

} // namespace

// Answers of "/messages" applied one after another: each row's state follows from the rows
// before it, as a player's fetches would.
TEST_F(LiveopsInbox, AnswersSetTheStandingAndKeepTheTierOnZeroAndTheInboxOnAnEmptyList) {
    registry().Initial();
    OpR21Activity& inbox = *ActivityManager::OpR21();
    UserProxy::SetUserRLevel(2);
    struct Case {
        const char* what;
        const char* answer;
        bool reads;
        int tier;
        bool core;
        size_t listed;
        int unread;
    };
    const Case cases[] = {
        {"tier 0 keeps the stored tier; two of three unread",
         R"({"iapLevel":0,"isCorePlayer":false,"isLegendPlayer":true,"messages":[{"id":"a"},{"id":"b","read":false},{"id":"c","read":true}]})",
         true, 2, false, 3, 2},
        {"an empty list keeps the inbox and its count", R"({"iapLevel":3,"isCorePlayer":true,"messages":[]})", true, 3, true, 3, 2},
        {"a missing list keeps it too", R"({"iapLevel":0,"isCorePlayer":true})", true, 3, true, 3, 2},
        {"an answer that is not an object changes nothing", R"([{"iapLevel":1}])", false, 3, true, 3, 2},
        {"a new list replaces the old one", R"({"iapLevel":1,"isCorePlayer":true,"messages":[{"id":"a","read":true}]})", true, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inbox.ApplyAnswer(c.answer), c.reads) << c.what;
        EXPECT_EQ(UserProxy::UserRLevel(), c.tier) << c.what;
        EXPECT_EQ(UserProxy::IsCorePlayer(), c.core) << c.what;
        EXPECT_EQ(inbox.msgList.size(), c.listed) << c.what;
        EXPECT_EQ(inbox.GetRedPointNum(), c.unread) << c.what;
        // The settings button's red dot follows the unread count.
        EXPECT_EQ(ProxyManager::common()->SettingRedPoint4Feedback(), c.unread > 0) << c.what;
    }
    // The flags are the last answer's: one that leaves a flag out clears it.
    EXPECT_FALSE(UserProxy::IsLegendPlayer());
}

// The home's lookup drops a bought bundle whose row sells once; the pop-up's keep every bought
// bundle whose row sells at all. Times count on the device clock from the answer.
TEST_F(LiveopsServerBundles, LookupsDifferOnABoughtBundleAndTimeCountsFromTheAnswer) {
    DataTables::Main().DestroyDataTable("ActivityInfo");
    LoadRows("ActivityInfo", BundleRow(210, 1) + BundleRow(211, 0) + BundleRow(212, 2) + ActivityRow(32, 11, -1, 0, "act/daily_task"));
    registry().Initial();
    OperatingGiftActivity& bundles = *ActivityManager::OperatingGift();
    ASSERT_TRUE(bundles.SetFromAnswer(R"([
        {"id":210,"enabled":true,"remainingTimeInSeconds":3600,"purchased":true},
        {"id":211,"enabled":true,"remainingTimeInSeconds":3600,"purchased":true},
        {"id":212,"enabled":false,"remainingTimeInSeconds":3600,"purchased":false},
        {"id":213,"enabled":true,"remainingTimeInSeconds":3600,"purchased":false}])"));
    struct Case {
        const char* what;
        int id;
        bool found;
        bool enabled;
    };
    const Case cases[] = {
        {"bought, its row sells once", 210, false, true},
        {"bought, its row sells no set number", 211, true, false},
        {"switched off", 212, false, false},
        {"no row of its own", 213, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bundles.FindActivity(c.id) != nullptr, c.found) << c.what;
        EXPECT_EQ(bundles.GetEnableActivity(c.id) != nullptr, c.enabled) << c.what;
    }
    EXPECT_EQ(bundles.GetAnyEnableActivity(), bundles.GetEnableActivity(210));
    const BundlePack* bundle = bundles.FindActivity(211);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundles.GetRemainTime(bundle), 3600);
    SetNow(LocalSeconds(2027, 3, 24, 10, 10));
    EXPECT_EQ(bundles.GetRemainTime(bundle), 3000);
    // The last known bundles survive a rebuild of the registry.
    registry().ClearListeners();
    registry().Initial();
    EXPECT_NE(ActivityManager::OperatingGift()->FindActivity(211), nullptr);
}

// Bundles read back from the save at a later start count on from their answer, and one whose
// time ran out reads as off; a copy stored before the answer's time was kept counts from the start.
TEST_F(LiveopsServerBundles, SavedBundlesCountOnFromTheirAnswerAtEveryStart) {
    DataTables::Main().DestroyDataTable("ActivityInfo");
    LoadRows("ActivityInfo", BundleRow(211, 0) + ActivityRow(32, 11, -1, 0, "act/daily_task"));
    registry().Initial();
    ASSERT_TRUE(ActivityManager::OperatingGift()->SetFromAnswer(R"([{"id":211,"enabled":true,"remainingTimeInSeconds":3600,"purchased":false}])"));
    auto restartAt = [&](int hour, int minute) {
        SetNow(LocalSeconds(2027, 3, 24, hour, minute));
        registry().ClearListeners();
        registry().Initial();
        return ActivityManager::OperatingGift();
    };
    OperatingGiftActivity* bundles = restartAt(10, 10);
    ASSERT_NE(bundles->FindActivity(211), nullptr);
    EXPECT_EQ(bundles->GetRemainTime(bundles->FindActivity(211)), 3000);
    bundles = restartAt(10, 40);
    ASSERT_NE(bundles->FindActivity(211), nullptr);
    EXPECT_EQ(bundles->GetRemainTime(bundles->FindActivity(211)), 1200) << "counted from the answer, not from the last start";
    bundles = restartAt(11, 5);
    EXPECT_EQ(bundles->FindActivity(211), nullptr) << "its time ran out while the game was closed";

    ProxyManager::common()->SetOperatingGits(
        std::vector<RawRecord>{RawRecord{R"({"id":211,"enabled":true,"remainingTimeInSeconds":3600,"purchased":false})"}});
    bundles = restartAt(12, 0);
    ASSERT_NE(bundles->FindActivity(211), nullptr);
    EXPECT_EQ(bundles->GetRemainTime(bundles->FindActivity(211)), 3600);
}

} // namespace brindle::test
