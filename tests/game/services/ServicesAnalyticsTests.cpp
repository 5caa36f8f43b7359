/*
 * Sends game events through GLog and LumoSDK and reads back what AnalyticsSink kept for the usage,
 * attribution and mobile services. One call can become three entries, which differ in name, value
 * types and parameters, so the tests compare the copies as well as the calls. Other tests cover
 * state that outlives an event: the gem steps in the save, the device ids in the data folder and
 * the callbacks that add common properties. InitAnalytics can send events of its own, so tests
 * that count events clear the sink after it.
 */
#include "game/services/ServicesFixture.h"

#include "game/services/GLog.h"
#include "game/services/Utility.h"

#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"

#include <nlohmann/json.hpp>

namespace brindle::test {

class ServicesAnalytics : public ServicesTest {};

// Three events with different value types go through the same path. The index in each service's
// list follows the order of the calls: 0 is the payment, 1 the match and 2 the flag.
TEST_F(ServicesAnalytics, OneEventReachesTheThreeServicesEachInItsOwnForm) {
    GLog::payment_init("USD", 4.99f, 4.99f, "Gems pack", "1009", "store");
    GLog::match3_knockout_end(12, 2, 0, 1);
    // The lambda is called on the spot to build a parameter list with a boolean, which the two
    // catalogue calls above do not cover.
    GLog::Record("flags", [] {
        AnalyticsParams p;
        p.Set("first", true);
        return p;
    }());

    // Order: usage, attribution, mobile, per event.
    const auto& all = AnalyticsSink::Instance().Recent();
    // Three events for three services make nine entries. The size is checked first because the
    // next lines index the list.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0].service, Service::Usage);
    EXPECT_EQ(all[1].service, Service::Attribution);
    EXPECT_EQ(all[2].service, Service::Mobile);

    // Usage keeps the types; the keys keep the catalogue's order.
    const auto usage = Received(Service::Usage, "payment_init")[0];
    EXPECT_EQ(Keys(usage), (std::vector<std::string>{"currency_type", "pay_amount", "payment_price_usd", "payment_name",
                                                     "payment_id", "pay_source"}));
    EXPECT_TRUE(std::holds_alternative<float>(*usage.params.Find("pay_amount")));
    // Find gives a pointer into an entry of a temporary list. It is read within the same
    // expression, before that list is destroyed.
    EXPECT_TRUE(std::holds_alternative<int>(*Received(Service::Usage, "match3_knockout_end")[0].params.Find("ranking")));

    // Attribution: texts only, booleans as "True"; an event without a token row goes under its name.
    const auto attribution = Received(Service::Attribution);
    EXPECT_EQ(attribution[0].name, "payment_init");
    EXPECT_EQ(Text(attribution[1], "ranking"), "2");
    EXPECT_TRUE(std::holds_alternative<std::string>(*attribution[1].params.Find("ranking")));
    EXPECT_EQ(Text(attribution[2], "first"), "True");

    // Mobile: floats become numbers (doubles), integers become text.
    const auto mobile = Received(Service::Mobile);
    // The same pay_amount is a float at the usage service and a double here.
    // std::holds_alternative tells them apart, where a comparison of the printed text could not.
    EXPECT_TRUE(std::holds_alternative<double>(*mobile[0].params.Find("pay_amount")));
    EXPECT_EQ(std::get<std::string>(*mobile[1].params.Find("ranking")), "2");

    // Every copy is a line of its own file in the data folder.
    for (const char* file : {"usage.jsonl", "attribution.jsonl", "mobile.jsonl"}) {
        const auto text = FileIo::Read(DataFolder::File(std::string("analytics/") + file));
        ASSERT_TRUE(text) << file;
        // One line ending for each of the three events. A value that broke a line, or a copy
        // written twice, would change the count.
        EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 3) << file;
    }
}

