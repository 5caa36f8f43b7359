// The form operations the start-up screens need, by form id: open from the form's "UIForm" row,
// open without that row (the launch page, shown before the tables load), close and find. The
// template of a form is the asset-table entry whose id is the form id.
// PENDING(ui): these move behind UIComponentExtend (the pop-up queue, fades and parameter bags)
// once the form facade lands; until then a form opens at once in its group.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/UIForm.h"

#include <memory>
#include <string>

namespace brindle {

class BootForms {
public:
    static constexpr int kHome = 10000;
    static constexpr int kTopCover = 10502;
    static constexpr int kLoading = 10602;
    static constexpr int kSystemError = 10640;
    static constexpr int kSystemError2 = 10642;
    static constexpr int kSystemRestart = 10651;
    static constexpr int kLanguage = 10050;
    static constexpr int kLaunchPage = 10999;

    // The groups the "UIForm" rows name, bottom to top; the blocking dialogs sit above home and
    // the top cover.
    static void AddUIGroups();

    // The template of a form id through the asset table; empty when the table has no such entry.
    static std::string FormTemplate(int formId);
    // Opens a form from its "UIForm" row; the serial id, or 0 when the row or template is missing.
    static int OpenUIForm(int formId, UserData userData = {});
    // Opens a form from its asset-table entry alone, in the group "Loading-0".
    static int OpenUIFormNonTable(int formId, UserData userData = {});
    // Closes every open instance of the form; nothing when none is open.
    static bool CloseUIForm(int formId);
    static std::shared_ptr<UIForm> GetUIForm(int formId);
};

// Ends the run: every waiting save is written first.
class AppQuit {
public:
    static void SetHandler(std::function<void()> quit);
    static void Quit();
    static int QuitCount();
};

} // namespace brindle
