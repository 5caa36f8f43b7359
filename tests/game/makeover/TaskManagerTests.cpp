#include "../playerdata/PlayerDataFixture.h"

#include "game/makeover/TaskManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/io/DataTables.h"

#include "engine/asset/Assets.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/tables/rows/DRTaskSlotReward.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <fstream>

namespace brindle::test {

namespace {

// A makeover task row with its price; every other column empty.
std::string TaskRow(int id, int cost, int taskType = 0, std::string skins = "-1") {
    const std::string c = std::to_string(cost);
    const std::vector<std::string> cells = {
        "r", std::to_string(id), skins, "0", "-1", "-1", "-1", "-1", "-1", "-1", "-1", c, c, "task", "0", "", "", "0",
        std::to_string(taskType), "0", "0", "0", "0", "", "", "", "", "f", "0", "f", "0", "f", "0", "f", "0", "0,0,0", "0", "0", "-1"};
    return fmt::format("{}\n", fmt::join(cells, "|"));
}

ChangeJsonConfigModel File(std::vector<std::vector<int>> sections, bool reveal = false, bool toBeContinued = false,
                           int sectionId = 4) {
    ChangeJsonConfigModel file;
    file.sectionId = sectionId;
    file.showPartReveal = reveal;
    file.isToBeContinue = toBeContinued;
    for (const auto& ids : sections) {
        ChangeJsonConfigSectionModel section;
        for (int id : ids) section.list.push_back({id});
        file.sections.push_back(section);
    }
    return file;
}

} // namespace

class MakeoverTasks : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        LoadRows("TaskInfo", TaskRow(101, 100) + TaskRow(102, 200) + TaskRow(103, 300));
        ProxyManager::Instance().InitProxy();
        manager().taskModel = {};
        manager().curJsonModel = nullptr;
        manager().curTaskList.clear();
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static TaskManager& manager() { return TaskManager::Instance(); }
    static UserProxy& user() { return *ProxyManager::userProxy(); }
    static void SetCoins(int coins) { user().SetItemCount(static_cast<int>(ItemType::coin), coins); }
};

TEST_F(MakeoverTasks, WithoutATaskFileReadersGetNothing) {
    manager().GenCurTaskList("Tasks/none.json");
    EXPECT_EQ(manager().curJsonModel, nullptr);
    EXPECT_EQ(manager().CurrentSectionId(), 0);
    EXPECT_FALSE(manager().IsToBeContinue());
    EXPECT_FALSE(manager().CanDoAllTask());
    EXPECT_FALSE(manager().CanDoTask(3));
    EXPECT_FALSE(manager().FirstTaskCanDo(0));
    bool completed = false;
    manager().CheckAndSwitchTaskList(true, [&] { completed = true; });
    EXPECT_TRUE(completed);
}

TEST_F(MakeoverTasks, TheCoinsCoverTheStepExactlyCountingCoinsStillInFlight) {
    const struct {
        int coins, flying;
        bool toBeContinued;
        bool covered;
    } cases[] = {{400, 0, false, true}, {399, 0, false, false}, {300, 100, false, true}, {299, 100, false, false}, {5000, 0, true, false}};
    for (const auto& c : cases) {
        manager().curJsonModel =
            std::make_shared<const ChangeJsonConfigModel>(File({{101, 102}, {103}}, false, c.toBeContinued));
        manager().taskModel.FinishTaskIDs = {102};   // done: not counted
        SetCoins(c.coins);
        user().flyingCoins = c.flying;
        EXPECT_EQ(manager().CanDoAllTask(), c.covered) << c.coins << " + " << c.flying;
    }
    user().flyingCoins = 0;
}

