/*
 * Fills the dialog from the opener's parameter bag and turns a button press into the matching
 * callback followed by closing. The same keys, "LeftBtnCB" and "RightBtnCB", decide in OnOpen
 * whether a button shows and in Press what it runs.
 */
#include "game/ui/CommonActionDialog.h"

#include "engine/render/Sprites.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CommonActionDialog, "CommonActionDialog", [](FieldList<CommonActionDialog>&) {});

CommonActionDialog::CommonActionDialog() {
    HandleClick("LeftBtn", [this](Node*) { Press("LeftBtnCB"); });
    HandleClick("RightBtn", [this](Node*) { Press("RightBtnCB"); });
}

void CommonActionDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const GuiParams* bag = m_Params.get();
    auto text = [&](const char* tag, const char* key) {
        // Without a bag the label is cleared, so no template text stays visible.
        if (auto* label = GetRef<Label>(tag)) label->SetText(bag ? bag->GetStringParams(key) : "");
    };
    text("Desc", "Desc");
    text("Title", "Title");
    Node* left = GetRef("LeftBtn");
    Node* right = GetRef("RightBtn");
    // Both buttons start hidden on each opening, so one shown for an earlier opener does not
    // linger.
    if (left) left->SetActive(false);
    if (right) right->SetActive(false);
    if (!bag) return;
    if (bag->HasKey("leftBtnAltasName") && left) {
        if (auto* image = left->GetComponent<Image>())
            image->SetSprite(Sprites::Find(fmt::format("General/{}", bag->GetStringParams("leftBtnAltasName"))));
    }
    if (bag->HasKey("LeftBtnCB") && left) {
        left->SetActive(true);
        text("LeftText", "LeftText");
    }
    if (bag->HasKey("RightBtnCB") && right) {
        right->SetActive(true);
        text("RightText", "RightText");
    }
}

void CommonActionDialog::Press(const char* callbackKey) {
    // A missing bag or callback still closes the dialog. The callback runs first, while this
    // dialog is still open.
    if (m_Params)
        if (auto callback = m_Params->GetDelegage(callbackKey)) callback({});
    Close(true);
}

} // namespace brindle
