/*
 * Fills the dialog from three opening parameters: LoginType picks the provider, IsFail the outcome
 * and Restart the closing buttons. Provider and outcome together select a row of texts from a
 * table, after which the restart text may replace the description. Nodes missing from the template
 * are skipped.
 */
#include "game/playerdata/forms/LoginStatusDialog.h"

#include "game/core/boot/AppQuit.h"
#include "game/playerdata/AccountTexts.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LoginStatusDialog, "LoginStatusDialog", [](FieldList<LoginStatusDialog>& f) {
    f.Add("facebookLogoSprite", &LoginStatusDialog::facebookLogoSprite)
        .Add("appleLogoSprite", &LoginStatusDialog::appleLogoSprite);
});

namespace {

struct StatusRow {
    bool facebook;
    bool fail;
    AccountTexts::Text title;
    AccountTexts::Text desc;
};

// Holds one row for each pair of provider and outcome, so the loop in OnOpen matches exactly one.
// LoginType 1 with IsFail set gives the Fail title and the FailedFacebook description.
constexpr StatusRow kRows[] = {
    {false, false, AccountTexts::Successful, AccountTexts::SignedInApple},
    {false, true, AccountTexts::Fail, AccountTexts::FailedApple},
    {true, false, AccountTexts::Successful, AccountTexts::SignedInFacebook},
    {true, true, AccountTexts::Fail, AccountTexts::FailedFacebook},
};

} // namespace

LoginStatusDialog::LoginStatusDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("ConfirmBtn", [this](Node*) { Close(); });
    HandleClick("ConfirmRestart", [](Node*) { AppQuit::Quit(); });
}

void LoginStatusDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without parameters the type is -1 and both flags are false, which shows a successful Apple
    // sign-in that can be closed.
    const int type = m_Params ? m_Params->GetIntParams("LoginType") : -1;
    const bool fail = m_Params && m_Params->GetBoolParams("IsFail");
    const bool restart = m_Params && m_Params->GetBoolParams("Restart");
    // Apple for 0 and -1, Facebook for 1; any other type leaves the template as it is.
    if (type >= -1 && type <= 1) {
        const bool facebook = type == 1;
        for (const StatusRow& row : kRows) {
            if (row.facebook != facebook || row.fail != fail) continue;
            if (auto* label = GetRef<Label>("Title")) label->SetText(AccountTexts::Get(row.title));
            if (auto* label = GetRef<Label>("Desc")) label->SetText(AccountTexts::Get(row.desc));
        }
        if (auto* logo = GetRef<Image>("Logo"))
            logo->SetSprite(Sprites::Find(facebook ? facebookLogoSprite : appleLogoSprite));
    }
    if (Node* image = GetRef("Fail")) image->SetActive(fail);
    if (Node* image = GetRef("Success")) image->SetActive(!fail);
    // Must follow the table lookup, which would otherwise overwrite this text.
    if (restart)
        if (auto* label = GetRef<Label>("Desc")) label->SetText(AccountTexts::Get(AccountTexts::SignedInRestart));
    // Both states are set explicitly, so buttons hidden by an earlier opening come back.
    if (Node* button = GetRef("CloseBtn")) button->SetActive(!restart);
    if (Node* button = GetRef("ConfirmBtn")) button->SetActive(!restart);
    if (Node* button = GetRef("ConfirmRestart")) button->SetActive(restart);
}

} // namespace brindle
