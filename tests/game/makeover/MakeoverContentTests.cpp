// The shipped makeover content keeps the shapes the story and the merge board rely on.
#include "../playerdata/PlayerDataFixture.h"

#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeTask.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRSkinPaintInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/tables/rows/DRTaskSlotReward.h"

#include <filesystem>
#include <map>
#include <set>

namespace brindle::test {

namespace {
constexpr int kStoryTask = 3;
constexpr int kNewSaveCoins = 100;

std::map<int, std::shared_ptr<const ChangeJsonConfigModel>> ShippedFiles() {
    std::map<int, std::shared_ptr<const ChangeJsonConfigModel>> files;
    for (const auto& entry : std::filesystem::directory_iterator(SourceFile("content/makeover/tasks"))) {
        std::string why;
        auto file = ChangeJsonConfigModel::Parse(ReadWhole(entry.path().string()), why);
        EXPECT_TRUE(file) << entry.path() << ": " << why;
        if (file) files[file->sectionId] = file;
    }
    return files;
}
} // namespace

class MakeoverContent : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        for (const char* table : {"TaskInfo", "SkinInfo", "SkinPaintInfo", "TaskSlotReward", "ChangeTask"})
            LoadRows(table, ReadWhole(SourceFile(std::string("content/tables/makeover/") + table + ".txt")));
    }
};

TEST_F(MakeoverContent, TaskFilesFollowTheEpisodeNumberingAndShapes) {
    const auto files = ShippedFiles();
    std::set<int> ids;
    for (const auto& [id, file] : files) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 8, 9, 10, 11, 34, 35, 46, 47, 48, 55, 56, 57, 58, 59}));
    for (const auto& [id, file] : files) {
        const auto& last = file->sections.back().list;
        ASSERT_FALSE(last.empty()) << id;
        // Every file names its last task, which the chapter bar reads.
        const auto lastTask = DataTables::Main().GetDataRow<DRChangeTask>(id);
        ASSERT_TRUE(lastTask) << id;
        EXPECT_EQ(lastTask->LastTask(), last.back().taskId) << id;
        for (const auto& section : file->sections)
            for (const auto& row : section.list) {
                const auto task = DataTables::Main().GetDataRow<DRTaskInfo>(row.taskId);
                ASSERT_TRUE(task) << "file " << id << " task " << row.taskId;
                for (int skin : task->SkinsArr())
                    if (skin > 0) EXPECT_TRUE(DataTables::Main().GetDataRow<DRSkinInfo>(skin)) << "task " << row.taskId << " skin " << skin;
            }
        if (file->isToBeContinue) continue;
        if (!file->showPartReveal) {
            // A story file: one story task alone in its last section, and no milestones, since a
            // reached milestone would jump to the story in the middle of the file.
            ASSERT_EQ(last.size(), 1u) << id;
            EXPECT_EQ(DataTables::Main().GetDataRow<DRTaskInfo>(last.front().taskId)->TaskType(), kStoryTask) << id;
            EXPECT_FALSE(DataTables::Main().GetDataRow<DRTaskSlotReward>(id)) << id;
        } else {
            EXPECT_TRUE(DataTables::Main().GetDataRow<DRTaskSlotReward>(id)) << id;
        }
    }
    // The first task costs more than a new save holds, so the guided road starts on the merge board.
    const auto first = DataTables::Main().GetDataRow<DRTaskInfo>(files.at(1)->sections.front().list.front().taskId);
    EXPECT_GT(DRExcelExtend::GetUnlockCost(*first), kNewSaveCoins);
}

// The paint actions only take rows they can play to their end: a two-tool action has at most two
// targets, a hold or pre-tool paint action names its scene, a tool's selection leads straight into
// one of those (which shows the heroine again), and every kind is shipped.
TEST_F(MakeoverContent, PaintActionListsArePlayable) {
    constexpr int kTwoTools = 2, kHoldOne = 4, kPaintInScene = 6, kToolSelection = 7;
    std::set<int> kinds;
    auto checkList = [&kinds](const std::vector<int>& list, const std::string& owner) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto paint = DataTables::Main().GetDataRow<DRSkinPaintInfo>(list[i]);
            ASSERT_TRUE(paint) << owner << " action " << list[i];
            const int kind = paint->ActionType();
            kinds.insert(kind);
            EXPECT_GE(kind, 1) << owner;
            EXPECT_LE(kind, 7) << owner;
            if (kind == kTwoTools) EXPECT_LE(DRExcelExtend::GetPaintTargetCount(*paint), 2) << owner << " action " << paint->Id();
            if (kind >= kHoldOne && kind <= kPaintInScene) EXPECT_FALSE(paint->PaintPreTool().empty()) << owner << " action " << paint->Id();
            if (kind == kToolSelection) {
                ASSERT_LT(i + 1, list.size()) << owner << ": a tool's selection ends the list";
                const int next = DataTables::Main().GetDataRow<DRSkinPaintInfo>(list[i + 1])->ActionType();
                EXPECT_TRUE(next >= kHoldOne && next <= kPaintInScene) << owner << " action " << paint->Id();
            }
        }
    };
    for (const auto& task : DataTables::Main().GetDataTable<DRTaskInfo>()->GetAllDataRows())
        checkList(DRExcelExtend::GetPaintAction(*task), "task " + std::to_string(task->Id()));
    for (const auto& skin : DataTables::Main().GetDataTable<DRSkinInfo>()->GetAllDataRows())
        checkList(DRExcelExtend::GetPaintAction(*skin), "skin " + std::to_string(skin->Id()));
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace brindle::test
