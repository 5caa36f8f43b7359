/*
 * Opens, tracks and closes a single error window through one shared serial id. OpenDialog passes
 * the parameters along as the form's user data, and OnOpen copies them into the window and its
 * labels. Each button handler takes its own copy, closes the window and then runs the matching
 * action.
 */
#include "game/core/boot/NetworkErrorUI.h"

#include "game/core/procedures/ProcedureBase.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NetworkErrorUI, "NetworkErrorUI", [](FieldList<NetworkErrorUI>&) {});

namespace {

// The serial id of the window asked for last; 0 when none is asked for.
int g_serial = 0;

UIComponent& UI() { return GameFramework::Instance().UI(); }

} // namespace

NetworkErrorUI::NetworkErrorUI() {
    HandleClick("BtnConfirm", [this](Node*) { OnClickConfirm(); });
    HandleClick("BtnClose", [this](Node*) { OnClickClose(); });
    HandleClick("BtnCancel", [this](Node*) { OnClickCancel(); });
}

NetworkErrorUI* NetworkErrorUI::Shown() {
    if (g_serial == 0) return nullptr;
    const auto form = UI().GetUIForm(g_serial);
    return form ? form->LogicAs<NetworkErrorUI>() : nullptr;
}

// Also true while the form is still loading, when Shown has nothing to return yet.
bool NetworkErrorUI::IsRequested() { return g_serial != 0 && (UI().IsLoadingUIForm(g_serial) || Shown()); }

void NetworkErrorUI::OpenDialog(DialogParams params) {
    if (ProcedureBase* current = ProcedureBase::Current(); current && current->UseNativeDialog()) {
        if (params.OnClickConfirm) params.OnClickConfirm(params.UserData);
        return;
    }
    // Closing first keeps a single window and leaves the serial at 0 if the template turns out to
    // be missing.
    CloseDialog();
    if (!TemplateLibrary::Instance().Exists(Template)) {
        Log::Error("the network-error window '{}' is missing", Template);
        return;
    }
    g_serial = UI().OpenUIForm(std::string(Template), std::string(Group), false, UserData(std::move(params)));
}

void NetworkErrorUI::CloseDialog() {
    // The shared id is cleared before the close call, so Shown and IsRequested report no window
    // from then on.
    const int serial = g_serial;
    g_serial = 0;
    if (serial != 0) UI().CloseUIForm(serial);
}

void NetworkErrorUI::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const auto* params = std::any_cast<DialogParams>(&userData);
    if (!params) {
        // Nothing asked of it: the window closes again and runs nothing.
        Close(true);
        return;
    }
    m_params = *params;
    if (auto* title = GetRef<Label>("Title")) title->SetText(m_params.Title);
    if (auto* message = GetRef<Label>("Message")) message->SetText(m_params.Message);
    if (auto* caption = GetRef<Label>("ConfirmText")) caption->SetText(m_params.ConfirmText);
    // An empty cancel text keeps the template's caption, whereas the other labels are overwritten
    // even with empty text.
    if (auto* caption = GetRef<Label>("CancelText"); caption && !m_params.CancelText.empty())
        caption->SetText(m_params.CancelText);
    if (Node* confirm = GetRef("BtnConfirm")) confirm->SetActive(m_params.Mode >= 1 && m_params.Mode <= 3);
}

void NetworkErrorUI::OnClose(bool isShutdown, const UserData& userData) {
    // A replaced window must not erase its successor's id: if 5 gave way to 6, closing 5 leaves 6
    // in place.
    if (g_serial == SerialId()) g_serial = 0;
    BaseDialog::OnClose(isShutdown, userData);
}

void NetworkErrorUI::OnClickConfirm() {
    // Closed first, so an action that opens the window again keeps its new one.
    DialogParams params = m_params;
    Close(true);
    if (params.OnClickConfirm) params.OnClickConfirm(params.UserData);
}

void NetworkErrorUI::OnClickClose() {
    // The local copy keeps the action alive while it runs, even if m_params is replaced meanwhile.
    DialogParams params = m_params;
    Close(true);
    if (params.OnClickClose) params.OnClickClose(params.UserData);
}

void NetworkErrorUI::OnClickCancel() {
    DialogParams params = m_params;
    Close(true);
    if (params.OnClickCancel) params.OnClickCancel(params.UserData);
}

void NetworkErrorUI::Close(bool) {
    // The fade argument has no effect here, and a window that is not open is left alone.
    if (IsFormOpen()) UI().CloseUIForm(SerialId());
}

} // namespace brindle
