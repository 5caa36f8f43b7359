// The claim rewards dialog opening with 20 rewards: every sixth frame the dialog closes and the
// next opens it again through the form framework, from the built content (templates, tables and
// the font), so the heavy frames are the openings themselves: the reward list filled and laid
// out, the ribbon and the effects started. The dialog keeps its tree when it closes, so only the
// first opening copies its template and its 20 cells; the later ones put the kept tree back as
// built and fill the kept cells again.
#include "FrameRun.h"

#include "game/store/StoreUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"

#include <string>

namespace brindle::bench {

namespace {

constexpr int kForm = 10613;
constexpr int kCycleFrames = 6;
constexpr const char* kTables[] = {"UIForm", "Item", "SkinInfo", "SkillInfo"};
constexpr const char* kTwentyRewards =
    "2,100;3,150;1,5;19,1;27,10;201,1;202,1;203,1;204,1;205,1;206,1;207,1;208,1;209,1;210,1;211,1;212,1;213,1;214,1;215,1";

bool LoadTable(std::string_view name) {
    const std::string path = Assets::Instance().PackageRoot() + "/DataTables/" + std::string(name) + ".bytes";
    const auto bytes = FileIo::Read(path);
    if (!bytes) {
        Log::Error("claim-open: {} is not built (build the content first)", path);
        return false;
    }
    DataTables::Main().DestroyDataTable(name);
    const auto read = DataTables::Main().LoadDataTable(
        name, path, {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    return read && read->ok;
}

// Closes and reopens the dialog on a fixed rhythm.
class Reopener : public Component {
public:
    void Update() override {
        UIComponent& ui = GameFramework::Instance().UI();
        const int phase = m_frame++ % kCycleFrames;
        if (phase == 0 && UIComponentExtend::HasUIForm(ui, kForm)) UIComponentExtend::CloseUIForm(ui, kForm);
        if (phase == 1) {
            GuiParamsRef bag = GuiParams::Create();
            bag->AddValue("Rewards", StoreUtils::GetItems(kTwentyRewards));
            UIComponentExtend::OpenUIForm(ui, kForm, GuiParams::AsUserData(bag));
        }
    }

private:
    int m_frame = 0;
};

struct ClaimOpenScene {
    Node* camera = nullptr;
    Node* canvas = nullptr;

    bool Build() {
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (!Assets::Instance().Exists(font) || !TemplateLibrary::Instance().Exists("rewards/ClaimRewardsDialog#10613")) {
            Log::Error("claim-open: the built content lacks the font or the dialog (build the content first)");
            return false;
        }
        if (!Font::Default()) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        GameFramework& framework = GameFramework::Instance();
        framework.Attach();
        for (const char* table : kTables)
            if (!LoadTable(table)) return false;
        FormAssets::ScanTemplates();
        std::vector<TemplateError> errors;
        TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors);

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("ClaimCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFF1E6);
        canvas = &scene.CreateRoot("ClaimCanvas");
        canvas->SetRect(true);
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        framework.UI().AddMainCanvas(*canvas);
        framework.UI().AddUIGroup("Dialog-0", 10);
        canvas->AddChild("Reopener").AddComponent<Reopener>();
        return true;
    }

    void Teardown() {
        GameFramework::Instance().UI().Shutdown();
        if (canvas) canvas->Destroy();
        if (camera) camera->Destroy();
        canvas = camera = nullptr;
        // The tables are the process's own; the cases after this one load theirs afresh.
        for (const char* table : kTables) DataTables::Main().DestroyDataTable(table);
    }
};

FrameStats RunClaimOpen() {
    ClaimOpenScene scene;
    return RunFrameCase("claim-open-20", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kClaimOpen{"claim-open-20", &RunClaimOpen, 2};

} // namespace

} // namespace brindle::bench
