// Puts the layers together and runs the game.
#include "engine/app/Application.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/debug/DebugDrive.h"
#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/demo/DemoController.h"
#include "engine/drive/AppFrameHost.h"
#include "engine/drive/DriveServer.h"
#include "engine/drive/DriveEngineHooks.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/platform/Device.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "engine/drive/DriveRegistry.h"
#include "framework/Language.h"
#include "device/billing/SandboxBilling.h"
#include "device/drive/DeviceSwitches.h"
#include "device/signin/SandboxSignIn.h"
#include "game/core/boot/GameBoot.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/playerdata/BaseURL.h"
#include "game/competitions/discover/DiscoverDrive.h"
#include "game/liveops/NpcDressDrive.h"
#include "game/liveops/TasksDrive.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/match3/flow/PuzzleSolver.h"
#include "game/merge/screen/MergeSolver.h"
#include "game/minigames/endless/EndlessSolver.h"
#include "game/minigames/flip/FlipSolver.h"
#include "game/match3/modes/pvp/KnockoutDrive.h"
#include "game/match3/boosters/BoosterDrive.h"
#include "game/home/tutorial/TutorialDrive.h"
#include "game/merge/screen/MergeDrive.h"
#include "game/liveops/rewards/RewardsDrive.h"
#include "game/competitions/MatchDrive.h"
#include "game/story/StoryDrive.h"
#include "game/services/ServicesDrive.h"
#include "game/store/SandboxPriceList.h"
#include "game/store/StoreDriveCommands.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/ui/UIDriveCommands.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace {

// Empty strings, a false flag and driveFd -1 all mean "not given", so main can tell an absent
// option from a chosen one. A run with no arguments gets seed 1 and "." as its output folder.
struct GameOptions {
    std::string dataDir, outDir = ".", lang, deviceId, size, aspect, server;
    uint64_t seed = 1;
    std::string packs;
    bool offline = false, window = false, headless = false, engineDemo = false, noGuides = false, guides = false;
    int driveFd = -1;
};

} // namespace

