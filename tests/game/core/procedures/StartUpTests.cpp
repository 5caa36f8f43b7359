// The start-up as a player meets it: the language and sound settings of a first start, the
// splash's three seconds, the launch page waiting for play on a first start and playing by itself
// later, the bar's creep towards 0.8, and home with the page closed 0.3 s after it opened.
#include "BootFixture.h"

#include "game/core/boot/LaunchPage.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/procedures/CommonAnalyticsProps.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureSplash.h"

#include "device/analytics/AnalyticsSink.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"

using namespace brindle;

namespace {

// Preload() returns the procedure object registered with the framework, not a new one for each
// start, so state such as ProxiesCreated() can carry over from an earlier start. Page() may be
// null until the launch page has opened, which is why the tests assert on it before use.
class BootStartUp : public BootTest {
protected:
    ProcedurePreload& Preload() { return *GameFramework::Instance().Procedure().GetProcedure<ProcedurePreload>(); }
    LaunchPage* Page() { return Preload().Page(); }
};

// Runs the launch once per stored value; nullptr stands for no stored value at all. The lower-case
// "spanish" row shows that names are matched by case, so it falls back to English just as an
// unlisted language does.
TEST_F(BootStartUp, TheStartLanguageFallsBackToEnglishAndIsStored) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    // "Korean" is a language the game lists but whose dictionary this package lacks.
    const Case cases[] = {{nullptr, "English"}, {"Arabic", "English"}, {"Spanish", "Spanish"}, {"Korean", "English"},
                          {"spanish", "English"}};
    SettingComponent& settings = GameFramework::Instance().Setting();
    for (const Case& c : cases) {
        // The launch writes its choice back, so after the "Arabic" row the setting holds
        // "English". Removing it keeps one row's result from becoming the next row's input.
        settings.RemoveSetting("Setting.Language");
        if (c.stored) settings.SetString("Setting.Language", c.stored);
        StartAt<ProcedureLaunch>();
        EXPECT_EQ(settings.GetString("Setting.Language"), c.expected) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(LanguageName(GameFramework::Instance().Localization().GetLanguage()), c.expected);
    }
    // The default passed is false, so this passes only if the launch really stored true.
    EXPECT_TRUE(settings.GetBool("Setting.UISoundMuted", false)) << "interface sounds start muted";
    EXPECT_TRUE(GameFramework::Instance().Sound().IsMuted("UISound"));
    EXPECT_EQ(GameFramework::Instance().Localization().GetString("NetworkError.Retry"), "Retry")
        << "the built-in dictionary is read at launch";
}

TEST_F(BootStartUp, TheSplashLeavesOnTheFirstUpdateAfterThreeSeconds) {
    StartAt<ProcedureLaunch>();
    Frame();   // the launch leaves on its first update
    ASSERT_TRUE(GameFramework::Instance().Procedure().IsCurrent<ProcedureSplash>());
    auto& splash = *GameFramework::Instance().Procedure().GetProcedure<ProcedureSplash>();
    EXPECT_TRUE(splash.UseNativeDialog());
    // Three frames of 1 s add up to exactly 3, a sum that float holds without rounding, so the
    // strict comparison is tested right on its limit. The 1.5 s mark is passed during the second
    // frame.
    for (int i = 0; i < 3; ++i) Frame(1.f);
    EXPECT_TRUE(GameFramework::Instance().Procedure().IsCurrent<ProcedureSplash>()) << "exactly 3 s is not more than 3 s";
    EXPECT_TRUE(splash.AnalyticsPreInitialized()) << "after 1.5 s";
    // Brings the total to about 3.01 s, the first update that lies beyond the limit.
    Frame(0.01f);
    EXPECT_TRUE(GameFramework::Instance().Procedure().IsCurrent<ProcedurePreload>());
}

