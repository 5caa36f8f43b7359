#include "game/core/boot/SystemRestartDialog.h"

#include "game/core/boot/BootForms.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SystemRestartDialog, "SystemRestartDialog", [](FieldList<SystemRestartDialog>&) {});

void SystemRestartDialog::OnInit(const UserData& userData) {
    UIFormLogic::OnInit(userData);
    if (Node* node = GetNode().FindDeep("ConfirmBtn"))
        if (auto* button = node->GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick_ConfirmBtn(); });
}

void SystemRestartDialog::OnClick_ConfirmBtn() { AppQuit::Quit(); }

} // namespace brindle
