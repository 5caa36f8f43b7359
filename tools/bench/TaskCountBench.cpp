// The task-count scene: the daily and weekly task lists of the shipped table, active, and a frame
// that counts 1000 plays of the kinds the lists hold, as a busy merge session does through coins,
// merges and orders. Each count walks both lists and asks the activity save for a debounced write.
#include "FrameRun.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/object/Fields.h"
#include "engine/scene/World.h"

#include <fstream>
#include <sstream>

namespace brindle::bench {

namespace {

constexpr int kCountsPerFrame = 1000;
constexpr int kDailyTaskSection = 4;   // past the third task file, where the daily tasks open
constexpr TaskActivity::TaskType kKinds[] = {TaskActivity::TaskType::CollectCoins, TaskActivity::TaskType::MergeAction,
                                             TaskActivity::TaskType::MergeOrder, TaskActivity::TaskType::Floor};

class TaskCounter : public Component {
public:
    std::string_view TypeName() const override { return "TaskCounter"; }
    void Update() override {
        TaskActivity* tasks = ActivityManager::Task();
        if (!tasks) return;
        for (int i = 0; i < kCountsPerFrame; ++i) tasks->DoTask(kKinds[i % std::size(kKinds)], 1);
    }
};
BRINDLE_REGISTER_COMPONENT(TaskCounter, "TaskCounter", [](FieldList<TaskCounter>&) {});

bool LoadTable(std::string_view name, const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rows = text.str();
    const auto result = DataTables::Main().LoadDataTable(
        name, std::string(name) + ".txt", {reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()});
    if (!in || !result || !result->ok) {
        Log::Error("task counts: cannot load {} from {}", name, file);
        return false;
    }
    return true;
}

struct TaskCountScene {
    TempFolder data;
    Node* counter = nullptr;

    bool Build() {
        Http::SetOffline(true);
        DataFolder::SetPath(data.Path());
        if (!KeyValueStore::Instance().Open(data.Path() + "/settings.db")) return false;
        KeyValueStore::Attach();
        ProxyManager::Attach();
        if (!LoadTable("Item", "content/tables/playerdata/Item.txt") || !LoadTable("GameTask", "content/tables/liveops/GameTask.txt") ||
            !LoadTable("ActivityInfo", "content/tables/liveops/ActivityInfo.txt"))
            return false;
        ProxyManager::Instance().InitProxy();
        // The daily tasks open past the third task file: the player stands in the fourth.
        ChangeJsonConfigModel fourth;
        fourth.sectionId = kDailyTaskSection;
        TaskManager::Instance().curJsonModel = std::make_shared<const ChangeJsonConfigModel>(fourth);
        ActivityManager::Instance().Initial();
        if (!ActivityManager::Task() || !ActivityManager::Task()->IsEnabled()) {
            Log::Error("task counts: the task lists did not open");
            return false;
        }
        counter = &World::Instance().Launcher().CreateRoot("TaskCounter");
        counter->AddComponent<TaskCounter>();
        return true;
    }
    void Teardown() {
        if (counter) counter->Destroy();
        ActivityManager::Instance().ClearListeners();
        ProxyManager::Instance().FlushAll();
        ProxyManager::Instance().ClearForTests();
        KeyValueStore::Instance().Close();
        DataTables::Main().DestroyAllDataTables();
        TaskManager::Instance().curJsonModel = nullptr;
        Http::SetOffline(false);
    }
};

FrameStats RunTaskCounts() {
    TaskCountScene scene;
    return RunFrameCase("task-counts", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kTaskCounts{"task-counts", &RunTaskCounts, 2};

} // namespace

} // namespace brindle::bench