// The next part's first file counts only when it opens with a reveal.
// While the coins cover the step, the board's delivered orders bring no new ones and the last
// leaves the Empty order alone; a coin spend that leaves the step uncovered ends it and the
// held-back guide orders come back.
TEST_F(MakeoverTasks, CoveredStepsHoldTheMergeOrdersUntilACoinSpendLeavesThemUncovered) {
    LoadRows("MergeCell", ReadWhole(SourceFile("content/tables/merge/MergeCell.txt")));
    LoadRows("MergeOrder", ReadWhole(SourceFile("content/tables/merge/MergeOrder.txt")));
    Restart();
    ProxyManager::Instance().InitProxy();
    manager().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(File({{101, 102}}));
    MergeProxy& merge = *ProxyManager::Merge();
    SetCoins(0);
    merge.CreateGuideOrder(0, -1, true);   // the first customers, as a fresh board has them
    ASSERT_FALSE(merge.Model().orders.empty());
    SetCoins(300);
    ASSERT_TRUE(manager().CanDoAllTask());
    for (const auto& order : std::vector(merge.Model().orders)) merge.FinishOrder(order);
    ASSERT_EQ(merge.Model().orders.size(), 1u);
    EXPECT_EQ(merge.Model().orders[0]->orderType, static_cast<int>(MergeOrderType::Empty));
    EXPECT_EQ(merge.Model().orders[0]->totalCoins, 0);

    ASSERT_TRUE(user().CostItem(static_cast<int>(ItemType::coin), 1));
    ASSERT_FALSE(merge.Model().orders.empty());
    for (const auto& order : merge.Model().orders) EXPECT_NE(order->orderType, static_cast<int>(MergeOrderType::Empty));
    EXPECT_EQ(merge.Model().orders[0]->orderType, static_cast<int>(MergeOrderType::Guide)) << "the held-back guide order";
}

TEST_F(MakeoverTasks, TheNextPartCountsOnlyWhenItsFirstFileHasAReveal) {
    TempFolder art;
    const std::string previousRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(art.File(""));
    std::filesystem::create_directories(art.File("Tasks"));
    std::ofstream(art.File("Tasks/reveal.json")) << R"({"sectionId":5,"showPartReveal":true,"sections":[{"list":[{"taskId":103}]}]})";
    std::ofstream(art.File("Tasks/plain.json")) << R"({"sectionId":5,"sections":[{"list":[{"taskId":103}]}]})";
    // Id, four part and task paths, title, title key, picture, shown index, next and parent ids.
    LoadRows("LegendTaskInfo", "r|1|p|Tasks/now.json||||||||0||0|2|0|0|0\n"
                               "r|2|p|Tasks/reveal.json||||||||0||0|0|1|0|0\n"
                               "r|3|p|Tasks/plain.json||||||||0||0|0|1|0|0\n");
    LegendManager::Instance().CurPartInfo = LegendManager::_GetLegendPart(1);
    manager().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(File({{101, 102}}));
    SetCoins(300 + 299);   // this step's 300 and one short of the revealed part's 300
    EXPECT_FALSE(manager().CanDoAllTask());
    SetCoins(600);
    EXPECT_TRUE(manager().CanDoAllTask());
    // A next part without a reveal is not counted.
    DataTables::Main().DestroyDataTable("LegendTaskInfo");
    LoadRows("LegendTaskInfo", "r|1|p|Tasks/now.json||||||||0||0|3|0|0|0\nr|3|p|Tasks/plain.json||||||||0||0|0|1|0|0\n");
    LegendManager::Instance().CurPartInfo = LegendManager::_GetLegendPart(1);
    SetCoins(300);
    EXPECT_TRUE(manager().CanDoAllTask());
    LegendManager::Instance().CurPartInfo = nullptr;
    Assets::Instance().SetPackageRoot(previousRoot);
}

