// Opening, finding and closing forms by form id. The id picks the form's "UIForm" row (group,
// flags) and its template; forms flagged mutex that are asked for while another mutex form shows
// wait in the UI component's queue, and each close lets the head of the queue open. A form
// counts as shown from the request on, while it still loads, until it is closed through here.
#pragma once
#include "framework/GameEventArgs.h"
#include "game/ui/UIFormType.h"

#include <optional>
#include <string_view>

namespace brindle {

class DRUIForm;
class GuiForm;
class UIComponent;

class UIComponentExtend {
public:
    // The serial id of the opening; -1 when queued (or dropped as a repeat of a waiting request);
    // none when nothing opened. Only the framework's form base passes isEnQueue false.
    static std::optional<int> OpenUIForm(UIComponent& ui, int formId, UserData userData = {}, bool isEnQueue = true,
                                         bool jumpTheQueue = false);
    static std::optional<int> OpenUIForm(UIComponent& ui, UIFormType formId, UserData userData = {},
                                         bool isEnQueue = true, bool jumpTheQueue = false) {
        return OpenUIForm(ui, static_cast<int>(formId), std::move(userData), isEnQueue, jumpTheQueue);
    }
    // For a template without a "UIForm" row (the launch page): group "Loading-0", no checks.
    static std::optional<int> OpenUIFormNonTable(UIComponent& ui, int assetId, UserData userData = {});

    static GuiForm* GetUIForm(UIComponent& ui, int formId, std::string_view uiGroupName = {});
    static bool HasUIForm(UIComponent& ui, int formId, std::string_view uiGroupName = {}) {
        return GetUIForm(ui, formId, uiGroupName) != nullptr;
    }
    static bool HasUIForm(UIComponent& ui, UIFormType formId, std::string_view uiGroupName = {}) {
        return HasUIForm(ui, static_cast<int>(formId), uiGroupName);
    }

    static void CloseUIForm(UIComponent& ui, GuiForm& form);
    // An open form of the id closes; an opening of it still loading is called off as if it had
    // closed (its close callback runs once and the queue moves on).
    static void CloseUIForm(UIComponent& ui, int formId);
    static void CloseUIForm(UIComponent& ui, UIFormType formId) { CloseUIForm(ui, static_cast<int>(formId)); }

    static bool HasMutexUI(UIComponent& ui);
    // Openings still loading plus the forms open in "Dialog-0".
    static int CurrentPopUpCount(UIComponent& ui);

    // After a close: when no mutex form shows, the head of the queue opens (and leaves the queue
    // whether or not that opening succeeds).
    static void OpenQueueHead(UIComponent& ui);

    static std::shared_ptr<const DRUIForm> Row(int formId);
};

} // namespace brindle
