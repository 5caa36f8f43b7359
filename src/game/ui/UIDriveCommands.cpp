#include "game/ui/UIDriveCommands.h"

#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRUIForm.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UIGalleryForm.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <string>

namespace brindle {

namespace UIDriveCommands {

namespace {

// Until the game's start-up stands the forms up itself, a scripted run gets the UI it needs on
// its first form command: the framework in the frame, a canvas with the two form groups, the
// "UIForm" rows of the package and every form template found by id.
void EnsureUI() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    GameFramework& framework = GameFramework::Instance();
    framework.Attach();
    UIComponent& ui = framework.UI();
    if (!ui.MainCanvas()) {
        Node& root = World::Instance().Persistent().CreateRoot("UI Form Root");
        root.SetRect(true);
        root.SetLayer(Layer::UI);
        root.AddComponent<Canvas>().sortingOrder = 100;
        root.AddComponent<CanvasScaler>();
        root.AddComponent<UIAdapter>();
        ui.AddMainCanvas(root);
    }
    if (!ui.HasUIGroup("Dialog-0")) ui.AddUIGroup("Dialog-0", 10);
    if (!ui.HasUIGroup("Loading-0")) ui.AddUIGroup("Loading-0", 20);
    if (!DataTables::Main().GetDataTable<DRUIForm>())
        if (auto bytes = Assets::Instance().LoadBytes("DataTables/UIForm.bytes"))
            DataTables::Main().LoadDataTable("UIForm", "DataTables/UIForm.bytes",
                                             {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    FormAssets::ScanTemplates();
    if (!ui.HasUIGroup("Default-0")) ui.AddUIGroup("Default-0", 0);
    // The test pack's gallery, read from the checkout a scripted run starts in.
    const std::string gallery = "tests/ui/UIGallery#19001.xml";
    if (auto text = FileIo::Read(gallery)) {
        TemplateLibrary::Instance().AddSource("tests/ui/UIGallery#19001", *text);
        FormAssets::Register(UIGalleryForm::FormId, "tests/ui/UIGallery#19001");
    }
    // The kit's styles, which the form templates name.
    std::vector<TemplateError> errors;
    if (TemplateLibrary::Instance().Exists("ui/kit/Styles")) TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors);
    for (const TemplateError& error : errors) Log::Error("{}", error.Text());
}

bool IsOpen(int id) {
    UIComponent& ui = GameFramework::Instance().UI();
    if (UIComponentExtend::Row(id)) return UIComponentExtend::HasUIForm(ui, id);
    auto path = FormAssets::PathOf(id);
    return path && ui.HasUIForm(*path);
}

} // namespace

void Register(DriveRegistry& registry) {
    registry.AddCommand("open", [](DriveArgs& args) -> DriveTask {
        const int id = args.Integer("form id");
        args.End();
        return [id](DriveContext&) {
            EnsureUI();
            UIComponent& ui = GameFramework::Instance().UI();
            // A fixture form without a "UIForm" row opens under every group.
            if (!UIComponentExtend::Row(id))
                if (auto path = FormAssets::PathOf(id)) {
                    ui.AddUIInfo(id, {});
                    ui.OpenUIForm(*path, "Default-0");
                    return DriveStep::Done();
                }
            if (!UIComponentExtend::OpenUIForm(ui, id))
                return DriveStep::Fail("form " + std::to_string(id) + " did not open (no row, no template, or already open)");
            return DriveStep::Done();
        };
    });
    registry.AddCommand("route", [](DriveArgs& args) -> DriveTask {
        std::string route = args.Quoted("route");
        args.End();
        return [route](DriveContext&) {
            EnsureUI();
            RouterManger::Instance().Goto(route);
            return DriveStep::Done();
        };
    });
    registry.AddCondition("form", [](DriveArgs& args) -> DriveCondition {
        const int id = args.Integer("form id");
        return [id](DriveContext&) {
            const bool open = IsOpen(id);
            return DriveCheck{open, open ? "" : "form " + std::to_string(id) + " is not open"};
        };
    });
    registry.AddCondition("no-form", [](DriveArgs& args) -> DriveCondition {
        const int id = args.Integer("form id");
        return [id](DriveContext&) {
            const bool open = IsOpen(id);
            return DriveCheck{!open, open ? "form " + std::to_string(id) + " is open" : ""};
        };
    });
}

} // namespace UIDriveCommands

} // namespace brindle
