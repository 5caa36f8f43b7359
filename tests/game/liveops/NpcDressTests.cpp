#include "LiveopsFixture.h"

#include "game/liveops/NPCGiftActivity.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskDialog4Npc.h"
#include "game/makeover/TaskManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRTaskInfo.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle::test {

// Pippa's story event (211), started by hand: its makeover tasks are priced in thread spools.
class NpcDressTest : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ActivityRow(211, 15, 46, kWeek, "act/npc_gift"));
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) + ReadWhole(SourceFile("content/tables/liveops/Item.txt")));
        for (const char* table : {"Op9Info", "NPCGift", "ChangeNpcGift"})
            LoadRows(table, ReadWhole(SourceFile(std::string("content/tables/liveops/") + table + ".txt")));
        LoadRows("TaskInfo", ReadWhole(SourceFile("content/tables/npcdress/TaskInfo.txt")));
        m_config["NpcGiftMinDuraing"] = "259200";
        registry().Initial();
        ASSERT_TRUE(gift().StartEvent(kPippa));
    }
    static NPCGiftActivity& gift() { return *ActivityManager::NPCGift(); }
    static const DRTaskInfo& Task(int id) { return *TaskHelper::GetTaskInfo(id); }
    static constexpr int kWeek = 604800;
    static constexpr int kPippa = 211;
    static constexpr int kSpools = 513;
    static constexpr int kBob = 90101, kHoops = 90103;   // 10 and 15 spools
};

// A task is charged in the commit that marks it paid: a kill before it plays leaves it paid and
// charged once, and buying it again charges nothing. Too few spools charge nothing.
TEST_F(NpcDressTest, AStoryTaskIsChargedOnceAcrossAKill) {
    ASSERT_EQ(user().ItemCount(kSpools), 40) << "the start spools";
    KillAfter([] { ASSERT_TRUE(gift().PayTask(Task(kHoops))); });
    EXPECT_EQ(user().ItemCount(kSpools), 25);
    EXPECT_TRUE(gift().IsTaskPaid(kHoops));
    EXPECT_TRUE(gift().PayTask(Task(kHoops)));
    EXPECT_EQ(user().ItemCount(kSpools), 25);

    user().SetItemCount(kSpools, 9);
    EXPECT_FALSE(gift().PayTask(Task(kBob)));
    EXPECT_EQ(user().ItemCount(kSpools), 9);
    EXPECT_FALSE(gift().IsTaskPaid(kBob));

    // The list belongs to the event's run: closing it clears the marks.
    gift().LostIt();
    EXPECT_TRUE(activity().Model().NPCGiftPaidTasks.empty());
}

// An emptied section opens the next one of the file; after the last one nothing moves until the
// caller asks for the part to switch.
TEST_F(NpcDressTest, AnEmptySectionOpensTheNextOneAndTheLastWaits) {
    auto file = std::make_shared<ChangeJsonConfigModel>();
    file->sectionId = 901;
    file->sections.resize(2);
    gift().curJsonModel = file;
    gift().curTaskList.clear();
    gift().CheckAndSwitchTaskList(false);
    EXPECT_EQ(gift().taskModel.TaskGroupID, 1);
    ASSERT_TRUE(activity().Model().NPCGift->TaskData);
    EXPECT_EQ(activity().Model().NPCGift->TaskData->TaskGroupID, 1) << "saved with the event";
    gift().CheckAndSwitchTaskList(false);
    EXPECT_EQ(gift().taskModel.TaskGroupID, 1);
    EXPECT_EQ(activity().Model().NPCGift->LegendStatus, 1);
}

// Her list counts her own story, whatever the main one has reached: with the main story played to
// its end (as it is when her event runs from section 46) the bar still shows her finished tasks
// and reports its end, which leads on to the milestone and her next part. Only once her own story
// stands at its last part does the bar fall back to the template's earlier rows.
TEST_F(NpcDressTest, TheTaskBarCountsTheEventsOwnStory) {
    LegendManager::Instance().Model().IsAllLegendEnd = true;
    LoadRows("LegendExtraInfo", ReadWhole(SourceFile("content/tables/npcdress/LegendExtraInfo.txt")));
    gift().LegendExtraInfo = LegendManager::GetLegendExtraPartByActID(kPippa);
    ASSERT_TRUE(gift().LegendExtraInfo) << "her three story parts";
    auto file = std::make_shared<ChangeJsonConfigModel>();
    file->sectionId = 901;
    file->sections.resize(2);
    file->sections[0].list.resize(2);
    file->sections[1].list.resize(1);
    gift().curJsonModel = file;

    Node root("Process");
    auto& bar = root.AddComponent<TaskProgress4Npc>();
    Label& text = root.AddChild("Text").AddComponent<Label>();
    bar.ProgressText = Ref<Label>(text);
    auto refresh = [&bar] {
        std::optional<bool> full;
        bar.UpdateUI(false, [&full](bool end) { full = end; });
        return full;
    };

    struct Case {
        std::vector<int> finished;
        int legendStatus;
        const char* shown;
        bool full;
    };
    const Case cases[] = {
        {{}, 1, "0/3", false},
        {{kBob}, 1, "1/3", false},
        {{kBob, 90102, kHoops}, 1, "3/3", true},
        {{kBob, 90102, kHoops}, 2, "3/3", true},
        {{kBob, 90102, kHoops}, 3, "0/3", false},   // her last part: no task file of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        gift().taskModel.FinishTaskIDs = c.finished;
        activity().Model().NPCGift->LegendStatus = c.legendStatus;
        const auto full = refresh();
        ASSERT_TRUE(full.has_value()) << "the bar always reports, so the list can close";
        EXPECT_EQ(*full, c.full);
        EXPECT_EQ(text.Text(), c.shown);
    }
}

} // namespace brindle::test
