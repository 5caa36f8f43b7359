// The game pass screen scrolled end to end: the spring pass (nine levels) running, its screen open
// from the built content, and the ladder dragged from its top to its end and back every four
// seconds, so each frame redraws the moving cells, their rewards and the masked list.
#include "FrameRun.h"

#include "game/liveops/ActivityManager.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/store/pass/GamePassDialog.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/net/Http.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <string>

namespace brindle::bench {

namespace {

constexpr int kForm = GamePassDialog::FormId;
constexpr int kSweepFrames = 240;
constexpr const char* kBuiltTables[] = {"UIForm", "Item", "SkinInfo", "ActivityInfo", "GamePass", "ItemIAP", "UIPool"};

// Replaces any table already held under the name with the one read from the built content. The
// span handed over points into `bytes`, which lives only until this function returns. False when
// the file is missing or does not parse.
bool LoadTable(std::string_view name) {
    const std::string path = Assets::Instance().PackageRoot() + "/DataTables/" + std::string(name) + ".bytes";
    const auto bytes = FileIo::Read(path);
    if (!bytes) {
        Log::Error("game-pass-scroll: {} is not built (build the content first)", path);
        return false;
    }
    DataTables::Main().DestroyDataTable(name);
    const auto read = DataTables::Main().LoadDataTable(name, path, {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    return read && read->ok;
}

// Drags the ladder from its top to its end and back, once every sweep.
class Sweeper : public Component {
public:
    // Looks the form up again each frame, so it can be added before the form has opened. m_frame
    // stands still until the scroll view is there, so the first sweep starts at the top.
    void Update() override {
        GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), kForm);
        auto* scroll = form ? form->GetRef<ScrollRect>("ScrollView") : nullptr;
        if (!scroll) return;
        const float phase = static_cast<float>(m_frame++ % kSweepFrames) / kSweepFrames;
        // Cosine turns the phase into a position without a jump: frame 0 gives 1 (the top), frame
        // 60 gives 0.5, frame 120 gives 0 (the end), and frame 240 is back at 1. The default 600
        // measured frames cover two and a half sweeps.
        scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::cos(phase * 6.2831853f));
    }

private:
    int m_frame = 0;
};

// The scene with the services it needs. Build can stop at several points and Teardown runs after
// each of them, so the node pointers stay null until their nodes exist.
struct GamePassScene {
    TempFolder data;
    Node* camera = nullptr;
    Node* canvas = nullptr;

    bool Build() {
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        // Checked before any service is touched, so a lack of content ends the case with nothing
        // to undo.
        if (!Assets::Instance().Exists(font) || !TemplateLibrary::Instance().Exists("store-pass/pass/GamePassDialog#10019")) {
            Log::Error("game-pass-scroll: the built content lacks the font or the pass screen (build the content first)");
            return false;
        }
        if (!Font::Default()) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        Http::SetOffline(true);
        // The data folder is set before the store opens, so the case's settings go to the
        // temporary folder, which is removed together with this struct.
        DataFolder::SetPath(data.Path());
        if (!KeyValueStore::Instance().Open(data.Path() + "/settings.db")) return false;
        KeyValueStore::Attach();
        ProxyManager::Attach();
        GameFramework& framework = GameFramework::Instance();
        framework.Attach();
        for (const char* table : kBuiltTables)
            if (!LoadTable(table)) return false;
        // The table is used here without a null check; the loop above has already ended the build
        // if one of the tables failed to load.
        StaticDataManager::Instance().AllItemIAP = DataTables::Main().GetDataTable<DRItemIAP>()->GetAllDataRows();
        FormAssets::ScanTemplates();
        std::vector<TemplateError> errors;
        TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors);

        // A player past the pass's section with the first pass named.
        auto section = std::make_shared<ChangeJsonConfigModel>();
        // The section is in place before the proxies and the activities start, and the pass id is
        // set between those two starts.
        section->sectionId = 4;
        TaskManager::Instance().curJsonModel = section;
        ProxyManager::Instance().InitProxy();
        ProxyManager::common()->SetGamePassId(GamePassActivity::kFirstPass);
        ActivityManager::Instance().Initial();
        GamePassActivity* pass = ActivityManager::GamePass();
        if (!pass) return false;
        // The id is handed in by a direct call, as Http is offline here.
        pass->OnRequestedId(GamePassActivity::kFirstPass);
        pass->CheckActivity();
        // The level count is part of the test because it sets how much the ladder draws; with
        // another number the timings would belong to a different scene.
        if (!pass->EnableAndReady() || pass->UsingPass().size() != 9) {
            Log::Error("game-pass-scroll: the spring pass did not start with its nine levels");
            return false;
        }

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("PassCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFF1E6);
        canvas = &scene.CreateRoot("PassCanvas");
        canvas->SetRect(true);
        // Lays the screen out 750 units wide: a 750-pixel screen gives a factor of 1, a 1500-pixel
        // one 2.
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        // The canvas and the group are registered before the form is opened below.
        framework.UI().AddMainCanvas(*canvas);
        framework.UI().AddUIGroup("Dialog-0", 10);
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("ActivityId", GamePassActivity::kFirstPass);
        UIComponentExtend::OpenUIForm(framework.UI(), kForm, GuiParams::AsUserData(bag));
        canvas->AddChild("Sweeper").AddComponent<Sweeper>();
        return true;
    }

    // Order matters: the UI shuts down while its canvas still exists, the proxies are flushed
    // before they are cleared and before the store closes, and AllItemIAP is emptied before the
    // table its rows came from is destroyed. Going offline is undone last.
    void Teardown() {
        GameFramework::Instance().UI().Shutdown();
        if (canvas) canvas->Destroy();
        if (camera) camera->Destroy();
        canvas = camera = nullptr;
        ActivityManager::Instance().ClearListeners();
        ProxyManager::Instance().FlushAll();
        ProxyManager::Instance().ClearForTests();
        KeyValueStore::Instance().Close();
        TaskManager::Instance().curJsonModel = nullptr;
        StaticDataManager::Instance().AllItemIAP.clear();
        for (const char* table : kBuiltTables) DataTables::Main().DestroyDataTable(table);
        Http::SetOffline(false);
    }
};

FrameStats RunGamePassScroll() {
    // Declared outside RunFrameCase, so the temporary folder outlives the application and both
    // callbacks can hold the scene by reference.
    GamePassScene scene;
    return RunFrameCase("game-pass-scroll", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

// Order 2 places it after the guided merge step, which registers with 1.
const RegisterFrameCase kGamePassScroll{"game-pass-scroll", &RunGamePassScroll, 2};

} // namespace

} // namespace brindle::bench
