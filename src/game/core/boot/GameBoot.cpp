#include "game/merge/board/MergeScene.h"
#include "game/minigames/endless/EndlessScene.h"
#include "game/core/boot/GameBoot.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/boot/VersionInfo.h"
#include "game/core/YieldHepler.h"
#include "engine/io/FileIo.h"

#include "game/core/TestConfig.h"
#include "game/services/LumoBehaviour.h"
#include "game/home/HomePools.h"

#include "game/core/boot/AppQuit.h"
#include "game/core/boot/NetworkErrorUI.h"
#include "game/core/procedures/DesignDataLoads.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIManager.h"
#include "game/core/GameManager.h"

#include "device/drive/DeviceSwitches.h"
#include "game/core/procedures/ProcedureChangeScene.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureRefreshExcel.h"
#include "game/core/procedures/ProcedureSplash.h"
#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/core/procedures/UpdateChainProcedures.h"
#include "game/tables/config/ConfigSetup.h"

#include "engine/asset/Assets.h"
#include "engine/asset/ResourcePacks.h"
#include "engine/core/Log.h"
#include "engine/drive/DriveHooks.h"
#include "engine/text/Font.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "game/ui/widgets/TextRenderSetup.h"

namespace brindle {

void GameBoot::RegisterProcedures() {
    ProcedureFsm& fsm = GameFramework::Instance().Procedure();
    if (fsm.HasProcedure<ProcedureLaunch>()) return;
    fsm.Register<ProcedureLaunch>();
    fsm.Register<ProcedureInitResources>();
    fsm.Register<ProcedureSplash>();
    fsm.Register<ProcedureCheckVersion>();
    fsm.Register<ProcedureUpdateVersion>();
    fsm.Register<ProcedureCheckResources>();
    fsm.Register<ProcedureUpdateResources>();
    fsm.Register<ProcedureVerifyResources>();
    fsm.Register<ProcedurePreload>();
    fsm.Register<ProcedureRefreshExcel>();
    fsm.Register<ProcedureChangeScene>();
    fsm.Register<ProcedureHome>();
    fsm.Register<ProcedurePuzzle>();
    fsm.Register<ProcedureLegend>();
    fsm.Register<ProcedureEndless>();
    fsm.Register<ProcedureMerge>();
}

namespace {

struct GroupDepth {
    std::string_view name;
    int depth;
};
// Home at the bottom; dialogs over it; the cover, where rewards land, over dialogs; the guides'
// overlays over the cover (the main guide's above the merge board's, so its steps show over the
// merge guide), neither counting as a pop-up; the loading pages (launch page, loading, toasts,
// transitions) over them; the developer panel over every page it can be opened from; the blocking
// system dialogs above everything.
constexpr GroupDepth kGroups[] = {
    {"Default", 0},
    {"Dialog", 10},
    {"Cover", 15},
    {"PuzzleTutorial", 16},
    {"Tutorial", 17},
    {"Loading", 20},
    {"Debug", 30},
    {"System", 40},
};

} // namespace

void GameBoot::AddDeviceActions() {
    // Nothing in the shipped content fails on purpose, so a script asks for these two screens:
    // `device boot network-error` shows the window a failed load shows, `device boot loading`
    // the loading form for five seconds.
    DeviceSwitches::Instance().AddAction("boot", {"network-error", "loading"}, [](const std::string& word) {
        if (word == "loading") {
            UIManager::ShowLoading(false, kScriptLoadingSeconds);
            return std::string();
        }
        DesignDataLoads::ShowErrorWindow([] { NetworkErrorUI::CloseDialog(); });
        return std::string();
    });
    // `device disk-full on|off`: every whole-file write and download to a file fails as on a full
    // disk while on. `device update-form show` shows the update form at 40 percent for five
    // seconds, as a download held by a slow network would (downloads here take a frame).
    DeviceSwitches::Instance().AddAction("disk-full", {"on", "off"}, [](const std::string& word) {
        FileIo::SetDiskFull(word == "on");
        return std::string();
    });
    DeviceSwitches::Instance().AddAction("update-form", {"show"}, [](const std::string&) {
        ResUpdateManager& update = ResUpdateManager::Instance();
        update.CheckOpenLoadingForm();
        update.SetProgress(0.4f, ProcedureUpdateResources::ProgressText(0.4f));
        YieldHepler::CallAfterOnSeconds([] { ResUpdateManager::Instance().CloseLoadingForm(); }, kScriptLoadingSeconds);
        return std::string();
    });
    // `device boot-record forget` deletes the data folder's version record and version list, as
    // a player clearing the game's files would; `device boot-record older` makes the saved record
    // one resource version older than the shipped one, as a build installed over newer content
    // finds it. Both are read at the next start.
    DeviceSwitches::Instance().AddAction("boot-record", {"forget", "older"}, [](const std::string& word) {
        const std::string record = ProcedureCheckVersion::VersionPersistentPath();
        if (word == "forget") {
            FileIo::Remove(record);
            FileIo::Remove(ProcedureCheckVersion::VersionListPersistentPath());
            return std::string();
        }
        const std::optional<std::string> shipped = FileIo::Read(ProcedureCheckVersion::VersionStreamingPath());
        std::optional<VersionInfo> older = shipped ? VersionInfo::Parse(*shipped) : std::nullopt;
        if (!older) return std::string("no shipped version record to age");
        older->InternalResourceVersion -= 1;
        if (!FileIo::WriteAtomic(record, older->ToJson())) return std::string("cannot write the version record");
        return std::string();
    });
    // `device damage-pack NAME` alters one byte of the downloaded pack NAME (its length kept), as
    // a worn disk would, so its next read fails and the repair starts.
    DeviceSwitches::Instance().AddAction("damage-pack", {}, [](const std::string& word) {
        const std::string path = ResourcePacks::Instance().ReadWritePath() + "/" + word + ".dat";
        std::optional<std::string> bytes = FileIo::Read(path);
        if (!bytes || bytes->empty()) return std::string("no downloaded pack ") + word;
        (*bytes)[bytes->size() / 2] = static_cast<char>((*bytes)[bytes->size() / 2] ^ 0x5A);
        if (!FileIo::WriteAtomic(path, *bytes)) return std::string("cannot write ") + path;
        return std::string();
    });
    // `music ID` names the "Sound" row of the background music that is playing.
    DriveHooks::currentMusic = [] {
        const std::optional<int> serial = SoundExtension::MusicSerialId();
        SoundComponent& sound = GameFramework::Instance().Sound();
        if (!serial || !(sound.IsPlaying(*serial) || sound.IsLoadingSound(*serial))) return std::string();
        return std::to_string(GameManager::Instance().CurrentBgmId());
    };
}

void GameBoot::LoadKitStyles() {
    TemplateLibrary& templates = TemplateLibrary::Instance();
    if (!templates.Exists(KitStyles)) {
        Log::Error("the kit's styles '{}' are missing", KitStyles);
        return;
    }
    std::vector<TemplateError> errors;
    templates.LoadStyles(KitStyles, errors);
    for (const TemplateError& error : errors) Log::Error("{}", error.Text());
}

void GameBoot::AddUIGroups() {
    UIComponent& ui = GameFramework::Instance().UI();
    for (const GroupDepth& group : kGroups) {
        const std::string name = UIComponent::UIGroupName(group.name, 0);
        if (!ui.HasUIGroup(name)) ui.AddUIGroup(name, group.depth);
    }
}

void GameBoot::BuildLauncher() {
    GameFramework& framework = GameFramework::Instance();
    if (framework.UI().MainCanvas()) {
        AddUIGroups();
        return;
    }
    Scene& launcher = World::Instance().Launcher();
    Node* canvas = nullptr;
    if (TemplateLibrary::Instance().Exists(LauncherTemplate)) {
        if (auto prototype = TemplateLibrary::Instance().Load(LauncherTemplate))
            canvas = &prototype->Instantiate(&launcher.CreateRoot("Launcher"));
    } else {
        Log::Error("the launcher template '{}' is missing", LauncherTemplate);
    }
    if (!canvas) {
        canvas = &launcher.CreateRoot("UIRoot");
        canvas->SetRect(true);
    }
    framework.UI().AddMainCanvas(*canvas);
    // Groups come after the splash and the black cover, so every form draws above them.
    AddUIGroups();
    // The outside services' root object: it owns their settings and starts them when asked.
    if (!LumoBehaviour::instance) launcher.CreateRoot("LumoSDK").AddComponent<LumoBehaviour>();
}

void GameBoot::Start(std::function<void()> quit, std::string_view language) {
    GameFramework& framework = GameFramework::Instance();
    if (!language.empty()) framework.Setting().SetString("Setting.Language", std::string(language));
    AppQuit::SetHandler(std::move(quit));
    // The shipped font is every label's default from the first frame (the splash), and the
    // kit's styles are known before any form template names one.
    if (!Font::Default()) TextRenderSetup::LoadSettings();
    LoadKitStyles();
    ConfigSetup::Install(framework);
    HomePools::InstallTemplateLoader();
    for (const char* group : {"Music", "Sound", "UISound"}) framework.Sound().AddSoundGroup(group);
    BuildLauncher();
    AddDeviceActions();
    RegisterProcedures();
    MergeScene::Register();
    EndlessScene::Register();
#ifndef NDEBUG
    // A debug build plays in debug mode: the test buttons and the frame-rate display show.
    TestConfig::EnableDebug();
#endif
    framework.Attach();
    framework.Procedure().Start<ProcedureLaunch>();
}

} // namespace brindle
