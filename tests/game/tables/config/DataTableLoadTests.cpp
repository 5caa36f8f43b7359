// Tables load by name through the framework's data-table component into the game's registry,
// each load reported with its table, asset and requester.
#include "game/tables/config/DataTableRegistryHelper.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRScene.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/ResourceComponent.h"

#include "engine/asset/Assets.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace brindle;

namespace {

// Requests three tables from a DataTableComponent and records the resulting events as short
// strings on a component in the scene, so one comparison covers outcome, order and names. The
// resource component is updated before the event component, and the strings are read after both.
// The package root and the main table registry are shared by the whole process, so the test sets
// them up first and puts the root back at the end.
struct TableWatcher : Component {
    std::vector<std::string> heard;
    void OnLoaded(const LoadDataTableSuccessEventArgs& e) {
        // The word "mine" is added only if the event's user data is this very watcher. Just the
        // Scene request passes it, so "loaded Scene mine" shows that the pointer came through the
        // load unchanged.
        heard.push_back("loaded " + e.name + (UserDataAs<TableWatcher>(e.userData) == this ? " mine" : ""));
    }
    void OnFailed(const LoadDataTableFailureEventArgs& e) { heard.push_back("failed " + e.name + " " + e.assetName); }
};

TEST(DataTableLoad, TablesLoadByNameAndFailuresNameTheirAsset) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    const auto root = std::filesystem::temp_directory_path() / ("brindle-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "DataTables");
    std::ofstream(root / "DataTables/Scene.bytes");   // an empty table is 0 bytes
    std::ofstream(root / "DataTables/Unknown.bytes");
    const std::string previousRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(root.string());
    // Tables left by an earlier test would make the later check for the scene table pass without
    // this load.
    DataTables::Main().DestroyAllDataTables();

    EventComponent events;
    ResourceComponent resources;
    DataTableComponent tables(events, resources);
    tables.SetHelper(std::make_unique<DataTableRegistryHelper>());
    Node& node = World::Instance().Launcher().CreateRoot("tables");
    auto& watcher = node.AddComponent<TableWatcher>();
    events.Subscribe(watcher, &TableWatcher::OnLoaded);
    events.Subscribe(watcher, &TableWatcher::OnFailed);

    // Scene has a file and loads. Unknown has a file too, yet fails. Sound fails with no file
    // written for it.
    tables.LoadDataTable("Scene", "DataTables/Scene.bytes", &watcher);
    tables.LoadDataTable("Unknown", "DataTables/Unknown.bytes");
    tables.LoadDataTable("Sound", "DataTables/Sound.bytes");
    resources.Update();
    events.Update();

    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"loaded Scene mine", "failed Unknown DataTables/Unknown.bytes",
                                                       "failed Sound DataTables/Sound.bytes"}));
    EXPECT_TRUE(tables.HasDataTable("Scene"));
    EXPECT_NE(DataTables::Main().GetDataTable<DRScene>(), nullptr);
    tables.DestroyAllDataTables();
    EXPECT_FALSE(tables.HasDataTable("Scene"));

    // The node with the watcher goes while the event component still exists; that one is a local
    // and lives until the closing brace.
    node.Destroy();
    World::Instance().EndFrame();
    Assets::Instance().SetPackageRoot(previousRoot);
    std::filesystem::remove_all(root);
}

} // namespace
