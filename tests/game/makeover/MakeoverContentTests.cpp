// The shipped makeover content keeps the shapes the story and the merge board rely on.
#include "../playerdata/PlayerDataFixture.h"

#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeTask.h"
#include "game/tables/rows/DRSkinInfo.h"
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
        for (const char* table : {"TaskInfo", "SkinInfo", "TaskSlotReward", "ChangeTask"})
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

} // namespace brindle::test
