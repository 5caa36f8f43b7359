// The advert manager on the desktop sandbox, against the real game server for the advert count:
// a watched advert rewards once, is counted and posted; an advert that is not ready fails at
// once, shows loading for the wait and then toasts.
#include "game/services/ServicesFixture.h"

#include "game/services/LumoAdManager.h"
#include "game/services/LumoLog.h"
#include "game/services/Utility.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/GameServer.h"
#include "game/playerdata/PrefsUtils.h"

#include "device/ads/SandboxAds.h"
#include "device/drive/DeviceSwitches.h"

#include <cstdlib>

namespace brindle::test {

// Fixture that joins three parts: the real game server answers the count and activation requests,
// SandboxAds plays the adverts, and the analytics sink keeps what was reported. A test calls
// StartAdverts, lets simulated time pass, asks for an advert through Watch and then compares the
// counters in `seen`.
class ServicesAdverts : public ServicesTest {
protected:
    // What the callers of the manager saw.
    struct Seen {
        // The counters add up over a whole test and are not reset between two Watch calls. A
        // second advert therefore takes `rewards` from 1 to 2, not back to 1.
        int shown = 0, closed = 0, rewards = 0, fails = 0;
        int loadingShown = 0, loadingClosed = 0, toasts = 0;
    };

    // The base set-up comes first because it makes the data folder and switches the network off.
    // The addresses must then point at the local server before PreInitSDK, which sends the
    // activation.
    void SetUp() override {
        ServicesTest::SetUp();
        // The path names a file that does not exist in the test's own folder, so a settings file
        // on the developer's machine cannot change the result.
        setenv(std::string(LumoSettings::kPathVariable).c_str(), m_folder.File("no-settings.json").c_str(), 1);
        // ServicesTest::SetUp has just put Http offline. Without this line the activation below
        // could not reach the server.
        Http::SetOffline(false);
        BaseURL::SetAddresses(server.Url(), server.Url());
        LumoSDK::InitAnalytics(nullptr);
        // An optional tells "no answer yet" from "answered with a failure". RunUntil waits for the
        // first to end, and the second assertion then checks the answer itself.
        std::optional<bool> activated;
        LumoSDK::PreInitSDK(false, LumoLogLevel::Warning, "English", "", "", "", "",
                            [&](bool ok, const std::optional<ReqActive>&, int64_t) { activated = ok; });
        ASSERT_TRUE(RunUntil([&] { return activated.has_value(); }));
        ASSERT_TRUE(*activated);
    }
    void TearDown() override {
        // The switch sits in a singleton that outlives the fixture. Left on, it would keep adverts
        // from loading in the next test.
        DeviceSwitches::Instance().Set(SandboxAds::kNotReadySwitch, false);
        ServicesTest::TearDown();
    }

    // Starts the manager as the game does, with the 8-second wait for adverts not ready.
    LumoAdManager& StartAdverts() {
        LumoAdManager& ads = LumoAdManager::Instance();
        // The callback is set before Init so that the end of initialization finds it. The wait for
        // adverts not ready is turned on there, and stays off if the start fails.
        ads.setInitCallback([this](bool ok) {
            if (!ok) return;
            LumoAdManager::Instance().EnableWaitForRetry(
                true, LumoAdManager::kDefaultWaitForRetrySeconds, [this] { ++seen.loadingShown; },
                [this] { ++seen.loadingClosed; }, [this] { ++seen.toasts; });
        });
        ads.Init();
        // Initialization finishes during later frames, so the manager is handed back only after
        // they have run. This is an EXPECT because a fatal assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(RunUntil([&] { return ads.SdkInitComplete(); }));
        return ads;
    }
    void Watch(LumoAdManager& ads, const std::string& placement) {
        // One callback is left empty because no test here looks at it. The others only count, so a
        // test can tell a single call from a repeated one.
        ads.showRewardedAD(
            placement, [this](const std::string&, const std::optional<AdInfo>&) { ++seen.shown; }, {},
            [this](const std::string&, const std::optional<AdInfo>&) { ++seen.closed; },
            [this](const std::string&, const AdReward&, const std::optional<AdInfo>&) { ++seen.rewards; },
            [this](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) { ++seen.fails; });
    }

