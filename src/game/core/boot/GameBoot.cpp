#include "game/core/boot/GameBoot.h"

#include "game/core/boot/BootForms.h"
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
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/GameFramework.h"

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

void GameBoot::BuildLauncher() {
    GameFramework& framework = GameFramework::Instance();
    if (framework.UI().MainCanvas()) {
        BootForms::AddUIGroups();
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
    BootForms::AddUIGroups();
}

void GameBoot::Start(std::function<void()> quit, std::string_view language) {
    GameFramework& framework = GameFramework::Instance();
    if (!language.empty()) framework.Setting().SetString("Setting.Language", std::string(language));
    AppQuit::SetHandler(std::move(quit));
    // PENDING(ui): SdfTextHelper.LoadSettingsDefault; the shipped font is every label's default.
    if (!Font::Default()) {
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (Assets::Instance().Exists(font)) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
    }
    ConfigSetup::Install(framework);
    for (const char* group : {"Music", "Sound", "UISound"}) framework.Sound().AddSoundGroup(group);
    BuildLauncher();
    RegisterProcedures();
    framework.Attach();
    framework.Procedure().Start<ProcedureLaunch>();
}

} // namespace brindle
