/*
 * Maps form ids to their DRUIForm rows and template paths, then opens, finds and closes them
 * through UIComponent. Two lists on that component carry the state: ShowedUIInfo for forms counted
 * as shown and CacheUIInfo for requests that wait. HasMutexUI reads the first to decide whether a
 * request must wait, and OpenQueueHead takes from the second once no mutex form is left.
 */
#include "game/ui/UIComponentExtend.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRUIForm.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"

#include "framework/UIComponent.h"
#include "framework/UIForm.h"
#include "framework/UIGroup.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace brindle {

std::shared_ptr<const DRUIForm> UIComponentExtend::Row(int formId) {
    return DataTables::Main().GetDataRow<DRUIForm>(formId);
}

std::optional<int> UIComponentExtend::OpenUIForm(UIComponent& ui, int formId, UserData userData, bool isEnQueue,
                                                 bool jumpTheQueue) {
    auto row = Row(formId);
    if (!row) return std::nullopt;
    // Just a mutex form has to wait; other forms open over a mutex one. With isEnQueue false the
    // check is skipped.
    if (row->Mutex() && isEnQueue && HasMutexUI(ui)) {
        // A form that is already waiting is not queued twice unless its row allows several
        // instances.
        if (!ui.GetUIInfoFromCache(formId) || row->AllowMultiInstance()) {
            SingleUIInfo waiting{formId, std::move(userData), 1};
            if (jumpTheQueue)
                ui.CacheUIInfo.insert(ui.CacheUIInfo.begin(), std::move(waiting));
            else
                ui.CacheUIInfo.push_back(std::move(waiting));
        }
        return -1;
    }
    std::optional<std::string> asset = FormAssets::PathOf(row->Id());
    if (!asset) return std::nullopt;
    // A single-instance form that is loading or open is refused before anything is recorded, so no
    // extra entry is left in ShowedUIInfo.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(*asset) || ui.HasUIForm(*asset))) return std::nullopt;
    // A group name "Dialog" with resolution 0 gives "Dialog-0", the group CurrentPopUpCount asks
    // for.
    const std::string group = fmt::format("{}-{}", row->UIGroupName(), row->UIResolution());
    // Recorded before the opening, so a mutex form already blocks others while it loads. It also
    // has to come before userData is moved from.
    ui.AddUIInfo(row->Id(), userData);
    return ui.OpenUIForm(*asset, group, row->PauseCoveredUIForm(), std::move(userData));
}

std::optional<int> UIComponentExtend::OpenUIFormNonTable(UIComponent& ui, int assetId, UserData userData) {
    std::optional<std::string> asset = FormAssets::PathOf(assetId);
    if (!asset) return std::nullopt;
    ui.AddUIInfo(assetId, {});
    return ui.OpenUIForm(*asset, "Loading-0", false, std::move(userData));
}

GuiForm* UIComponentExtend::GetUIForm(UIComponent& ui, int formId, std::string_view uiGroupName) {
    auto row = Row(formId);
    if (!row) return nullptr;
    std::optional<std::string> asset = FormAssets::PathOf(row->Id());
    if (!asset) return nullptr;
    if (uiGroupName.empty()) {
        auto form = ui.GetUIForm(*asset);
        return form ? form->LogicAs<GuiForm>() : nullptr;
    }
    UIGroup* group = ui.GetUIGroup(uiGroupName);
    if (!group) return nullptr;
    for (const auto& form : group->Forms())
        if (form->AssetName() == *asset) return form->LogicAs<GuiForm>();
    return nullptr;
}

void UIComponentExtend::CloseUIForm(UIComponent& ui, GuiForm& form) {
    // The record goes first, so that a look at the queue during the close no longer finds this
    // form blocking it.
    ui.RemoveUIInfo(form.UIType());
    ui.CloseUIForm(form.SerialId());
}

void UIComponentExtend::CloseUIForm(UIComponent& ui, int formId) {
    if (GuiForm* form = GetUIForm(ui, formId)) return CloseUIForm(ui, *form);
    // Not open: call off an opening of it that is still loading, so a caller that gives up on a
    // slow form (a spinner after an instant failure) is not left with it appearing later.
    auto row = Row(formId);
    std::optional<std::string> asset = row ? FormAssets::PathOf(row->Id()) : std::nullopt;
    if (!asset) return;
    const std::vector<int> loading = ui.LoadingSerialIds(*asset);
    if (loading.empty()) return;
    std::optional<UserData> data = ui.CancelLoading(loading.front());
    // Without this the cancelled form would still count as shown, and a mutex one would keep
    // OpenQueueHead below from opening anything.
    ui.RemoveUIInfo(formId);
    if (GuiParamsRef bag = data ? GuiParams::From(*data) : nullptr) {
        // Moved out of the bag before it runs, so the callback cannot be reached there a second
        // time.
        if (auto closeCB = std::move(bag->OnCloseCallback)) Guarded("form close callback", closeCB);
        bag->Clear();
    }
    OpenQueueHead(ui);
}

bool UIComponentExtend::HasMutexUI(UIComponent& ui) {
    for (const auto& shown : ui.ShowedUIInfo) {
        auto row = Row(shown.uiType);
        // An entry whose id has no row does not count as mutex.
        if (row && row->Mutex()) return true;
    }
    return false;
}

int UIComponentExtend::CurrentPopUpCount(UIComponent& ui) {
    // Loading forms count whatever group they are meant for.
    int count = static_cast<int>(ui.LoadingCount());
    if (UIGroup* dialogs = ui.GetUIGroup("Dialog-0")) count += static_cast<int>(dialogs->FormCount());
    return count;
}

void UIComponentExtend::OpenQueueHead(UIComponent& ui) {
    if (ui.CacheUIInfo.empty() || HasMutexUI(ui)) return;
    // Taken off before it opens: the opening may close forms whose own close looks at the queue.
    SingleUIInfo head = std::move(ui.CacheUIInfo.front());
    ui.CacheUIInfo.erase(ui.CacheUIInfo.begin());
    // Passing isEnQueue false keeps the request from being put back into the queue it has just
    // left.
    OpenUIForm(ui, head.uiType, std::move(head.userData), false, false);
}

} // namespace brindle
