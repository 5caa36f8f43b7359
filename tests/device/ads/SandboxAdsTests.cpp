/*
 * Drives the sandbox adverts through loading, showing and closing, and checks the reports they
 * send and their order. The fixture turns each listener call into a short line in heard, and time
 * passes only as RunFor steps the shared clock and the world frame by frame. Tests act on a sheet
 * through DeviceSwitches, where an empty reply means the word was accepted. The adverts, the clock
 * and the switches are single instances shared by the tests, so the fixture resets the clock first
 * and releases the not-ready switch last.
 */
#include "device/ads/SandboxAds.h"

#include "device/drive/DeviceSwitches.h"

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

// Hears every report of the stand-in as one line, in order.
class SandboxAdsTest : public ::testing::Test {
protected:
    // The listener goes in before Initialize, so that the "initialized" report has someone to hear
    // it.
    void SetUp() override {
        Clock::Instance().ResetForTests();
        AdListener l;
        l.initialized = [this] { heard.push_back("initialized"); };
        l.loaded = [this](AdFormat, const std::string& u, const AdInfo&) { heard.push_back("loaded " + u); };
        l.displayed = [this](AdFormat, const std::string& u, const AdInfo& i) { heard.push_back("displayed " + i.placement); };
        l.displayFailed = [this](AdFormat, const std::string& u, const AdError&, const AdInfo&) {
            heard.push_back("display failed " + u);
        };
        l.revenuePaid = [this](AdFormat, const std::string&, const AdInfo& i) {
            // to_string writes six decimals and the cut keeps four characters, so 0.010000 becomes
            // "0.01". It truncates and does not round: 0.019 would read the same.
            heard.push_back("revenue " + std::to_string(i.revenue).substr(0, 4));
        };
        l.rewarded = [this](const std::string&, const AdReward& r, const AdInfo&) { heard.push_back("reward " + r.label); };
        l.hidden = [this](AdFormat, const std::string& u, const AdInfo&) { heard.push_back("hidden " + u); };
        l.offerwallEarned = [this](const std::string& currency, int amount) {
            heard.push_back("earned " + std::to_string(amount) + " " + currency);
        };
        l.offerwallClosed = [this](const std::string&) { heard.push_back("offerwall closed"); };
        ads().SetListener(std::move(l));
        ads().Initialize("", "player");
    }
    // The switch outlives the test, and left on it would keep the next test's units from loading.
    void TearDown() override { DeviceSwitches::Instance().Set(SandboxAds::kNotReadySwitch, false); }

    static SandboxAds& ads() { return SandboxAds::Instance(); }
    static void RunFor(double seconds) {
        // The small slack keeps rounding in the summed frame steps from costing an extra frame:
        // RunFor(0.1) is six frames of a sixtieth.
        const double end = Clock::Instance().RealTime() + seconds - 1e-6;
        while (Clock::Instance().RealTime() < end) {
            Clock::Instance().Advance(1.f / 60.f);
            World::Instance().UpdatePhase();
            World::Instance().LateUpdatePhase();
            World::Instance().EndFrame();
        }
    }
    // A rewarded unit loaded and its sheet on screen.
    void ShowRewarded(const std::string& placement) {
        ads().Load(AdFormat::Rewarded, "rv");
        RunFor(1.1);
        // A failed ASSERT leaves just this helper, not the test that called it, so callers check
        // for the sheet themselves.
        ASSERT_TRUE(ads().IsReady(AdFormat::Rewarded, "rv"));
        ads().Show(AdFormat::Rewarded, "rv", placement);
        RunFor(0.1);
        // Drops the reports of loading and showing, so a test sees just what the end of the sheet
        // brings.
        heard.clear();
    }

    std::vector<std::string> heard;
};

TEST_F(SandboxAdsTest, AUnitIsReadyOneSecondAfterItIsAskedToLoadAndNotWhileTheSwitchHoldsIt) {
    RunFor(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
    DeviceSwitches::Instance().Set(SandboxAds::kNotReadySwitch, true);
    // Asked for while the switch is on. Three seconds do not make it ready, and after the release
    // it still takes a full second: not ready at 0.9, ready at 1.1. The wait counts from the
    // release, not from the request.
    ads().Load(AdFormat::Rewarded, "rv");
    RunFor(3.0);
    EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, "rv"));
    DeviceSwitches::Instance().Set(SandboxAds::kNotReadySwitch, false);
    RunFor(0.9);
    EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, "rv"));
    RunFor(0.2);
    EXPECT_TRUE(ads().IsReady(AdFormat::Rewarded, "rv"));
    EXPECT_EQ(heard.back(), "loaded rv");
}

