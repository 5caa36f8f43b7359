// The store's heaviest frames, each every sixth frame: the full store list made again from the
// shipped store rows, as after a purchase (every cell filled and laid out again at once); the
// list as a store opened for the first time makes it (a new copy of its template, every cell
// copied); and the chest bag laid out from the shipped chest rows, all from the built content.
#include "FrameRun.h"

#include "game/store/StoreList.h"
#include "game/store/chests/ChestBagDialog.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"

#include "framework/GameFramework.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"

#include <string>

namespace brindle::bench {

namespace {

constexpr int kCycleFrames = 6;
constexpr const char* kTables[] = {"Item", "ItemIAP", "ItemAd", "StoreItem", "ChestItem", "CashStore", "SkinInfo"};

bool LoadTable(std::string_view name) {
    const std::string path = Assets::Instance().PackageRoot() + "/DataTables/" + std::string(name) + ".bytes";
    const auto bytes = FileIo::Read(path);
    if (!bytes) {
        Log::Error("store bench: {} is not built (build the content first)", path);
        return false;
    }
    DataTables::Main().DestroyDataTable(name);
    const auto read = DataTables::Main().LoadDataTable(
        name, path, {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    return read && read->ok;
}

// Lays its list out again on a fixed rhythm; or, for a store opened for the first time, puts a
// new copy of the list's template in place of the last and lays that out, copying every cell.
class Relayout : public Component {
public:
    Ref<StoreList> store;
    Ref<BagList> bag;
    std::shared_ptr<const Template> freshFrom;
    void Update() override {
        if (m_frame++ % kCycleFrames != 0) return;
        const StaticDataManager& tables = StaticDataManager::Instance();
        if (freshFrom) MakeAnew();
        if (StoreList* list = store.TryGet()) list->UpdateList(tables.StoreList);
        if (BagList* list = bag.TryGet()) list->UpdateList(tables.ChestList);
    }

private:
    void MakeAnew() {
        Node* parent = GetNode().Parent();
        if (StoreList* old = store.TryGet()) old->GetNode().Destroy();
        if (auto* list = parent ? freshFrom->Instantiate(parent).GetComponent<StoreList>() : nullptr) store = Ref<StoreList>(*list);
    }

    int m_frame = 0;
};

struct StoreScene {
    const char* listTemplate;
    bool firstOpenings = false;
    Node* camera = nullptr;
    Node* canvas = nullptr;

    bool Build() {
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (!Assets::Instance().Exists(font) || !TemplateLibrary::Instance().Exists(listTemplate)) {
            Log::Error("store bench: the built content lacks the font or {} (build the content first)", listTemplate);
            return false;
        }
        if (!Font::Default()) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        GameFramework::Instance().Attach();
        for (const char* table : kTables)
            if (!LoadTable(table)) return false;
        StaticDataManager::Instance().Init(DataTables::Main(), 0, "");
        std::vector<TemplateError> errors;
        TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors);
        auto proto = TemplateLibrary::Instance().Load(listTemplate);
        if (!proto) return false;

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("StoreCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFF1E6);
        canvas = &scene.CreateRoot("StoreCanvas");
        canvas->SetRect(true);
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        Node& list = proto->Instantiate(canvas);
        auto& relayout = canvas->AddChild("Relayout").AddComponent<Relayout>();
        if (auto* store = list.GetComponent<StoreList>()) relayout.store = Ref<StoreList>(*store);
        if (auto* bag = list.GetComponent<BagList>()) relayout.bag = Ref<BagList>(*bag);
        if (firstOpenings) relayout.freshFrom = proto;
        return true;
    }

    void Teardown() {
        if (canvas) canvas->Destroy();
        if (camera) camera->Destroy();
        canvas = camera = nullptr;
        for (const char* table : kTables) DataTables::Main().DestroyDataTable(table);
    }
};

FrameStats RunStoreRebuild() {
    StoreScene scene{"store/StoreList"};
    return RunFrameCase("store-rebuild", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

FrameStats RunStoreFirstOpen() {
    StoreScene scene{"store/StoreList", true};
    return RunFrameCase("store-first-open", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

FrameStats RunChestBag() {
    StoreScene scene{"store/BagList"};
    return RunFrameCase("chest-bag-layout", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kStoreRebuild{"store-rebuild", &RunStoreRebuild, 3};
const RegisterFrameCase kStoreFirstOpen{"store-first-open", &RunStoreFirstOpen, 3};
const RegisterFrameCase kChestBag{"chest-bag-layout", &RunChestBag, 3};

} // namespace

} // namespace brindle::bench
