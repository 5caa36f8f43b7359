// The NPC gift event's exchange screen: Mina's event running, her screen open from the built
// content with its eight cards and her rig, and a token flying from the counter to a card every
// second and a half, so each frame draws the list, the idling rig and a fly on top.
#include "FrameRun.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/NpcGiftMainForm.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/EffectManager.h"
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

#include <string>

namespace brindle::bench {

namespace {

// Brings up enough of the game's services, over a temporary data folder, to open the real exchange
// form and keep it busy. Build goes from storage to tables, then to the player's section and the
// activities, and last to the canvas and the form; each stage relies on the ones before it. While
// frames run, Flier looks the open form up by its id and starts the token flights. Much of the
// state sits in process-wide singletons, so Teardown closes, clears or resets them one by one
// instead of just destroying nodes.
constexpr int kForm = NpcGiftMainForm::FormId;
// The activity id, used twice: Build checks that the running event has it, and the form receives
// it as its ActivityId.
constexpr int kMina = 51;
constexpr int kStartSection = 8;   // past her event's gate
constexpr int kFlyFrames = 90;
// Flier wraps its card number by this, so it looks for NpcGiftItem_0 to NpcGiftItem_7.
constexpr int kCards = 8;
// Build loads these in order and stops at the first failure; Teardown drops the same list, so a
// table added here is also cleaned up.
constexpr const char* kBuiltTables[] = {"UIForm", "UIPool", "Item", "SkinInfo", "HeroInfo", "ActivityInfo", "Op9Info",
                                        "NPCGift", "ChangeNpcGift", "TaskSlotReward", "ItemIAP", "MergeCell"};

// Replaces the named table with the one in the content package. The file is read first, so a
// missing file leaves a table already loaded in place.
bool LoadTable(std::string_view name) {
    const std::string path = Assets::Instance().PackageRoot() + "/DataTables/" + std::string(name) + ".bytes";
    const auto bytes = FileIo::Read(path);
    if (!bytes) {
        Log::Error("npc-gift-main: {} is not built (build the content first)", path);
        return false;
    }
    // An earlier table of this name is dropped first, so the load starts from an empty slot.
    DataTables::Main().DestroyDataTable(name);
    // The loader gets a view into bytes, which stays alive until the call returns.
    const auto read = DataTables::Main().LoadDataTable(name, path, {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    return read && read->ok;
}

// Sends a token from the screen's counter to one card after another.
class Flier : public Component {
public:
    void Update() override {
        // The count goes up after the test, so the first try comes on frame 0 and the next on
        // frame 90. A try that finds no form or event is skipped, and the next one is 90 frames
        // later.
        if (m_frame++ % kFlyFrames != 0) return;
        GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), kForm);
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        if (!form || !gift) return;
        Node* content = form->GetRef("Content");
        // The card number moves on just when the content node exists, even if the card itself is
        // not found. After card 7 it returns to card 0.
        Node* card = content ? content->Find("NpcGiftItem_" + std::to_string(m_card++ % kCards)) : nullptr;
        if (card) EffectManager::Instance().ShowItemConsume(gift->CurrencyId(), form->GetRef("NpcShow"), card, {});
    }

private:
    int m_frame = 0;
    int m_card = 0;
};

struct NpcGiftScene {
    // Holds the settings store that Build opens; as a member it outlasts Teardown, which closes
    // that store.
    TempFolder data;
    Node* camera = nullptr;
    Node* canvas = nullptr;

    bool Build() {
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (!Assets::Instance().Exists(font) || !TemplateLibrary::Instance().Exists("liveops/NpcGiftMainForm#10065")) {
            Log::Error("npc-gift-main: the built content lacks the font or the exchange screen (build the content first)");
            return false;
        }
        // A default font that is already set is kept.
        if (!Font::Default()) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        // Comes before any service starts, so nothing started below finds the network on.
        Http::SetOffline(true);
        DataFolder::SetPath(data.Path());
        // The store is opened in the temporary folder before it and the proxies are attached, so
        // the run works on fresh settings.
        if (!KeyValueStore::Instance().Open(data.Path() + "/settings.db")) return false;
        KeyValueStore::Attach();
        ProxyManager::Attach();
        GameFramework& framework = GameFramework::Instance();
        framework.Attach();
        for (const char* table : kBuiltTables)
            if (!LoadTable(table)) return false;
        FormAssets::ScanTemplates();
        std::vector<TemplateError> errors;
        TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors);

        // A player past Mina's gate: her event starts with its tokens.
        auto section = std::make_shared<ChangeJsonConfigModel>();
        section->sectionId = kStartSection;
        // The section has to be in place before the activities start, because the event's gate
        // depends on it.
        TaskManager::Instance().curJsonModel = section;
        ProxyManager::Instance().InitProxy();
        ActivityManager::Instance().Initial();
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        // Checks the event itself and not just that one is running, so the case fails instead of
        // timing some other screen. The pointer tests come first, as the later ones read through
        // them.
        if (!gift || !gift->IsEnabled() || !gift->ActivityInfo || gift->ActivityInfo->Id() != kMina) {
            Log::Error("npc-gift-main: Mina's event did not start");
            return false;
        }

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("NpcGiftCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFF1E6);
        canvas = &scene.CreateRoot("NpcGiftCanvas");
        canvas->SetRect(true);
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        // The UI gets its canvas and groups before the form is opened, so the form has a place to
        // go.
        framework.UI().AddMainCanvas(*canvas);
        framework.UI().AddUIGroup("Dialog-0", 10);
        framework.UI().AddUIGroup("Top-0", 20);
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("ActivityId", kMina);
        UIComponentExtend::OpenUIForm(framework.UI(), kForm, GuiParams::AsUserData(bag));
        // Flier sits under the canvas, so destroying the canvas removes it too.
        canvas->AddChild("Flier").AddComponent<Flier>();
        return true;
    }

    // Takes things down roughly in reverse: the UI before the canvas it was given, the proxies
    // before the store, the tables near the end.
    void Teardown() {
        GameFramework::Instance().UI().Shutdown();
        if (canvas) canvas->Destroy();
        if (camera) camera->Destroy();
        canvas = camera = nullptr;
        ActivityManager::Instance().ClearListeners();
        // Flushing comes before the proxies are cleared and before the store is closed, while
        // there is still data to write and a place to write it.
        ProxyManager::Instance().FlushAll();
        ProxyManager::Instance().ClearForTests();
        KeyValueStore::Instance().Close();
        // The task manager shares ownership of the section, so this lets go of it.
        TaskManager::Instance().curJsonModel = nullptr;
        for (const char* table : kBuiltTables) DataTables::Main().DestroyDataTable(table);
        // Offline mode is process-wide, so it is switched off again for whatever runs next.
        Http::SetOffline(false);
    }
};

// The scene object, and with it the data folder, lives until RunFrameCase has returned.
FrameStats RunNpcGiftMain() {
    NpcGiftScene scene;
    return RunFrameCase("npc-gift-main", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kNpcGiftMain{"npc-gift-main", &RunNpcGiftMain, 2};

} // namespace

} // namespace brindle::bench
