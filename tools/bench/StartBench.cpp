// The start's loading time over the built content (and over its packs): from entering the preload until its data has
// loaded (asset table, configuration, the 59 tables and the dictionary, with the launch page
// up), in wall-clock milliseconds a visit, the median over several visits. The first visit ends
// a whole start (launch and the splash's three seconds, stepped, not slept) and is not counted,
// so the figure is the loads and not the disk's cold cache. The server steps after play wait on
// retries timed in real seconds, so they are left out.
#include "FrameRun.h"
#include "GameServices.h"

#include "game/core/AssetTable.h"
#include "game/core/boot/GameBoot.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/core/procedures/ProcedurePreload.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include <fmt/format.h>

#include <chrono>

namespace brindle::bench {

namespace {

constexpr int kVisits = 9;
constexpr int kFrameLimit = 60 * 60;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Steps frames until the preload's data has loaded; false when it never does.
bool StepUntilLoaded(Application& app) {
    for (int i = 0; i < kFrameLimit; ++i) {
        if (ProcedureBase::IsAppInitialized) return true;
        app.StepFrame();
    }
    return ProcedureBase::IsAppInitialized;
}

// The forms, tables, configuration, dictionary and asset table a start reads, gone again.
void DropLoadedData() {
    GameFramework& framework = GameFramework::Instance();
    framework.UI().CloseAllLoadedUIForms();
    framework.DataTable().DestroyAllDataTables();
    framework.Config().RemoveAllConfigs();
    framework.Localization().RemoveAllRawStrings();
    if (auto& provider = AssetTableXMLProvider::Instance()) {
        AssetTable::UnregisterProvider(provider);
        provider.reset();
    }
}

FrameStats RunStart(bool overPacks) {
    const std::string name = overPacks ? "start-over-packs-to-loaded (ms a visit)" : "start-to-loaded (ms a visit)";
    UseHeadlessEnvironment();
    TempFolder data;
    AttachOfflineGameServices(data.Path());
    AppSettings settings;
    settings.title = "Brindle bench";
    settings.drawing = false;
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    FrameStats empty;
    empty.name = name;
    if (!app.Open()) return empty;
    // Other cases of this run may have loaded tables of their own.
    DropLoadedData();
    // A later start: the agreement is given, so play starts by itself once the data has loaded.
    GameFramework::Instance().Setting().SetBool("EULA", true);
    // Over packs every read goes through the shipped store's packs (packaged mode: no server).
    ProcedureLaunch::PackStore() = overPacks ? "build/packs" : "";
    GameBoot::Start([] {});
    const double firstStart = NowMs();
    if (!StepUntilLoaded(app)) {
        Log::Error("{}: the start never loaded its data", name);
        return empty;
    }
    fmt::print("whole first start (launch, three stepped seconds of splash, loads): {:.1f} ms\n", NowMs() - firstStart);

    std::vector<double> samples;
    for (int visit = 0; visit < kVisits; ++visit) {
        GameFramework::Instance().Procedure().Shutdown();
        // Each visit reads everything again, as a preload sent back to the resource check does.
        DropLoadedData();
        app.StepFrame();
        ProcedureBase::IsAppInitialized = false;
        const double start = NowMs();
        GameFramework::Instance().Procedure().Start<ProcedurePreload>();
        if (!StepUntilLoaded(app)) {
            Log::Error("{}: visit {} never loaded its data", name, visit + 1);
            return empty;
        }
        samples.push_back(NowMs() - start);
    }
    GameFramework::Instance().Procedure().Shutdown();
    DropLoadedData();
    app.StepFrame();
    return FrameStats::FromSamples(name, std::move(samples));
}

FrameStats RunStartOverFolder() { return RunStart(false); }
FrameStats RunStartOverPacks() { return RunStart(true); }

// Last: the start leaves the framework to the game, which no later case expects; the start over
// packs comes after it, as it leaves the packs installed.
const RegisterFrameCase kStart{"start-to-loaded", &RunStartOverFolder, 10};
const RegisterFrameCase kStartOverPacks{"start-over-packs-to-loaded", &RunStartOverPacks, 11};

} // namespace

} // namespace brindle::bench