// How a sheet ends decides what is reported, in order.
TEST_F(SandboxAdsTest, ASheetReportsRevenueRewardAndHiddenOnlyWhenWatchedToTheEnd) {
    // One way for a sheet to end, with the complete list of reports expected from it.
    struct Case {
        const char* name;
        const char* knob;   // nullptr: let the five seconds run out
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"counted down", nullptr, {"revenue 0.01", "reward reward", "hidden rv"}},
        {"watched", "watch", {"revenue 0.01", "reward reward", "hidden rv"}},
        {"closed early", "close", {"hidden rv"}},
        {"failed", "fail", {"display failed rv"}},
    };
    for (const Case& c : cases) {
        ShowRewarded("rv_test");
        ASSERT_TRUE(ads().SheetShown()) << c.name;
        if (c.knob) {
            EXPECT_EQ(DeviceSwitches::Instance().Run("ad", c.knob), "") << c.name;
            RunFor(0.1);
        } else {
            // ShowRewarded has already used 0.1 s, so this stops at about 4.6 of the five seconds,
            // and the 0.6 below passes the end at about 5.2.
            RunFor(SandboxAds::kSheetSeconds - 0.5);
            EXPECT_TRUE(heard.empty()) << c.name << ": nothing before the count ends";
            RunFor(0.6);
        }
        EXPECT_FALSE(ads().SheetShown()) << c.name;
        EXPECT_EQ(heard, c.reports) << c.name;
        EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, "rv")) << c.name << ": a shown advert needs a new load";
    }
    // The last case has left no sheet, so the word is refused with a message.
    EXPECT_NE(DeviceSwitches::Instance().Run("ad", "watch"), "") << "no sheet to watch";
}

TEST_F(SandboxAdsTest, ShowingWhatIsNotReadyOrWasAskedToFailReportsADisplayFailure) {
    // No load was asked for, yet the caller still gets a report and is not left waiting.
    ads().Show(AdFormat::Rewarded, "never-loaded", "p");
    RunFor(0.1);
    EXPECT_EQ(heard.back(), "display failed never-loaded");
    EXPECT_FALSE(ads().SheetShown());

    ads().Load(AdFormat::Interstitial, "in");
    RunFor(1.1);
    // With no sheet up, "fail" is accepted and kept for the next show, unlike "watch", which is
    // refused then. The unit is loaded, so the failure below comes from this alone.
    EXPECT_EQ(DeviceSwitches::Instance().Run("ad", "fail"), "");   // arms the next show
    ads().Show(AdFormat::Interstitial, "in", "p");
    RunFor(0.1);
    EXPECT_EQ(heard.back(), "display failed in");
    EXPECT_FALSE(ads().SheetShown());
}

TEST_F(SandboxAdsTest, TheOfferwallPaysFiftyGemsOrAnotherCurrencyAndThenCloses) {
    ads().ConnectOfferwall("");
    ads().RequestOfferwallContent("wall");
    EXPECT_FALSE(ads().IsOfferwallContentReady("wall"));
    RunFor(1.1);
    ASSERT_TRUE(ads().IsOfferwallContentReady("wall"));
    ads().ShowOfferwall("wall");
    ASSERT_TRUE(ads().OfferwallShown());
    heard.clear();
    // Choosing a payout also closes the wall, and the payment is reported first.
    EXPECT_EQ(DeviceSwitches::Instance().Run("offerwall", "gems"), "");
    RunFor(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"earned 50 Gems", "offerwall closed"}));

    // Content is requested again for the second visit, with the same wait of a second.
    ads().RequestOfferwallContent("wall");
    RunFor(1.1);
    ads().ShowOfferwall("wall");
    heard.clear();
    EXPECT_EQ(DeviceSwitches::Instance().Run("offerwall", "other"), "");
    RunFor(0.1);
    EXPECT_EQ(heard.front(), "earned 50 Coins");
}

TEST_F(SandboxAdsTest, BannersAndMrecsAreStripsShownAndHidden) {
    ads().CreateStrip(AdFormat::Banner, "b");
    ads().ShowStrip(AdFormat::Banner, "b", "b_stage_goal");
    EXPECT_TRUE(ads().IsStripShown(AdFormat::Banner));
    EXPECT_FALSE(ads().IsStripShown(AdFormat::Mrec));
    RunFor(0.1);
    // A strip earns by being shown: no load was asked for and no sheet is involved.
    EXPECT_EQ(heard.back(), "revenue 0.01");
    ads().HideStrip(AdFormat::Banner, "b");
    EXPECT_FALSE(ads().IsStripShown(AdFormat::Banner));
}

} // namespace
} // namespace brindle
