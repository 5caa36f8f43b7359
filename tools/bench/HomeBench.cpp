// The home hub as a player sees it with live-ops running: the home form opened from its shipped
// template through the form framework, both entrance bars full (twelve pooled entrances with
// titles, tags and badges), the badge registry's once-a-second pass, the one-minute countdown
// refresh and the bubbles the form plays in turn. Templates and pictures come from the built
// content package (build/content/), as the game loads them.
#include "FrameRun.h"

#include "game/home/HomeLinks.h"
#include "game/home/RedDotManager.h"
#include "game/home/UIHomeForm.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

namespace brindle::bench {

namespace {

constexpr int kEntrancesPerBar = 6;
constexpr int kRunningType = 1;
constexpr int kFramesPerSecond = 60;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every activity runs, wants bubbles and has something waiting.
struct BusyLinks : HomeLinks {
    std::optional<HomeActivityState> Activity(int) const override {
        return HomeActivityState{.enabled = true, .needBubble = true, .redPointNum = 2, .remainSeconds = 200000};
    }
};
// Every badge counts something.
struct BusySources : RedDotSources {
    bool IsAtHome() const override { return true; }
    int ItemCount(int) const override { return 3; }
    std::optional<int> ActivityType(int) const override { return kRunningType; }
};

// Once a second the badges are evaluated, as the game manager's tick does.
class BadgeTicker : public Component {
public:
    std::string_view TypeName() const override { return "BadgeTicker"; }

protected:
    void Update() override {
        if (++m_frame % kFramesPerSecond == 0) RedDotManager::Instance().UpdatePerSecond();
    }

private:
    int m_frame = 0;
};

struct HomeScene {
    Node* canvas = nullptr;

    bool Build() {
        if (!Assets::Instance().Exists("templates/home/UIHomeForm#10000.xml")) {
            Log::Error("home: the home form is not in the content package {} (build the content first)",
                       Assets::Instance().PackageRoot());
            return false;
        }
        // The shipped font, as the start makes it every label's default.
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (!Font::Default() && Assets::Instance().Exists(font)) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        GameFramework::Instance().Attach();
        HomeLinks::Install(std::make_unique<BusyLinks>());
        RedDotManager::Instance().SetSources(std::make_unique<BusySources>());

        const auto forms = FileIo::Read("content/tables/core/UIForm.txt");
        if (!forms || !DataTables::Main().LoadDataTable("UIForm", "UIForm.txt", Bytes(*forms))) return false;
        const auto pools = FileIo::Read("content/tables/home/UIPool.txt");
        if (!pools || !DataTables::Main().LoadDataTable("UIPool", "UIPool.txt", Bytes(*pools))) return false;
        std::string rows, shows;
        for (int i = 0; i < 2 * kEntrancesPerBar; ++i) {
            const int id = 900 + i;
            rows += fmt::format("Bench|{0}|{1}|Act{0}|Event {0}|0||0|||0|-1|{2}|0|0|0|0|False|False|False|0|act/{0}|True||{3}||12010|0|||False\n",
                                id, kRunningType, 1 + i % 4, i % 2 ? "icon_chest" : "icon_daily");
            shows += fmt::format("Bench|{0}|{0}|1|{1}\n", id, i < kEntrancesPerBar ? 1 : 2);
        }
        if (!DataTables::Main().LoadDataTable("ActivityInfo", "ActivityInfo.txt", Bytes(rows))) return false;
        if (!DataTables::Main().LoadDataTable("ActivityShow", "ActivityShow.txt", Bytes(shows))) return false;
        StaticDataManager::Instance().Init(DataTables::Main(), 150, "");

        FormAssets::Register(UIHomeForm::kFormId, "home/UIHomeForm#10000");
        PoolManager::SetTemplateLoader([](int assetId) -> std::unique_ptr<Node> {
            auto loaded = TemplateLibrary::Instance().Load("home/HomeEntrance#" + std::to_string(assetId));
            return loaded ? CloneDetached(loaded->Prototype()) : nullptr;
        });
        canvas = &World::Instance().Launcher().CreateRoot("HomeBenchCanvas");
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        canvas->AddComponent<BadgeTicker>();
        UIComponent& ui = GameFramework::Instance().UI();
        ui.AddMainCanvas(*canvas);
        if (!ui.HasUIGroup("Default-0")) ui.AddUIGroup("Default-0", 0);
        UIComponentExtend::OpenUIForm(ui, UIHomeForm::kFormId, UserData{}, true, false);
        return true;
    }

    size_t Entrances() const {
        const UIHomeForm* home = UIHomeForm::Current();
        return home ? home->homeEntrys().size() : 0;
    }

    void Teardown() {
        Log::Info("home: {} entrances on the bars, {} badges registered", Entrances(), RedDotManager::Instance().Count());
        GameFramework::Instance().UI().Shutdown();
        if (canvas) canvas->Destroy();
        canvas = nullptr;
        if (PoolManager* pools = PoolManager::Instance()) pools->GetNode().Destroy();
        PoolManager::SetTemplateLoader(nullptr);
        HomeLinks::Install(nullptr);
        RedDotManager::DestroyInstance();
        // The tables this case loaded go, so the next case starts from none.
        for (const char* table : {"UIForm", "UIPool", "ActivityInfo", "ActivityShow"}) DataTables::Main().DestroyDataTable(table);
        StaticDataManager::Instance().HomeActList.clear();
    }
};

FrameStats RunHome() {
    HomeScene scene;
    return RunFrameCase("home", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kHome{"home", &RunHome, 2};

} // namespace

} // namespace brindle::bench
