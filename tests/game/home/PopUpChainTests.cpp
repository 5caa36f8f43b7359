// The return-home chain when one of its pop-ups takes the player out of home (its Play onto the
// merge board, into a level or the story): the steps queued behind it neither open over the new
// scene nor go with the home form; they wait for the next arrival home, and a step offered again
// meanwhile is queued once.
#include "HomeFixture.h"

#include "game/liveops/ActivityClaimDialogs.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/playerdata/CommonProxy.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIManager.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class PopUpChain : public HomeTest {
protected:
    static constexpr int kAway = 91001;  // a pop-up whose Play leaves home
    static constexpr int kNext = 91002;  // the pop-up queued behind it
    static constexpr int kTransition = 10302;
    static constexpr int kWelcomeBack = WelcomeBackDialog::FormId;

    void SetUp() override {
        HomeTest::SetUp();
        UIHomeForm::ClearQueuedPopUps();
        DataTables::Main().DestroyDataTable("UIForm");
        LoadRows("UIForm", ReadWhole(SourceFile("content/tables/core/UIForm.txt")) +
                               "Away|91001|Away|Dialog|0|False|False|False\n"
                               "Next|91002|Next|Dialog|0|False|False|False\n"
                               "Welcome back|11020|WelcomeBack|Dialog|0|False|False|False\n"
                               "Merge transition|10302|TransitionForm|Loading|0|False|False|False\n");
        auto& library = TemplateLibrary::Instance();
        for (int id : {kAway, kNext, kWelcomeBack}) {
            const std::string path = "test/Dialog#" + std::to_string(id);
            library.AddSource(path, "<Node name=\"Dialog\"><PlaceForm/><UIConfigComponent/></Node>");
            FormAssets::Register(id, path);
        }
        library.AddSource("test/Transition#10302", "<Node name=\"Transition\"><TransitionForm/><UIConfigComponent/></Node>");
        FormAssets::Register(kTransition, "test/Transition#10302");
        if (!UI().HasUIGroup("Loading-0")) UI().AddUIGroup("Loading-0", 20);
    }
    void TearDown() override {
        ActivityManager::DestoryInstance();
        HomeTest::TearDown();
    }

    // A chain step as the home form queues one: it opens its pop-up, whose close runs the next.
    static void Queue(int formId) {
        UIHomeForm::QueuePopUp("form/" + std::to_string(formId), [formId] {
            UIComponentExtend::OpenUIForm(UI(), formId, GuiParams::AsUserData(GuiParams::Create([] { UIHomeForm::NextPopUp(); })), true,
                                          false);
        });
    }
    static GuiForm* Open(int formId) { return UIComponentExtend::GetUIForm(UI(), formId); }
    static void Close(int formId) {
        if (GuiForm* form = Open(formId)) form->Close(true);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

TEST_F(PopUpChain, APopUpThatTakesThePlayerAwayLeavesTheStepsBehindItForTheNextArrivalHome) {
    const struct {
        const char* road;
        std::function<void()> play;  // the pop-up's Play
    } kRoads[] = {
        // The race form's way: the transition switches the scene and closes home; the pop-up
        // closes once the board has loaded.
        {"closed at the scene's arrival", [] { ThreeMatchUtils::EnterMergeMatch({}, true, [] { Close(kAway); }); }},
        // A pop-up that asks for the change and closes at once, home still standing.
        {"closed as the change is asked for",
         [] {
             ThreeMatchUtils::EnterMergeMatch({}, true, {});
             Close(kAway);
         }},
        // A pop-up that closes itself inside the scene step, as the change runs.
        {"closed inside the scene step", [] { ThreeMatchUtils::EnterMergeMatch([] { Close(kAway); }, true, {}); }},
    };
    for (const auto& road : kRoads) {
        SCOPED_TRACE(road.road);
        UIHomeForm::ClearQueuedPopUps();
        OpenHome();
        Queue(kAway);
        Queue(kNext);
        UIHomeForm::Current()->CheckNextColdBootAction();
        Frame();
        ASSERT_NE(Open(kAway), nullptr);

        road.play();
        for (int i = 0; i < 120 && (Open(kTransition) || UIHomeForm::Current() || Open(kAway)); ++i) Frame();
        ASSERT_EQ(UIHomeForm::Current(), nullptr) << "the player left home";
        ASSERT_EQ(Open(kAway), nullptr);
        EXPECT_EQ(Open(kNext), nullptr) << "nothing opens over the new scene";
        EXPECT_EQ(UIHomeForm::QueuedPopupSteps(), 1u) << "the step behind waits";
        EXPECT_FALSE(UIManager::SceneChangeAhead()) << "the transition let its mark go";

        // Back home, the arrival's chain offers the same pop-up again: it shows once.
        UIHomeForm& home = OpenHome();
        Queue(kNext);
        EXPECT_EQ(UIHomeForm::QueuedPopupSteps(), 1u);
        home.CheckNextColdBootAction();
        Frame();
        EXPECT_NE(Open(kNext), nullptr) << "the waiting step opens at home";
        Close(kNext);
        Frame();
        EXPECT_EQ(Open(kNext), nullptr);
        EXPECT_EQ(UIHomeForm::QueuedPopupSteps(), 0u);
        UIComponentExtend::CloseUIForm(UI(), UIHomeForm::kFormId);
        Frames(2);
    }
}

TEST_F(PopUpChain, ATransitionClosedBeforeItsSwitchLeavesNoHold) {
    // A transition whose form never reaches its scene step (closed early, or never opened) lets
    // the chain go on at home.
    UIHomeForm& home = OpenHome();
    UIManager::PerformMergeTransition("Scene.Merge", 0.f, [](const std::string&) {});
    EXPECT_TRUE(UIManager::SceneChangeAhead());
    UI().CloseAllLoadingUIForms();
    EXPECT_FALSE(UIManager::SceneChangeAhead()) << "a dropped opening";
    UIManager::PerformMergeTransition("Scene.Merge", 0.f, [](const std::string&) {});
    Frame();
    ASSERT_NE(Open(kTransition), nullptr);
    Close(kTransition);
    EXPECT_FALSE(UIManager::SceneChangeAhead()) << "a closed form";
    Queue(kNext);
    home.CheckNextColdBootAction();
    Frame();
    EXPECT_NE(Open(kNext), nullptr);
}

TEST_F(PopUpChain, ANewPassStopsTheChainAtTheWelcomeBack) {
    // The pass's guide follows the welcome back; the steps behind wait for the next arrival home.
    ActivityManager& registry = ActivityManager::Instance();
    auto owned = std::make_unique<GamePassActivity>(registry);
    GamePassActivity& pass = *owned;
    registry.RegisterForTests(0, ActivityType::GamePass, std::move(owned));
    // With the gift event's announcement queued the guide itself waits, so no guide runs here.
    ProxyManager::common()->AddNewFunction(PopUpDialogType::NpcGift, false);
    for (const bool newPass : {true, false}) {
        SCOPED_TRACE(newPass ? "a new pass" : "no new pass");
        UIHomeForm::ClearQueuedPopUps();
        pass.SetIsNewPass(newPass);
        UIHomeForm& home = OpenHome();
        UIHomeForm::QueueWelcomeBack(1);
        Queue(kNext);
        home.CheckNextColdBootAction();
        Frame();
        ASSERT_NE(Open(kWelcomeBack), nullptr);
        Close(kWelcomeBack);
        Frames(2);
        EXPECT_EQ(Open(kNext) != nullptr, !newPass);
        EXPECT_EQ(UIHomeForm::QueuedPopupSteps(), newPass ? 1u : 0u);
        Close(kNext);
        UIComponentExtend::CloseUIForm(UI(), UIHomeForm::kFormId);
        Frames(2);
    }
}

} // namespace