TEST_F(MakeoverTasks, EmptiedSectionsOpenTheNextAndSaveTheIndex) {
    // Section 1: the merge tutorial, which ends past section 2, is still running.
    manager().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(File({{101}, {102, 103}}, true, false, 1));
    manager().taskModel.FinishTaskIDs = {};
    // Build section 0's open list from the rows.
    auto open = std::make_shared<ChangeSectionData>();
    open->task = TaskHelper::GetTaskInfo(101);
    manager().curTaskList = {open};
    SetCoins(1000);
    int completed = 0;
    manager().CheckAndSwitchTaskList(true, [&] { ++completed; });
    EXPECT_EQ(completed, 0);   // tasks still open

    manager().RemoveTask(std::make_shared<ChangeSectionData>(*open));   // another object: nothing
    EXPECT_EQ(manager().curTaskList.size(), 1u);
    manager().RemoveTask(open);
    EXPECT_EQ(manager().taskModel.FinishTaskIDs, (std::vector<int>{101}));
    EXPECT_EQ(user().CoinCount(), 900);   // the merge tutorial is not done: the task is paid here
    manager().CheckAndSwitchTaskList(true, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager().taskModel.TaskGroupID, 1);
    ASSERT_TRUE(user().GetTaskData());
    EXPECT_EQ(user().GetTaskData()->TaskGroupID, 1);
}

TEST_F(MakeoverTasks, MilestoneRewardsParseWholeOrNotAtAll) {
    LoadRows("TaskSlotReward", "r|1|3,6,10|3,100/2,5;3,50\nr|2|3,6|3,x/2,5\nr|3|-1|3,100\nr|4|3,3|3,1/3,2\n");
    manager().taskModel.FinishTaskIDs = {1, 2, 3, 4};
    const auto all = TaskHelper::GetSingleTaskSlot(*TaskHelper::GetDRTaskSlotReward(1), true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2u);   // three milestones, two groups
    EXPECT_EQ(all->at(6).size(), 2u);
    EXPECT_EQ(all->at(6)[1].num, 50);
    const auto reached = TaskHelper::GetSingleTaskSlot(*TaskHelper::GetDRTaskSlotReward(1), false);
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->size(), 1u);   // four done: only milestone 3
    for (int broken : {2, 3, 4}) EXPECT_FALSE(TaskHelper::GetSingleTaskSlot(*TaskHelper::GetDRTaskSlotReward(broken), true)) << broken;
}

