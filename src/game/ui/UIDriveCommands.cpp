#include "game/ui/UIDriveCommands.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRUIForm.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIGalleryForm.h"

#include "game/tables/config/TextLines.h"

#include "framework/GameFramework.h"
#include "framework/Language.h"
#include "framework/LocalizationComponent.h"
#include "framework/UIComponent.h"
#include "framework/UIForm.h"

#include "engine/core/Log.h"
#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveHooks.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <string>

namespace brindle {

namespace UIDriveCommands {

namespace {

// Adds the test pack's rows of one table ("tests/ui/<Table>.txt").
template <class Row> void LoadTestRows(const char* file) {
    auto* table = DataTables::Main().GetDataTable<Row>();
    if (auto rows = FileIo::Read(file); rows && table)
        for (std::string_view line : TextLines::Split(*rows, false)) {
            if (line.empty() || line[0] == '#') continue;
            auto row = std::make_shared<Row>();
            row->ParseDataRow(line);
            table->AddDataRow(std::move(row));
        }
}

// The rest of the test pack: the gallery's words in the running language, its queue dialogs
// (one template under three ids), their "UIForm" rows, and activity rows for screens whose
// features are still to come.
void LoadGalleryPack() {
    LocalizationComponent& localization = GameFramework::Instance().Localization();
    const std::string language(LanguageName(localization.GetLanguage()));
    if (auto words = FileIo::Read("tests/ui/texts/" + language + ".txt"))
        for (std::string_view line : TextLines::Split(*words, false)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t bar = line.find('|');
            if (bar != std::string_view::npos)
                localization.AddRawString(std::string(line.substr(0, bar)), std::string(line.substr(bar + 1)));
        }
    if (auto queue = FileIo::Read("tests/ui/UIGalleryQueue.xml"))
        for (int id : UIGalleryForm::QueueFormIds) {
            const std::string path = "tests/ui/UIGalleryQueue#" + std::to_string(id);
            TemplateLibrary::Instance().AddSource(path, *queue);
            FormAssets::Register(id, path);
        }
    LoadTestRows<DRUIForm>("tests/ui/UIForm.txt");
    LoadTestRows<DRActivityInfo>("tests/ui/ActivityInfo.txt");
}

// What a scripted run adds to the UI the start-up stands up: every form template found by id,
// the kit's styles and the test pack's gallery.
void EnsureUI() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    FormAssets::ScanTemplates();
    // The test pack's gallery, read from the checkout a scripted run starts in.
    const std::string gallery = "tests/ui/UIGallery#19001.xml";
    if (auto text = FileIo::Read(gallery)) {
        TemplateLibrary::Instance().AddSource("tests/ui/UIGallery#19001", *text);
        FormAssets::Register(UIGalleryForm::FormId, "tests/ui/UIGallery#19001");
    }
    // The test pack's picture sheets: every other "tests/ui/<Name>#<id>.xml" opens by its id.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator("tests/ui", missing)) {
        const std::string stem = entry.path().stem().string();
        const size_t hash = stem.rfind('#');
        int id = 0;
        if (entry.path().extension() != ".xml" || hash == std::string::npos) continue;
        auto [end, ec] = std::from_chars(stem.data() + hash + 1, stem.data() + stem.size(), id);
        if (ec != std::errc() || end != stem.data() + stem.size() || id == UIGalleryForm::FormId) continue;
        if (auto text = FileIo::Read(entry.path().string())) {
            TemplateLibrary::Instance().AddSource("tests/ui/" + stem, *text);
            FormAssets::Register(id, "tests/ui/" + stem);
        }
    }
    LoadGalleryPack();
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
    // `text @KEY` reads the running language's dictionary, the test pack's words included.
    if (!DriveHooks::lookupText)
        DriveHooks::lookupText = [](std::string_view key) -> std::optional<std::string> {
            const std::string* text = GameFramework::Instance().Localization().FindRawString(key);
            return text ? std::optional<std::string>(*text) : std::nullopt;
        };
    // A shot's look: a text the dictionary had no key for shows as the key behind "<NoKey>".
    if (!DriveHooks::textFault)
        DriveHooks::textFault = [](const std::string& text) -> std::string {
            return text.find(LocalizationComponent::kNoKeyPrefix) != std::string::npos ? "shows a key the dictionary lacks: \"" + text + "\"" : "";
        };
    // `sound ID` reads the interface sounds by their "Sound" row id.
    if (!DriveHooks::soundPlaying)
        DriveHooks::soundPlaying = [](std::string_view id) {
            int soundId = 0;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), soundId);
            return error == std::errc() && end == id.data() + id.size() &&
                   SoundExtension::IsSoundPlaying(GameFramework::Instance().Sound(), soundId);
        };
    registry.AddCommand("open", [](DriveArgs& args) -> DriveTask {
        const int id = args.Integer("form id");
        // Optional bag values: `open 10106 activityId 2` (whole numbers).
        std::vector<std::pair<std::string, int>> values;
        while (!args.AtEnd()) {
            std::string key = args.Word("a bag key");
            values.emplace_back(std::move(key), args.Integer("its whole-number value"));
        }
        args.End();
        return [id, values](DriveContext&) {
            UIComponent& ui = GameFramework::Instance().UI();
            // The start-up stands the canvas up and loads the "UIForm" rows; wait for both.
            if (!ui.MainCanvas() || !DataTables::Main().GetDataTable<DRUIForm>()) return DriveStep::Running();
            EnsureUI();
            // A fixture form without a "UIForm" row opens at the bottom, under every dialog.
            if (!UIComponentExtend::Row(id))
                if (auto path = FormAssets::PathOf(id)) {
                    ui.AddUIInfo(id, {});
                    ui.OpenUIForm(*path, "Default-0");
                    return DriveStep::Done();
                }
            UserData data;
            if (!values.empty()) {
                GuiParamsRef bag = GuiParams::Create();
                for (const auto& [key, value] : values) bag->AddValue(key, value);
                data = GuiParams::AsUserData(std::move(bag));
            }
            if (!UIComponentExtend::OpenUIForm(ui, id, std::move(data)))
                return DriveStep::Fail("form " + std::to_string(id) + " did not open (no row, no template, or already open)");
            return DriveStep::Done();
        };
    });
    // `close FORM`: shuts an open form as its own close would, so a script that opened a screen
    // directly can put it away without knowing its close button.
    registry.AddCommand("close", [](DriveArgs& args) -> DriveTask {
        const int id = args.Integer("form id");
        args.End();
        return [id](DriveContext&) {
            if (!IsOpen(id)) return DriveStep::Fail("form " + std::to_string(id) + " is not open");
            UIComponent& ui = GameFramework::Instance().UI();
            if (UIComponentExtend::Row(id)) {
                UIComponentExtend::CloseUIForm(ui, id);
            } else if (auto path = FormAssets::PathOf(id)) {
                // A fixture form without a "UIForm" row is known by its template alone.
                if (auto form = ui.GetUIForm(*path)) ui.CloseUIForm(form->SerialId());
            }
            return DriveStep::Done();
        };
    });
    registry.AddCommand("route", [](DriveArgs& args) -> DriveTask {
        std::string route = args.Quoted("route");
        args.End();
        return [route](DriveContext&) {
            if (!GameFramework::Instance().UI().MainCanvas() || !DataTables::Main().GetDataTable<DRUIForm>())
                return DriveStep::Running();
            EnsureUI();
            RouterManger::Instance().Goto(route);
            return DriveStep::Done();
        };
    });
    // `forms-seen FILE`: the screens shown now join those FILE lists (one asset name a line), so
    // a long random run can say which screens it reached across its restarts.
    registry.AddCommand("forms-seen", [](DriveArgs& args) -> DriveTask {
        std::string file = args.Word("a file");
        args.End();
        return [file](DriveContext&) {
            static std::set<std::string> seen;
            static std::string readFrom;
            if (readFrom != file) {
                readFrom = file;
                seen.clear();
                if (auto text = FileIo::Read(file))
                    for (std::string_view name : TextLines::Split(*text, false))
                        if (!name.empty()) seen.emplace(name);
            }
            bool grew = false;
            for (const auto& form : GameFramework::Instance().UI().GetAllLoadedUIForms())
                grew = seen.insert(form->AssetName()).second || grew;
            if (grew) {
                std::string text;
                for (const std::string& name : seen) text += name + "\n";
                if (!FileIo::WriteAtomic(file, text, 0644)) return DriveStep::Fail("cannot write " + file);
            }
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