// The steps depend on their order: options are checked first, then the data folder and services
// are set up, then the application lives in a block of its own, and the purchase service is taken
// out after that block. A new service belongs before the Application if the game needs it at
// start.
int main(int argc, char** argv) {
    using namespace brindle;
    CLI::App cli{"Brindle"};
    GameOptions o;
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, settings and logs");
    cli.add_option("--out", o.outDir, "Folder for screenshots of a scripted run");
    cli.add_option("--seed", o.seed, "Seed of every random stream");
    cli.add_flag("--offline", o.offline, "Play without the network");
    cli.add_option("--lang", o.lang, "Language of the texts");
    cli.add_option("--size", o.size, "Screen size WxH in pixels");
    // The check rejects other values during the parse, so ParseAspect below receives 9:16 or 9:21
    // and its result needs no test.
    cli.add_option("--aspect", o.aspect, "Screen aspect")->check(CLI::IsMember({"9:16", "9:21"}));
    cli.add_option("--device-id", o.deviceId, "Device id instead of the stored one");
    cli.add_option("--server", o.server, "Base address of the game server (both the official and the test one)");
    cli.add_option("--packs", o.packs, "Run on the content packs of this read-only store (updated from the server when one is given)");
    cli.add_flag("--window", o.window, "Show the window in a scripted run");
    cli.add_flag("--headless", o.headless, "No window shown; drawing only for screenshots");
    cli.add_option("--drive-fd", o.driveFd, "Socket of the playtest driver");
    cli.add_flag("--engine-demo", o.engineDemo, "Show the engine's demonstration scene instead of the game");
    cli.add_flag("--no-guides", o.noGuides, "Start no guide");
    cli.add_flag("--guides", o.guides, "Start the guides in a scripted run too (scripted runs start none unless asked)");
    // The macro returns from main on a parse error and also for --help, so nothing below it runs
    // in either case.
    CLI11_PARSE(cli, argc, argv);
    // Refused before anything is written: a mistyped language must not start the game in another.
    if (!o.lang.empty() && !ParseCommandLineLanguage(o.lang)) {
        std::fprintf(stderr, "--lang: unknown language '%s'; use one of: %s\n", o.lang.c_str(), KnownLanguageNames().c_str());
        return 2;
    }

    AppSettings settings;
    // Without --size the defaults of AppSettings stay. A bad size ends with 2, like a bad
    // language, before the data folder or log is touched.
    if (!o.size.empty() && !settings.ParseSize(o.size)) {
        std::fprintf(stderr, "--size: expected WxH, e.g. 375x812\n");
        return 2;
    }
    if (!o.aspect.empty()) settings.ParseAspect(o.aspect);
    // Descriptor 0 counts as given, hence the test against zero and not against a truthy value.
    const bool driven = o.driveFd >= 0;
    settings.fixedStep = driven;
    // A plain run shows its window and --headless hides it. With --drive-fd 3 it is hidden, adding
    // --window shows it, and adding --headless as well hides it again.
    settings.showWindow = !o.headless && (!driven || o.window);
    settings.drawing = settings.showWindow;

    Random::SetSeed(o.seed);
    // The folder has to be set before the log is opened, because the log is placed by
    // DataFolder::Path(). Swapping the two would put the log of a --data-dir run in the default
    // folder.
    if (!o.dataDir.empty()) DataFolder::SetPath(o.dataDir);
    Log::OpenFile(DataFolder::Path());
    KeyValueStore::Attach();
    WorkerPool::Attach();
    Http::Attach();
    Http::SetOffline(o.offline);
    // A scripted run of another feature behaves as before the guides; the guide scripts ask for them.
    TutorialManager::guidesOff = o.noGuides || (o.driveFd >= 0 && !o.guides);
    RequestManager::Attach();
    ProxyManager::Attach();
    SandboxSignIn::Attach();
    if (!o.deviceId.empty()) Device::SetIdOverride(o.deviceId);
    // One option feeds both addresses, so whichever of the two the game picks, it reaches the same
    // server.
    if (!o.server.empty()) BaseURL::SetAddresses(o.server, o.server);
    ProcedureLaunch::PackStore() = o.packs;
    // Updating needs a store to update and a server to update it from. With --packs alone the
    // store is used as it is, and with --server alone there is nothing to update.
    ResUpdateManager::SetUpdatable(!o.packs.empty() && !o.server.empty());
    {
        // The desktop's purchase service: the sandbox store, its ledger beside the data folder.
        auto billing = std::make_unique<SandboxBilling>();
        // Set up before the move below, which hands ownership to BillingService and leaves this
        // pointer null.
        billing->SetPriceSource(&SandboxPriceList::Find);
        billing->SetShowSheet(true);
        BillingService::Install(std::move(billing));
    }

    // Declared outside the block so that the exit status outlives the Application, which is
    // destroyed at the closing brace.
    int status = 0;
    {
        // The application comes first because locals are destroyed in reverse: the driver goes,
        // then the host it was given, then the application the host was given.
        Application app(settings);
        // A scripted run hears every log line from the very start.
        std::optional<AppFrameHost> host;
        std::optional<DriveServer> driver;
        if (driven) {
            // Hooks and commands are in place before the driver is built and before the
            // application opens, so the first request served already finds them. A new feature's
            // commands are registered in this list.
            DriveEngineHooks::Install();
            RegisterServicesDriveForms(DriveRegistry::Instance());
            UIDriveCommands::Register(DriveRegistry::Instance());
            RegisterRewardsDrive(DriveRegistry::Instance());
            RegisterStoryDrive(DriveRegistry::Instance());
            RegisterMatchDrive(DriveRegistry::Instance());
            RegisterTasksDrive(DriveRegistry::Instance());
            RegisterNpcDressDrive(DriveRegistry::Instance());
            RegisterDiscoverDrive(DriveRegistry::Instance());
            DeviceSwitches::RegisterDriveCommand(DriveRegistry::Instance());
            StoreDriveCommands::Register(DriveRegistry::Instance());
            PuzzleScene::RegisterDrive(DriveRegistry::Instance());
            PuzzleSolver::RegisterDrive(DriveRegistry::Instance());
            FlipSolver::RegisterDrive(DriveRegistry::Instance());
            EndlessSolver::RegisterDrive(DriveRegistry::Instance());
            MergeSolver::RegisterDrive(DriveRegistry::Instance());
            RegisterKnockoutDrive(DriveRegistry::Instance());
            RegisterBoosterDrive(DriveRegistry::Instance());
            RegisterTutorialDrive(DriveRegistry::Instance());
            RegisterMergeDrive(DriveRegistry::Instance());
            RegisterDebugDrive(DriveRegistry::Instance());
            // emplace returns the host it has just built, and the driver is made on it. A run
            // without a driver leaves both optionals empty.
            driver.emplace(host.emplace(app), o.outDir);
        }
        Log::Info("Brindle starting");
        if (!app.Open()) return 1;
        if (o.engineDemo) {
            // The engine's demonstration scene, for the engine's own scripted checks.
            DemoController::Register();
            // The scene is loaded by its name, so its registration has to come first.
            World::Instance().LoadSceneNow(std::string(DemoController::kSceneName));
        } else {
            PuzzleScene::Register();
            // The quit callback holds the application by reference and so must not be called once
            // this block has ended.
            GameBoot::Start([&app] { app.RequestQuit(); }, o.lang);
        }
        // Serve's result becomes the exit status, while a run by hand keeps 0.
        if (driver) status = driver->Serve(o.driveFd);
        else app.Run();
    }
    BillingService::Install(nullptr);
    // Quit hooks ran as the application closed; an error there fails a scripted run too.
    if (driven && status == 0 && Log::UnexpectedErrorCount() > 0) status = 3;
    // Exit codes set here: 1 when the application did not open, 2 for a bad language or size, 3
    // when a driven run that was otherwise fine logged unexpected errors. Other values come from
    // Serve or from the option parser.
    return status;
}