TEST_F(BootStartUp, AnUnusableVersionAnswerEndsTheVersionStepLikeAFailure) {
    auto& splash = *GameFramework::Instance().Procedure().GetProcedure<ProcedureSplash>();
    for (const char* answer : {"not json", "{\"code\":1,\"data\":{}}", "{\"code\":0}", "{\"code\":0,\"data\":{}}"}) {
        splash.OnVersionFailed();   // the flag only ever goes up; a fresh object is not at hand
        splash.OnVersionAnswer(answer);
        EXPECT_TRUE(splash.VersionStepDone()) << answer;
    }
}

TEST_F(BootStartUp, AFirstStartWaitsForPlayThenReachesHome) {
    // Has to be read before StartAt, since the preload itself creates the proxies. The cover form
    // 10502 opens along with them, so the check further down applies only when this start was the
    // one that created them.
    const bool proxiesBefore = Preload().ProxiesCreated();   // created once per run
    StartAt<ProcedurePreload>();
    // 300 frames are 5 s. At 0.4 a second the bar needs about 2 s to reach 0.8, so by now it has
    // long stopped and only the play button can move things on.
    for (int i = 0; i < 5 * 60; ++i) Frame();
    ASSERT_NE(Page(), nullptr) << "the launch page opened without the form table";
    EXPECT_TRUE(Page()->IsFirstTime());
    EXPECT_FALSE(Page()->IsLaunching()) << "a first start waits for the play button";
    EXPECT_TRUE(ProcedureBase::IsAppInitialized) << "the data loaded meanwhile";
    EXPECT_FALSE(GameEntry::HasBlackCover()) << "the launch page removes the black cover";
    // The bar's advance in one frame, about 0.0067. It may pass 0.8 by no more than this, so the
    // accepted range is 0.8 to roughly 0.8067.
    const float step = 0.4f / 60.f;
    EXPECT_GE(Preload().Process(), 0.8f);
    EXPECT_LE(Preload().Process(), 0.8f + step) << "the bar stops within one step of 0.8";
    EXPECT_FLOAT_EQ(Page()->ShownProcess(), Preload().Process());
    EXPECT_FALSE(GameFramework::Instance().Setting().GetString("ActivateDate").empty());
    EXPECT_EQ(GameFramework::Instance().Setting().GetString("ActivateVersion"), Device::Version());

    Node* lipstick = Page()->GetRef("Lipstick");
    ASSERT_NE(lipstick, nullptr);
    Page()->OnClick_BtnPlay();
    EXPECT_FLOAT_EQ(Preload().Process(), 0.f) << "play resets the bar";
    // The marker's x is the bar's 500 units times the progress, less 8: progress 0 gives -8 and
    // progress 1 gives 492, while y stays at 16.
    EXPECT_EQ(lipstick->AnchoredPosition(), (Vec2{-8.f, 16.f})) << "the marker sits at the bar's start";
    Page()->SetProcess(1.f);
    EXPECT_EQ(lipstick->AnchoredPosition(), (Vec2{500.f - 8.f, 16.f})) << "and at its end when full";
    // SetProcess(1) changed only what the page shows. This puts the page back in step with the
    // preload's own value before the start goes on.
    Page()->SetProcess(Preload().Process());
    ASSERT_TRUE(RunUntil<ProcedureHome>(10));
    EXPECT_FLOAT_EQ(Preload().Process(), 1.f);
    ASSERT_TRUE(OpenForm(10000)) << "home opens";
    ASSERT_TRUE(OpenForm(10000)->Params());
    EXPECT_EQ(OpenForm(10000)->Params()->GetIntParams(ProcedureHome::HomeTabKey), 2) << "on the home tab";
    if (!proxiesBefore) EXPECT_TRUE(OpenForm(10502)) << "the cover opens with the proxies";
    // 15 frames are 0.25 s, still short of the 0.3 s delay. The 10 frames after the next check
    // bring it to about 0.42 s, when the page must be gone.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(OpenForm(LaunchPage::FormId)) << "the page stays until 0.3 s after home opened";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(OpenForm(LaunchPage::FormId));
    EXPECT_EQ(GameManager::Instance().CurrentBgmId(), 1001) << "home music";
    EXPECT_TRUE(GameFramework::Instance().Setting().GetBool("EULA", false)) << "the agreement is stored when the page closes";
}

