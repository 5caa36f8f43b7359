/*
 * Keeps the data handed over at opening and returns the player's choice through one of its two
 * callbacks.
 */
#include "game/playerdata/forms/LoginUserDataDialog.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LoginUserDataDialog, "LoginUserDataDialog", [](FieldList<LoginUserDataDialog>&) {});

LoginUserDataDialog::LoginUserDataDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("LocalBtn", [this](Node*) {
        // Copied before Close, so the action can still run if closing ends this dialog and its
        // m_data.
        auto action = m_data.OnLocalSelected;
        Close();
        if (action) action();
    });
    HandleClick("ServerBtn", [this](Node*) {
        auto action = m_data.OnServerSelected;
        Close();
        if (action) action();
    });
}

void LoginUserDataDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without parameters both actions are empty, and the buttons just close.
    m_data = m_Params ? m_Params->GetAnyParams<Data>("Data") : Data{};
}

} // namespace brindle