// A step read from its file: finished and unknown rows stay out of the open list, each emptied
// section opens the next, and the coin questions read the open list and the merge orders.
TEST_F(MakeoverTasks, AStepFromItsFileOpensSectionBySectionAndAnswersTheCoinQuestions) {
    TempFolder art;
    const std::string previousRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(art.File(""));
    std::filesystem::create_directories(art.File("Tasks"));
    // 104 offers two skins, 105 one skin, 106 an action; 999 has no row.
    DataTables::Main().DestroyDataTable("TaskInfo");
    LoadRows("TaskInfo", TaskRow(101, 100) + TaskRow(102, 200) + TaskRow(103, 300) + TaskRow(104, 50, 0, "7,8") +
                             TaskRow(105, 60, 0, "7") + TaskRow(106, 70, 1));
    std::ofstream(art.File("Tasks/step.json"))
        << R"({"sectionId":3,"sections":[{"num":1,"list":[{"taskId":101},{"taskId":999},{"taskId":102}]},)"
        << R"({"list":[{"taskId":104},{"taskId":105}]},{"list":[{"taskId":106},{"taskId":103}]}]})";
    // The story stands at the step whose task file this is.
    LoadRows("LegendTaskInfo", "r|1|p|Tasks/step.json||||||||0||0|0|0|0|0\n");
    LegendManager::Instance().CurPartInfo = LegendManager::_GetLegendPart(1);
    LegendManager::Instance().Model().LegendStatus = 1;
    manager().taskModel.FinishTaskIDs = {101};
    SetCoins(150);
    manager().GenCurTaskList();
    ASSERT_NE(manager().curJsonModel, nullptr);
    EXPECT_EQ(manager().curJsonModel->GetTotalTask(), 7);
    ASSERT_EQ(manager().curTaskList.size(), 1u);
    EXPECT_EQ(manager().curTaskList[0]->task->Id(), 102);

    // 102 costs 200: out of reach with 150 coins, within reach with the first order's 60.
    auto& orders = ProxyManager::Merge()->Model().orders;
    orders = {std::make_shared<MergeOrderData>(), std::make_shared<MergeOrderData>()};
    orders[0]->totalCoins = 60;
    orders[1]->totalCoins = 500;
    const struct {
        int orders;
        bool canDo;
    } budgets[] = {{-1, false}, {0, false}, {1, true}, {5, true}};
    for (const auto& b : budgets) EXPECT_EQ(manager().FirstTaskCanDo(b.orders), b.canDo) << b.orders;
    EXPECT_FALSE(manager().CanDoTask(0));
    EXPECT_FALSE(manager().CanDoTask(1));
    SetCoins(200);
    EXPECT_TRUE(manager().CanDoTask(1));

    int completed = 0;
    const auto finishOpen = [&] {
        while (!manager().curTaskList.empty()) manager().RemoveTask(manager().curTaskList.front());
        manager().CheckAndSwitchTaskList(false, [&] { ++completed; });
    };
    finishOpen();
    EXPECT_EQ(manager().taskModel.TaskGroupID, 1);
    ASSERT_EQ(manager().curTaskList.size(), 2u);
    EXPECT_EQ(manager().curTaskList[1]->task->Id(), 105);
    finishOpen();
    EXPECT_EQ(manager().taskModel.TaskGroupID, 2);
    EXPECT_EQ(user().GetTaskData()->TaskGroupID, 2);
    // An open task whose id is already done only leaves the list: no second entry, no charge.
    manager().taskModel.FinishTaskIDs.push_back(106);
    const int coins = user().CoinCount();
    manager().RemoveTask(manager().curTaskList.front());
    EXPECT_EQ(std::count(manager().taskModel.FinishTaskIDs.begin(), manager().taskModel.FinishTaskIDs.end(), 106), 1);
    EXPECT_EQ(user().CoinCount(), coins);
    // The last section without a part switch ends nothing.
    finishOpen();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(manager().taskModel.TaskGroupID, 2);

    // Every task was recorded as itself, though each was passed as the list's own entry.
    EXPECT_EQ(manager().taskModel.FinishTaskIDs, (std::vector<int>{101, 102, 104, 105, 106, 103}));
    // Redoable, in file order: choices without skins or with two or more, and the action task;
    // not the one-skin task 105.
    std::vector<int> redo;
    for (const auto& task : manager().GetTaskList4ReChange()) redo.push_back(task->Id());
    EXPECT_EQ(redo, (std::vector<int>{101, 102, 104, 106, 103}));
    LegendManager::Instance().CurPartInfo = nullptr;
    Assets::Instance().SetPackageRoot(previousRoot);
}

// A task charged at the tap is recorded as paid with the charge: recording it after it has
// played (or after a restart in between) never charges again, and a new step forgets the marks.
TEST_F(MakeoverTasks, APaidTaskIsChargedOnceAcrossItsRecordAndANewStepForgetsIt) {
    manager().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(File({{101, 102}}));
    auto open = std::make_shared<ChangeSectionData>();
    open->task = TaskHelper::GetTaskInfo(101);
    manager().curTaskList = {open};
    SetCoins(250);
    const auto task = TaskHelper::GetTaskInfo(101);
    manager().PayTask(*task);
    manager().PayTask(*task);   // a second tap of the same task
    EXPECT_EQ(user().CoinCount(), 150);
    EXPECT_TRUE(manager().IsTaskPaid(101));
    EXPECT_FALSE(manager().IsTaskPaid(102));
    // Before the merge tutorial ends the record would charge; a paid task is not charged again.
    manager().RemoveTask(open);
    EXPECT_EQ(user().CoinCount(), 150);
    // The paid mark is part of the user record, so it is saved with the charge.
    EXPECT_EQ(user().Model().PaidTaskIDs, std::vector<int>{101});
    manager().ResetTaskData();
    EXPECT_FALSE(manager().IsTaskPaid(101));
}

} // namespace brindle::test