    GameServer server;
    Seen seen;
};

// Follows one rewarded advert from loading to the reports: the callbacks first, then the stored
// counters and the server, then the analytics services. The second half repeats it at the edge of
// a milestone.
TEST_F(ServicesAdverts, AWatchedAdvertRewardsOnceIsCountedTwiceOverAndPostsTheCount) {
    LumoAdManager& ads = StartAdverts();
    RunFor(SandboxAds::kLoadSeconds + 0.1);
    ASSERT_TRUE(ads.IsRewardedAdReady());

    Watch(ads, "rv_get_double_gems");
    RunFor(0.1);
    EXPECT_TRUE(ads.IsAding());
    EXPECT_EQ(seen.shown, 1);
    ASSERT_EQ(SandboxAds::Instance().EndSheet("watch"), "");
    // The wait covers the closing of the sheet and also a whole new load, because the second half
    // needs the unit ready again. Settle then lets the count request finish before the server is
    // asked about it.
    RunFor(SandboxAds::kLoadSeconds + 0.2);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_EQ(seen.closed, 1);
    EXPECT_EQ(seen.fails, 0);
    EXPECT_FALSE(ads.IsAding());
    // The advert raises two stored counters, the rewarded one and the total. The post to the
    // server is checked apart, so a count kept only on the device would not pass.
    EXPECT_EQ(Utility::GetRewardAdCount(), 1);
    EXPECT_EQ(Utility::GetTotalAdCount(), 1);
    EXPECT_EQ(server.CountRequests("POST /user/ads/count"), 1);

    // The funnel and the revenue, in each service's form.
    const auto names = UsageNames();
    for (const char* name : {"lm_ad_should_show", "lm_ad_show", "ad_revenue_paid"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    const auto revenue = Received(Service::Usage, "ad_revenue_paid");
    // The assertion on the size is fatal because the next lines index the first entry. Two entries
    // would mean that the same revenue had been reported twice.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(Text(revenue[0], "countryCode"), "US");
    EXPECT_EQ(Text(revenue[0], "placement"), "rv_get_double_gems");
    EXPECT_EQ(Received(Service::Mobile, "ad_impression").size(), 1u);
    EXPECT_EQ(Received(Service::Mobile, "Ad_Impression_Revenue").size(), 1u);
    // No name is given here, so Received returns every attribution entry. The revenue is read from
    // the last one, which needs the list not to be empty.
    const auto attributed = Received(Service::Attribution);
    ASSERT_FALSE(attributed.empty());
    EXPECT_EQ(attributed.back().currency, "USD");

    // The tenth advert is a milestone; the unit was loaded again after it was hidden.
    PrefsUtils::SetInt(Utility::kTotalAdNum, 9);
    // The stored total has just been set to 9, so this advert makes it 10 and should send
    // gm_ua_ads_10.
    ASSERT_TRUE(ads.IsRewardedAdReady());
    Watch(ads, "rv_get_double_gems");
    // Nobody ends the sheet this time. Running past its full length lets it finish by itself, and
    // that must reward in the same way as the explicit "watch" above.
    RunFor(SandboxAds::kSheetSeconds + 0.2);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(seen.rewards, 2);
    EXPECT_EQ(Received(Service::Usage, "gm_ua_ads_10").size(), 1u);
    EXPECT_EQ(server.CountRequests("POST /user/ads/count"), 2);
}

// Covers both ends of the wait: the first request runs out of time and toasts, the second finds an
// advert in time and shows it. In both, the fail callback has already run, so a caller must accept
// a reward after a failure.
TEST_F(ServicesAdverts, AnAdvertNotReadyFailsAtOnceWaitsEightSecondsThenToastsOrShowsWhenItLoads) {
    SandboxAds::Instance();   // made first, so that its switch is declared
    ASSERT_TRUE(DeviceSwitches::Instance().Set(SandboxAds::kNotReadySwitch, true));
    LumoAdManager& ads = StartAdverts();
    RunFor(2.0);
    ASSERT_FALSE(ads.IsRewardedAdReady());

    Watch(ads, "gm_rv_get_energy");
    EXPECT_EQ(seen.fails, 1) << "the fail callback comes at once";
    EXPECT_EQ(seen.loadingShown, 1);
    // With the 8-second wait this stops at 7.8 s, when the loading picture must still be up. The
    // 0.4 s that follow reach 8.2 s, just past the limit.
    RunFor(LumoAdManager::kDefaultWaitForRetrySeconds - 0.2);
    EXPECT_EQ(seen.loadingClosed, 0);
    RunFor(0.4);
    EXPECT_EQ(seen.loadingClosed, 1);
    EXPECT_EQ(seen.toasts, 1);
    // Once the wait has run out the request is dropped. A whole sheet length more shows that no
    // late advert appears and that nothing is rewarded or counted.
    RunFor(SandboxAds::kSheetSeconds + 1);
    EXPECT_EQ(seen.rewards, 0);
    EXPECT_FALSE(SandboxAds::Instance().SheetShown());
    EXPECT_EQ(Utility::GetTotalAdCount(), 0);

    // Ready within the wait: the advert shows after the fail callback, and still rewards.
    Watch(ads, "gm_rv_get_energy");
    EXPECT_EQ(seen.fails, 2);
    RunFor(2.0);
    // Adverts can load from 2 s into the wait. The load time that follows still ends inside the 8
    // seconds, so the waiting request is served.
    DeviceSwitches::Instance().Set(SandboxAds::kNotReadySwitch, false);
    RunFor(SandboxAds::kLoadSeconds + 0.2);
    // The loading picture closes a second time, now because an advert is there. The toast count
    // further down stays at 1, which tells this ending from the timeout.
    EXPECT_EQ(seen.loadingClosed, 2);
    EXPECT_TRUE(SandboxAds::Instance().SheetShown());
    RunFor(SandboxAds::kSheetSeconds + 0.2);
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_EQ(seen.toasts, 1);
}

// With SkipAd set the reward callback runs inside the call itself: no frame passes between Watch
// and the check. No sheet opens and the advert funnel gets no event.
TEST_F(ServicesAdverts, SkippingAdvertsRewardsAtOnceAndRecordsNothing) {
    LumoAdManager& ads = StartAdverts();
    ads.SkipAd = true;
    // Starting the manager may leave events in the sink. They are dropped so that the checks below
    // concern the skipped advert alone.
    AnalyticsSink::Instance().Clear();
    Watch(ads, "rv_free_daily_pack_R");
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_TRUE(Received(Service::Usage, "lm_ad_should_show").empty());
    EXPECT_FALSE(SandboxAds::Instance().SheetShown());
}

// Checks the least time between adverts. A refused interstitial still calls its close callback, so
// a caller that goes on from there is not left waiting.
TEST_F(ServicesAdverts, AnInterstitialTooSoonAfterTheLastAdvertClosesAtOnce) {
    LumoAdManager& ads = StartAdverts();
    RunFor(SandboxAds::kLoadSeconds + 0.1);
    ads.setInterstitialSpace(60);
    // The last advert is set to this very second, so 0 of the 60 seconds have passed. The unit had
    // time to load above, which leaves the spacing as the reason for the refusal.
    ads.preTime = Clock::Instance().UtcSeconds();
    int closes = 0;
    EXPECT_FALSE(ads.showInterstitialAD("i_test", [&](const std::string&) { ++closes; }));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads.IsInterstitialReady());

    // Moves the calendar 61 s on, one more than the spacing, without running a frame. The
    // interstitial becomes ready at once, so the spacing is measured in calendar time.
    Clock::Instance().JumpCalendar(61);
    ASSERT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.showInterstitialAD("i_test", [&](const std::string&) { ++closes; }));
    // The sheet is closed early. The close callback still comes, but the interstitial counter
    // stays at 0.
    ASSERT_EQ(SandboxAds::Instance().EndSheet("close"), "");
    RunFor(0.1);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(Utility::GetIntersAdCount(), 0) << "closed before the end earns nothing";
    EXPECT_TRUE(ads.IsStackAD("rv_get_booster_12"));
    EXPECT_FALSE(ads.IsStackAD("gm_rv_get_energy"));
}

// Uses the game's own start-up callback in place of the one from StartAdverts, and checks what it
// leaves in the manager, in the common proxy and on the server.
TEST_F(ServicesAdverts, TheStartUpCallbackTurnsOnTheWaitKeepsTheCountryAndSendsThePlayerAgain) {
    // The proxies are made before the adverts start, because the country that the callback keeps
    // is read back from the common proxy.
    ProxyManager::Instance().InitProxy();
    LumoAdManager& ads = LumoSDK::Ads();
    ads.setInitCallback(&LumoAdManager::OnGameAdsReady);
    ads.Init();
    ASSERT_TRUE(RunUntil([&] { return ads.SdkInitComplete(); }));
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(ads.waitForRetry);
    EXPECT_EQ(ads.waitTimeForRetry, LumoAdManager::kDefaultWaitForRetrySeconds);
    EXPECT_EQ(ProxyManager::common()->Model().countryCode, "US");
    // The first of the two requests is the activation that SetUp waits for. The second follows
    // from the advert start, when the country is known.
    EXPECT_EQ(server.CountRequests("PUT /activation"), 2) << "the player's information goes again with the country";
}

// Runs the offerwall twice, with a foreign currency and then with gems, and after that asks twice
// for a launch interstitial.
TEST_F(ServicesAdverts, TheOfferwallClaimsGemsOnlyAndTheFirstReadyLaunchInterstitialShowsNothing) {
    LumoAdManager& ads = StartAdverts();
    RunFor(SandboxAds::kLoadSeconds + 0.1);   // the content asked for on connection has come
    ASSERT_TRUE(ads.IsOfferwallReady());
    ads.ShowOfferwall();
    ASSERT_TRUE(SandboxAds::Instance().OfferwallShown());
    ASSERT_EQ(DeviceSwitches::Instance().Run("offerwall", "other"), "");
    RunFor(0.1);
    EXPECT_TRUE(Received(Service::Usage, "offerwall_get_reward_earned").empty()) << "another currency grants nothing";

    // The close asked for the content again.
    RunFor(SandboxAds::kLoadSeconds + 0.1);
    // Content is used up by a showing, so the second one needs a fresh load. The wait just above
    // gives it time to arrive.
    ASSERT_TRUE(ads.IsOfferwallReady());
    ads.ShowOfferwall();
    ASSERT_EQ(DeviceSwitches::Instance().Run("offerwall", "gems"), "");
    RunFor(0.1);
    const auto earned = Received(Service::Usage, "offerwall_get_reward_earned");
    // Exactly one entry: the first offerwall granted nothing, and the gems were reported once.
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(Text(earned[0], "earned"), "50");
    EXPECT_FALSE(Received(Service::Usage, "offerwall_get_reward_balance").empty());

    const std::string unit = LumoSDK::Settings().GetAdsItem(AdsType::Interstitial).androidAdUnitId;
    ASSERT_FALSE(unit.empty());
    // The first call shows nothing and stores 1 under its preference key. The second call has the
    // same argument, so the stored value is what lets the sheet open.
    ads.showLaunchInterstitialAds(unit);
    EXPECT_FALSE(SandboxAds::Instance().SheetShown()) << "the first ready launch on a device only learns";
    EXPECT_EQ(PrefsUtils::GetInt(LumoAdManager::_SHOULD_SHOW_LAUNCH_INTERSTITIAL, 0), 1);
    ads.showLaunchInterstitialAds(unit);
    EXPECT_TRUE(SandboxAds::Instance().SheetShown());
}

// An advert service that never fills: every load is answered by the test.
class FailingAds final : public AdService {
public:
    // The listener that the manager registers is kept here, and the test calls it directly to play
    // the answers of the service.
    AdListener listener;
    int loads = 0;
    void SetListener(AdListener l) override { listener = std::move(l); }
    void Initialize(const std::string&, const std::string&) override {}
    bool IsInitialized() const override { return true; }
    std::string CountryCode() const override { return {}; }
    std::string MediationName() const override { return "failing"; }
    // Offers a single rewarded unit. FailLoad and the success further down must name the same
    // "rv-unit", or the manager could not match the answer to its unit.
    std::vector<AdUnitOffer> OfferedUnits() const override { return {{"rv", "rv-unit", AdFormat::Rewarded}}; }
    // Counts the request and answers nothing. A load stays open until the test reports a failure
    // or a success, so the retry times depend on the test alone.
    void Load(AdFormat, const std::string&) override { ++loads; }
    // Never ready, so showRewardedAD in the test below takes the path for an advert that is not
    // there.
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    void Show(AdFormat, const std::string&, const std::string&) override {}
    void CreateStrip(AdFormat, const std::string&) override {}
    void ShowStrip(AdFormat, const std::string&, const std::string&) override {}
    void HideStrip(AdFormat, const std::string&) override {}
    bool IsStripShown(AdFormat) const override { return false; }
    void ConnectOfferwall(const std::string&) override {}
    void RequestOfferwallContent(const std::string&) override {}
    bool IsOfferwallContentReady(const std::string&) const override { return false; }
    void ShowOfferwall(const std::string&) override {}
    void RequestOfferwallBalance() override {}
};

// Puts FailingAds in place of the sandbox adverts. It must be installed before a test calls Init
// on the manager, which registers its listener with the service in use.
class ServicesAdvertRetries : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        setenv(std::string(LumoSettings::kPathVariable).c_str(), m_folder.File("no-settings.json").c_str(), 1);
        AdService::Install(&ads);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is taken back before
        // that member is destroyed.
        AdService::Install(nullptr);
        ServicesTest::TearDown();
    }
    void FailLoad() { ads.listener.loadFailed(AdFormat::Rewarded, "rv-unit", AdError{204, "no fill"}); }
    FailingAds ads;
};

