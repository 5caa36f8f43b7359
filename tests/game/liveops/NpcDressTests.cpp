#include "LiveopsFixture.h"

#include "game/liveops/NPCGiftActivity.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRTaskInfo.h"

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

} // namespace brindle::test
