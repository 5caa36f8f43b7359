// The daily tasks switched on by the unlock flow: past the third task file the flow turns them on
// and hands over to Toffee's hint ("DailyTask" 1, no announcement); before it they stay off, the
// hint is not raised and the flow asks for the next feature as for any other.
#include "game/liveops/LiveopsFixture.h"

#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/makeover/TaskManager.h"
#include "framework/BehaviourTree.h"
#include "game/playerdata/CommonProxy.h"

namespace brindle::test {

class DailyTaskUnlock : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ActivityRow(32, 11, 3, 0, "act/daily_task"));
        Blackboard::CreateGlobal().Add(std::string(BlackboardKey::Int_DailyTask), -1);
        ListenTo<429>(true);
        registry().Initial();
    }
    void TearDown() override {
        ListenTo<429>(false);
        TaskManager::Instance().curJsonModel = nullptr;
        Blackboard::DestroyGlobal();
        LiveopsTest::TearDown();
    }
    static void AtSection(int section) {
        ChangeJsonConfigModel model;
        model.sectionId = section;
        TaskManager::Instance().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(model);
    }
    static int Hint() { return TutorialManager::Instance().GetIntVariable(BlackboardKey::Int_DailyTask); }
};

TEST_F(DailyTaskUnlock, TheQueuedTasksTurnOnOnlyPastTheThirdFileAndThenRaiseTheHintInsteadOfAnAnnouncement) {
    UnlockFlowManager& flow = UnlockFlowManager::Instance();
    ASSERT_FALSE(tasks().IsEnabled()) << "a new player has no daily tasks";
    const struct {
        int section;
        bool on;
        int hint;
        std::vector<int> posted;
    } kSteps[] = {
        // A kill between the last claim and the story: home at section 3 takes the head, the
        // tasks stay off, and the next feature is asked for.
        {3, false, -1, {429}},
        // Home after the story: on, and the guide points at the entrance instead.
        {4, true, 1, {}},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.section);
        events.clear();
        AtSection(step.section);
        activity().UnlockActivity(32);
        flow.OnLegendEndUnlockFunction();
        EXPECT_TRUE(activity().Model().unlockedAcQue.empty()) << "the head leaves the queue either way";
        EXPECT_EQ(tasks().IsEnabled(), step.on);
        EXPECT_EQ(flow.HasEnable(32), step.on);
        EXPECT_EQ(Hint(), step.hint);
        EXPECT_EQ(events, step.posted);
    }
}

TEST_F(DailyTaskUnlock, AfterAKillDroppedTheHeadTheirOwnCheckTurnsTheTasksOnWithoutTheHint) {
    // The kill between the last claim and the story: home at section 3 dropped the queued tasks.
    AtSection(3);
    activity().UnlockActivity(32);
    UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
    ASSERT_FALSE(tasks().IsEnabled());
    // Past the story the tasks' own check turns them on; nothing raises the hint.
    AtSection(4);
    tasks().CheckActivity();
    EXPECT_TRUE(tasks().IsEnabled());
    EXPECT_EQ(Hint(), -1);
}

} // namespace brindle::test

namespace brindle::test {

// What one feature id does to the home pop-ups: the VIP row (type 12) opens after section 3 like
// the daily tasks, every other feature has no row here and stays off.
class UnlockCheckActivity : public DailyTaskUnlock {
protected:
    void SetUp() override {
        DailyTaskUnlock::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ActivityRow(32, 11, 3, 0, "act/daily_task") + ActivityRow(21, 12, 3, 0, "act/vip"));
        ActivityManager::DestoryInstance();
        registry().Initial();
    }
};

TEST_F(UnlockCheckActivity, EachIdAnnouncesItselfHandsOverToItsGuideOrOnlyAsksForTheNext) {
    const struct {
        const char* what;
        int id, section;
        std::vector<int> posted;
        int hint;
        std::vector<PopUpDialogType> announced;
    } kCases[] = {
        {"VIP, not yet open: nothing queued", 21, 3, {429}, -1, {}},
        {"daily tasks, not yet open", 32, 3, {429}, -1, {}},
        {"newbie gift without its row", 7, 4, {429}, -1, {}},
        {"bundle pack without its row", 17, 4, {429}, -1, {}},
        {"piggy bank without its row", 22, 4, {429}, -1, {}},
        {"game pass without its row: no guide takes over", 24, 4, {429}, -1, {}},
        {"NPC gift", 51, 4, {429}, -1, {}},
        {"match event", 71, 4, {429}, -1, {}},
        {"an unknown id", 1500, 4, {429}, -1, {}},
        {"an id below every row", 0, 4, {429}, -1, {}},
        // Last, since these switch their features on for good.
        {"VIP, open: its pop-up is queued", 21, 4, {429}, -1, {PopUpDialogType::Vip}},
        {"daily tasks, open: the guide instead of an event", 32, 4, {}, 1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Nothing queued and the hint at rest before each id.
        CommonProxy& common = *ProxyManager::common();
        while (common.HasAnyNewFunction()) common.FinishNewFunction(common.NewFunctionQue().front());
        TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_DailyTask, -1);
        AtSection(c.section);
        events.clear();
        UnlockFlowManager::Instance().CheckActivity(c.id);
        EXPECT_EQ(events, c.posted);
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_EQ(ProxyManager::common()->NewFunctionQue(), c.announced);
    }
}

} // namespace brindle::test
