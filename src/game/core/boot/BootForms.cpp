/*
 * Opens, finds and closes forms by numeric id, and ends the run. An id is first turned into a
 * template path through the asset table, and the interface component then works with that path.
 * The groups must be added before a form is opened into them. Quitting shares one process-wide
 * handler and counter, and writes saves before the handler runs.
 */
#include "game/core/boot/BootForms.h"

#include "game/core/AssetTable.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRUIForm.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include <functional>

namespace brindle {

namespace {

struct GroupDepth {
    std::string_view name;
    int depth;
};
// Home at the bottom; dialogs over it; the loading pages; the cover over dialogs; the blocking
// system dialogs above everything.
constexpr GroupDepth kGroups[] = {{"Home", 0}, {"Dialog", 10}, {"Loading", 20}, {"Cover", 30}, {"System", 40}};

// A function-local static is built on first use, so a handler set during static initialisation is
// not lost.
std::function<void()>& QuitHandler() {
    static std::function<void()> handler;
    return handler;
}
int g_quitCount = 0;

} // namespace

// Groups that exist are left alone, so a repeated call is harmless; the names are those for
// resolution 0.
void BootForms::AddUIGroups() {
    UIComponent& ui = GameFramework::Instance().UI();
    for (const GroupDepth& group : kGroups) {
        const std::string name = UIComponent::UIGroupName(group.name, 0);
        if (!ui.HasUIGroup(name)) ui.AddUIGroup(name, group.depth);
    }
}

// A directory "UI/Home" and a name "Main" give "UI/Home/Main"; with no directory the name stands
// alone.
std::string BootForms::FormTemplate(int formId) {
    const auto info = AssetTable::AssetInfoByAssetID(formId);
    if (!info) return {};
    return info->ResourceDir().empty() ? info->NameWithoutExtension()
                                       : info->ResourceDir() + "/" + info->NameWithoutExtension();
}

int BootForms::OpenUIForm(int formId, UserData userData) {
    const auto row = DataTables::Main().GetDataRow<DRUIForm>(formId);
    if (!row) {
        Log::Warning("form {} has no \"UIForm\" row", formId);
        return 0;
    }
    const std::string path = FormTemplate(formId);
    if (path.empty()) {
        Log::Warning("form {} has no asset-table entry", formId);
        return 0;
    }
    // A single-instance form that is already there answers its existing serial id, and the new
    // userData is dropped.
    if (!row->AllowMultiInstance() && GetUIForm(formId)) return GetUIForm(formId)->SerialId();
    return GameFramework::Instance().UI().OpenUIForm(path, UIComponent::UIGroupName(row->UIGroupName(), row->UIResolution()),
                                                     row->PauseCoveredUIForm(), std::move(userData));
}

int BootForms::OpenUIFormNonTable(int formId, UserData userData) {
    const std::string path = FormTemplate(formId);
    if (path.empty()) return 0;
    // The false stands where the table row's PauseCoveredUIForm value would go, since no row is
    // read here.
    return GameFramework::Instance().UI().OpenUIForm(path, UIComponent::UIGroupName("Loading", 0), false,
                                                     std::move(userData));
}

bool BootForms::CloseUIForm(int formId) {
    const std::string path = FormTemplate(formId);
    if (path.empty()) return false;
    UIComponent& ui = GameFramework::Instance().UI();
    bool closed = false;
    // The |= still makes the call once closed is true, so every instance is asked to close; ||
    // would stop after the first success.
    for (const auto& form : ui.GetUIForms(path)) closed |= ui.CloseUIForm(form->SerialId());
    return closed;
}

std::shared_ptr<UIForm> BootForms::GetUIForm(int formId) {
    const std::string path = FormTemplate(formId);
    return path.empty() ? nullptr : GameFramework::Instance().UI().GetUIForm(path);
}

void AppQuit::SetHandler(std::function<void()> quit) { QuitHandler() = std::move(quit); }

void AppQuit::Quit() {
    // Counted before any work, so a quit is recorded even when no handler is set.
    ++g_quitCount;
    // Every save that waits is written, then the store is committed, before the app ends.
    ProxyManager::Instance().FlushAll();
    KeyValueStore::Instance().Flush();
    if (QuitHandler()) QuitHandler()();
}

int AppQuit::QuitCount() { return g_quitCount; }

} // namespace brindle