// The counterpart of the first start: nothing here clicks the play button, so home can be reached
// only if the stored agreement sets play off.
TEST_F(BootStartUp, WithTheAgreementGivenPlayStartsByItself) {
    GameFramework::Instance().Setting().SetBool("EULA", true);
    StartAt<ProcedurePreload>();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
}

TEST_F(BootStartUp, TheWarmUpLoadsEveryPreloadedTemplateBeforeItReportsDone) {
    GameFramework::Instance().Setting().SetBool("EULA", true);
    StartAt<ProcedurePreload>();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    // The fixture's asset table has home and the top cover among the preloaded ids.
    for (int id : {10000, 10502}) {
        // PathOf gives the name under which the resource component holds the template. A name
        // still ending in .prefab would not be the one to look up, so its form is checked before
        // IsHeld is asked.
        const std::string path = ResourceExtension::PathOf(id);
        EXPECT_EQ(path.find(".prefab"), std::string::npos) << "a template is known by its compiled name";
        EXPECT_TRUE(GameFramework::Instance().Resource().IsHeld(path)) << id << " was loaded, not just counted";
    }
}

TEST_F(BootStartUp, EveryAnalyticsEventCarriesThePlayersSavesOnceTheyExist) {
    AnalyticsParams before;
    CommonAnalyticsProps::Fill(before);
    EXPECT_FALSE(before.Contains("level")) << "no save proxies before the preload";

    GameFramework::Instance().Setting().SetBool("EULA", true);
    StartAt<ProcedurePreload>();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    AnalyticsParams props;
    // Goes through the returned action instead of calling Fill, so the callable handed out for
    // filling events is covered as well.
    CommonAnalyticsProps::GetCommonPropAction()(props);
    for (const char* key : {"login", "r_level", "level", "coins", "energy", "total_gems", "total_merge_num",
                            "current_order_type_5_num", "coffeemechine_lv", "total_order_num"})
        EXPECT_TRUE(props.Contains(key)) << key;
    // The pointer from Find is dereferenced unchecked, and std::get throws unless the value is
    // held as an int, so both the key and its type matter here.
    EXPECT_EQ(std::get<int>(*props.Find("res_version")), -1) << "content updates are off";
}

TEST_F(BootStartUp, AfterPlayThePageReportsItsGrowingTimeOnceASecond) {
    // Without the sound table the start cannot reach home, so the launch page stays open long
    // enough for its reports to be counted.
    std::filesystem::remove(m_root / "DataTables/Sound.bytes");   // the start then waits on its Retry window
    StartAt<ProcedurePreload>();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_NE(Page(), nullptr);
    // Cleared just before a full second without play, so a report sent while the page merely waits
    // would show up as an extra total.
    AnalyticsSink::Instance().Clear();
    for (int i = 0; i < 60; ++i) Frame();
    Page()->OnClick_BtnPlay();
    // 3.5 s lies midway between the third and the fourth report, so a frame of drift cannot change
    // the expected count of three.
    for (int i = 0; i < 210; ++i) Frame();   // 3.5 s after play
    std::vector<float> totals;
    for (const AnalyticsSink::Entry& e : AnalyticsSink::Instance().Recent())
        if (e.service == AnalyticsSink::Service::Usage && e.name == "opening_time")
            if (const auto* total = e.params.Find("opening_page")) totals.push_back(std::get<float>(*total));
    ASSERT_EQ(totals.size(), 3u) << "nothing before play, then one a second";
    // The totals run 1, 2, 3: each report carries the whole time since play, not the second since
    // the last report and not the time since the page opened.
    for (size_t i = 0; i < totals.size(); ++i) EXPECT_NEAR(totals[i], static_cast<float>(i + 1), 0.1f) << i;
}

} // namespace
