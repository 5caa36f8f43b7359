#include "game/core/boot/SystemErrorDialog2.h"

#include "game/core/boot/BootForms.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SystemErrorDialog2, "SystemErrorDialog2", [](FieldList<SystemErrorDialog2>&) {});

void SystemErrorDialog2::OnInit(const UserData& userData) {
    UIFormLogic::OnInit(userData);
    if (Node* node = GetNode().FindDeep("ConfirmBtn"))
        if (auto* button = node->GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick_ConfirmBtn(); });
}

void SystemErrorDialog2::OnClick_ConfirmBtn() { AppQuit::Quit(); }

} // namespace brindle
