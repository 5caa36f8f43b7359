// The daily tasks switched on by the unlock flow: past the third task file the flow turns them on
// and hands over to Toffee's hint ("DailyTask" 1, no announcement); before it they stay off, the
// hint is not raised and the flow asks for the next feature as for any other.
#include "game/liveops/LiveopsFixture.h"

#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/makeover/TaskManager.h"
#include "framework/BehaviourTree.h"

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

} // namespace brindle::test