// The delay doubles with each failure in a row: 2 s after the first, 4 s after the second, 8 s
// after the third and 512 s after the ninth. The tenth failure plans no retry.
TEST_F(ServicesAdvertRetries, LoadFailuresRetryAfterTwoFourEightSecondsAndStopAfterTheTenthUntilALoadSucceeds) {
    LumoAdManager& manager = LumoAdManager::Instance();
    manager.Init();
    // FailingAds does nothing in Initialize, so the test reports the end of initialization itself.
    // The first load follows from that.
    ads.listener.initialized();
    ASSERT_EQ(ads.loads, 1) << "the unit is loaded at start";
    for (int attempt = 1; attempt < LumoAdManager::kMaxRetryAttempt; ++attempt) {
        FailLoad();
        const float delay = static_cast<float>(1 << attempt);
        const int before = ads.loads;
        // Brackets the retry by a quarter of a second on both sides. For attempt 3 the load must
        // be missing at 7.75 s and present at 8.25 s.
        RunFor(delay - 0.25, 0.1f);
        EXPECT_EQ(ads.loads, before) << "attempt " << attempt << ": too early";
        RunFor(0.5, 0.1f);
        EXPECT_EQ(ads.loads, before + 1) << "attempt " << attempt << ": retried after " << delay << " s";
    }
    FailLoad();   // the tenth in a row
    const int stopped = ads.loads;
    // Doubling once more would give 1024 s after the tenth failure. Running 1100 s passes that
    // point too, so an eleventh retry would be seen.
    RunFor(1100, 0.5f);
    EXPECT_EQ(ads.loads, stopped);
    manager.showRewardedAD("rv_get_booster_5");
    EXPECT_EQ(ads.loads, stopped + 1) << "a show still asks for a load";
    ads.listener.loaded(AdFormat::Rewarded, "rv-unit", AdInfo{});
    // A success sets the attempt count back to 0. The next failure is then number 1 and starts
    // again from the shortest delay, not from the stopped state.
    EXPECT_EQ(manager.rewardedRetryAttempt, 0);
    FailLoad();
    EXPECT_EQ(manager.rewardedRetryAttempt, 1);
}

} // namespace brindle::test