// Checks the catalogue in two passes: first which calls send an event at all, then the names and
// keys of those that do.
TEST_F(ServicesAnalytics, TheCatalogueKeepsItsNamesKeysAndFilters) {
    // One call, or several in a row, with the usage events it must produce. An empty list means
    // that the call is filtered out.
    struct Case {
        std::function<void()> call;
        std::vector<std::string> names;   // usage events sent, in order
    };
    // Milestone calls send an event for chosen numbers only. Of 15, 210 and 200 adverts just 200
    // passes, and of episodes 21 and 20 just 20.
    const std::vector<Case> cases = {
        {[] { GLog::gm_ua_ads(15), GLog::gm_ua_ads(210), GLog::gm_ua_ads(200); }, {"gm_ua_ads_200"}},
        {[] { GLog::gm_ua_order_finish(3), GLog::gm_ua_order_finish(33); }, {"gm_ua_order_finish_33"}},
        {[] { GLog::gm_ua_episode(21), GLog::gm_ua_episode(20); }, {"gm_ua_episode_20"}},
        {[] { GLog::activity_start_order(7, 0), GLog::acvity_pass(3, "pass", "start"); }, {}},   // no activity rows
        {[] { GLog::activity_start_order(7, 5); }, {"activity_start_order"}},
        {[] { GLog::level_pause("normal", 12, "", "quit"); }, {"level_pause"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The sink collects across calls, so it is emptied for each case. Otherwise the names of
        // the earlier cases would come first in the list.
        AnalyticsSink::Instance().Clear();
        cases[i].call();
        EXPECT_EQ(UsageNames(), cases[i].names) << "case " << i;
    }

    AnalyticsSink::Instance().Clear();
    GLog::popup_show("pack_show", "vip");
    GLog::popup_show_with_source("pack_show", "vip", "store");
    GLog::activity_endless_open("endless_board");
    GLog::activity_endless_end("end_game", 900);
    GLog::match_activity_event(71, "stage_start", 0, 0, 0);
    GLog::match_activity_event(71, "stage_complete", 4, 30, 2);
    GLog::gm_order_state("create", 1, 9, 40, 1, 2, 3);
    GLog::activity_start_order(7, 5);
    GLog::level_pause("normal", 12, "", "quit");
    const auto usage = Received(Service::Usage);
    // Nine calls and nine usage entries, so usage[n] below belongs to the call at the same place
    // above. A call added in the middle shifts every later index.
    ASSERT_EQ(usage.size(), 9u);
    // Both popup calls share one event name, and the second adds popup_source as a third key.
    EXPECT_EQ(usage[0].name, usage[1].name);
    EXPECT_EQ(Keys(usage[1]), (std::vector<std::string>{"popup_type", "popup_content", "popup_source"}));
    EXPECT_EQ(usage[2].name, "activity_endless");
    EXPECT_EQ(Keys(usage[3]), (std::vector<std::string>{"activity_result", "activity_score"}));
    // Both calls pass the same number of arguments, but the stage start reports two keys and the
    // completed stage five. Zeros given to the start do not show up as values.
    EXPECT_EQ(Keys(usage[4]), (std::vector<std::string>{"activity_id", "event_type"}));
    EXPECT_EQ(Keys(usage[5]), (std::vector<std::string>{"activity_id", "event_type", "start_stage", "remain_player", "reward_gems"}));
    EXPECT_EQ(Keys(usage[6]), (std::vector<std::string>{"order_state", "order_type", "order_coins", "order_id", "element_1",
                                                        "element_2", "element_3"}));
    // The order count is the merge board's, not the argument.
    EXPECT_EQ(Text(usage[7], "activty_order_num"), "0");
    EXPECT_EQ(Keys(usage[8]), (std::vector<std::string>{"match_cur_level", "level_type", "type"}));
}

// The same episode event leaves in three forms. Usage and attribution get no parameters, while
// mobile gets a value of 0.4 with its currency.
TEST_F(ServicesAnalytics, TheFourthEpisodeCarriesItsValueToTheMobileServiceOnly) {
    GLog::gm_ua_episode(4);
    const auto usage = Received(Service::Usage, "gm_ua_episode_4");
    const auto attribution = Received(Service::Attribution);
    const auto mobile = Received(Service::Mobile, "gm_ua_episode_4");
    ASSERT_EQ(usage.size(), 1u);
    ASSERT_EQ(attribution.size(), 1u);
    ASSERT_EQ(mobile.size(), 1u);
    EXPECT_TRUE(usage[0].params.Empty());
    EXPECT_TRUE(attribution[0].params.Empty());
    EXPECT_EQ(attribution[0].name, "ep4w8d");   // the authored token
    EXPECT_DOUBLE_EQ(std::get<double>(*mobile[0].params.Find("value")), 0.4);
    EXPECT_EQ(Text(mobile[0], "currency"), "USD");
}

// Steps lie 50 gems apart and the argument is the amount spent so far, not an addition. 49 is
// below the first step, and 1301 sends nothing and marks nothing, since 60 still reports step 50
// afterwards.
TEST_F(ServicesAnalytics, GemSpendStepsAreReportedOnceEachAndRememberedInTheSave) {
    ProxyManager::Instance().InitProxy();
    UserProxy& user = *ProxyManager::userProxy();
    GLog::gm_ua_cost_gems(49);
    GLog::gm_ua_cost_gems(1301);
    EXPECT_TRUE(UsageNames().empty());
    GLog::gm_ua_cost_gems(60);
    GLog::gm_ua_cost_gems(175);
    // 60 passes the step at 50. 175 passes 50, 100 and 150, but 50 is already marked, so it adds
    // two events.
    EXPECT_EQ(UsageNames(), (std::vector<std::string>{"gm_ua_cost_gems50", "gm_ua_cost_gems100", "gm_ua_cost_gems150"}));
    // Bit n stands for the step at n times 50 gems, so the steps 50, 100 and 150 give 2 + 4 + 8 =
    // 14. Bit 0 is not set.
    EXPECT_EQ(user.CostGemsMask(), (1 << 1) | (1 << 2) | (1 << 3));

    // Frames run before the restart, after which the mask has to come from the save. If it were
    // lost, 200 would report the steps from 50 on again.
    RunFor(0.5);
    Restart();
    ProxyManager::Instance().InitProxy();
    AnalyticsSink::Instance().Clear();
    GLog::gm_ua_cost_gems(200);
    EXPECT_EQ(UsageNames(), (std::vector<std::string>{"gm_ua_cost_gems200"}));
}

// The consume id travels in a static field and not as an argument: the caller sets it just before
// CostItem, which reports it and puts it back to 0. A later spend therefore cannot carry the id of
// this one.
TEST_F(ServicesAnalytics, SpendingGemsReportsTheStateAndClearsTheSharedConsumeId) {
    ProxyManager::Instance().InitProxy();
    UserProxy& user = *ProxyManager::userProxy();
    UserProxy::consume_id = 1009;
    ASSERT_TRUE(user.CostItem(static_cast<int>(ItemType::diamond), 5, false, "store"));
    const auto gems = Received(Service::Usage, "user_gems_state");
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(Text(gems[0], "state_type"), "consume");
    EXPECT_EQ(Text(gems[0], "consume_id"), "1009");
    EXPECT_EQ(UserProxy::consume_id, 0);
}

// Common properties are gathered when an event is sent. The callbacks fill them first and the
// stored advert counters are written last.
TEST_F(ServicesAnalytics, CommonPropertiesRunEveryCallbackThenTheAdvertCountersWin) {
    int gameCalls = 0, extraCalls = 0;
    LumoSDK::AddCommonPropAction("dropped", [](AnalyticsParams& p) { p.Set("dropped", 1); });   // before the start
    LumoSDK::InitAnalytics([&](AnalyticsParams& p) {
        ++gameCalls;
        // Tries to take over a name that the layer fills itself. The stored 3 replaces this 999,
        // while "level" has no such rival and keeps its 12.
        p.Set("total_ad_num", 999);
        p.Set("level", 12);
    });
    LumoSDK::AddCommonPropAction("extra", [&](AnalyticsParams&) { ++extraCalls; });
    LumoSDK::AddCommonPropAction("extra", [&](AnalyticsParams&) { ++extraCalls; });
    PrefsUtils::SetInt(Utility::kTotalAdNum, 3);

    AnalyticsSink::Instance().Clear();
    GLog::page_open("main_page");
    const auto e = Received(Service::Usage, "page_open").at(0);
    // The count runs from InitAnalytics on and is not reset, so a value of 1 also says that the
    // start itself did not call the game's callback.
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(extraCalls, 2);   // one name, two callbacks: both run
    EXPECT_EQ(AnalyticsText::Of(*e.common.Find("total_ad_num")), "3");
    EXPECT_EQ(AnalyticsText::Of(*e.common.Find("level")), "12");
    EXPECT_EQ(e.common.Find("dropped"), nullptr);
    EXPECT_EQ(AnalyticsText::Of(*e.common.Find("app_name")), Device::PackageId());

    EXPECT_EQ(AnalyticsManager::GetDistinctId(1), "");
    EXPECT_FALSE(LumoSDK::GetDistinctId().empty());
}

// Goes through three starts: a new folder, the same folder again and an emptied folder. Only the
// first and the last may send device_active.
TEST_F(ServicesAnalytics, TheFirstStartIsRecordedOncePerDeviceAndADataResetMakesANewDevice) {
    LumoSDK::InitAnalytics(nullptr);
    const std::string device = LumoSDK::GetDeviceId();
    const std::string distinct = LumoSDK::GetDistinctId();
    EXPECT_NE(device, distinct);
    EXPECT_EQ(Received(Service::Usage, "device_active").size(), 1u);

    // A new run on the same folder: the same ids, no second first start.
    AnalyticsSink::Instance().Clear();
    // Drops what the manager holds in memory. The equal ids that follow must therefore have been
    // read back from the data folder.
    AnalyticsManager::ResetForTests();
    LumoSDK::InitAnalytics(nullptr);
    EXPECT_EQ(LumoSDK::GetDeviceId(), device);
    EXPECT_EQ(LumoSDK::GetDistinctId(), distinct);
    EXPECT_TRUE(Received(Service::Usage, "device_active").empty());

    // An emptied data folder is a new device.
    AnalyticsSink::Instance().Clear();
    // The ids live in the analytics folder. No reset follows this time, so InitAnalytics itself
    // has to notice that they are gone and make new ones.
    std::filesystem::remove_all(DataFolder::File("analytics"));
    LumoSDK::InitAnalytics(nullptr);
    EXPECT_NE(LumoSDK::GetDeviceId(), device);
    EXPECT_EQ(Received(Service::Usage, "device_active").size(), 1u);
}

TEST_F(ServicesAnalytics, GameRoundsAndCustomEventsReachTheUsageService) {
    LumoSDK::InitAnalytics(nullptr);
    AnalyticsSink::Instance().Clear();
    LumoSDK::OnGameStarted("", false);
    EXPECT_TRUE(AnalyticsManager::HasGameStarted());
    LumoSDK::OnGameFinished(false, 10.f, 2.f, "7", {});
    LumoSDK::TrackCustomEvent("custom", {}, 0, {});
    // The last argument names the services to send to. With a list that holds 1 the event does not
    // reach usage, while the empty list of "custom" does.
    LumoSDK::TrackCustomEvent("elsewhere", {}, 0, {1});
    EXPECT_EQ(UsageNames(), (std::vector<std::string>{"game_start", "game_end", "custom"}));
    EXPECT_EQ(Text(Received(Service::Usage, "game_start")[0], "game_level"), "game");
    // The first argument of OnGameFinished was false, which is reported as the text "Fail".
    EXPECT_EQ(Text(Received(Service::Usage, "game_end")[0], "level_state"), "Fail");
}

// Three errors take three routes: a plain error line, an exception caught by Guarded and an error
// about a missing picture.
TEST_F(ServicesAnalytics, EngineErrorsAreReportedByKind) {
    LumoSDK::InitAnalytics(nullptr);
    AnalyticsSink::Instance().Clear();
    // Announces the three errors that follow on purpose. The number must change along with the
    // error lines below.
    Log::ExpectErrors(3);
    Log::Error("the board lost a tile");
    Guarded("a test", [] { throw std::runtime_error("boom"); });
    Log::Error("no picture '{}'", "Sprites/missing");
    EXPECT_EQ(UsageNames(), (std::vector<std::string>{"engine_error", "engine_exception", "engine_error_res"}));
    const auto res = Received(Service::Usage, "engine_error_res").at(0);
    // The name is taken out of the quotes in the message, so the wording and the quotes of that
    // error line matter to the report.
    EXPECT_EQ(Text(res, "res_name"), "Sprites/missing");
    EXPECT_EQ(Keys(Received(Service::Usage, "engine_error").at(0)), (std::vector<std::string>{"condition", "stack_trace"}));
}

} // namespace brindle::test
