/*
 * Wires the buttons once at construction, then lets the parameter bag decide at each opening which
 * of them are shown and what the texts say. The click handlers stay registered whatever the bag
 * asks for; only the visibility of the button nodes changes.
 */
#include "game/playerdata/forms/NetworkErrorDialog.h"

#include "game/core/CUtility.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NetworkErrorDialog, "NetworkErrorDialog", [](FieldList<NetworkErrorDialog>&) {});

NetworkErrorDialog::NetworkErrorDialog() {
    HandleClick("BtnClose", [this](Node*) { Close(); });
    HandleClick("BtnCancel", [this](Node*) { Close(); });
    HandleClick("BtnConfirm", [this](Node*) {
        // While the device is still offline the click does nothing, so the dialog stays up and the
        // button can be pressed again.
        if (CUtility::Net::NetReady()) Close();
    });
}

void NetworkErrorDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const GuiParams* bag = m_Params.get();
    // Opened without any bag (a developer's direct opening), the dialog shows as authored.
    if (!bag) return;
    auto flag = [&](const char* key) { return bag && bag->GetBoolParams(key); };
    auto text = [&](const char* key) { return bag ? bag->GetStringParams(key) : std::string(); };
    auto show = [&](const char* tag, bool shown) {
        if (Node* node = GetRef(tag)) node->SetActive(shown);
    };
    auto label = [&](const char* tag, std::string value) {
        if (auto* l = GetRef<Label>(tag)) l->SetText(std::move(value));
    };
    show("BtnClose", flag("hasBtnClose"));
    show("BtnCancel", flag("hasBtnCancel"));
    // The caption is written only when its button is shown; otherwise the label keeps the text it
    // had.
    if (flag("hasBtnCancel")) label("TextCancal", text("cancalText"));
    show("BtnConfirm", flag("hasBtnConfirm"));
    if (flag("hasBtnConfirm")) label("TextConfirm", text("confirmText"));
    label("Title", text("title"));
    label("Message", text("message"));
}

} // namespace brindle
