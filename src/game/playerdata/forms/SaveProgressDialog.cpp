/*
 * Turns the stored login type into two flags and two button texts at each opening; the click
 * handlers, set up once in the constructor, read the flags at the moment of the click. A platform
 * already in use answers with a toast and leaves the dialog open, any other starts a login and
 * closes it.
 */
#include "game/playerdata/forms/SaveProgressDialog.h"

#include "game/playerdata/AccountTexts.h"
#include "game/playerdata/LoginEngine.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/ui/UIManager.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SaveProgressDialog, "SaveProgressDialog", [](FieldList<SaveProgressDialog>&) {});

namespace {
constexpr int kSource = 3;
}

SaveProgressDialog::SaveProgressDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("Facebook", [this](Node*) {
        if (hasLoginWithFB) {
            UIManager::Toast(AccountTexts::Get(AccountTexts::SignedInAlready));
            return;
        }
        LoginEngine::Instance().Login(LoginEngine::LoginEngineType::FaceBook, kSource);
        // Closes right after the login was started, without waiting here for its outcome.
        Close();
        GLog::click_login("FACEBOOK");
    });
    HandleClick("Apple", [this](Node*) {
        if (hasLoginWithApple) {
            UIManager::Toast(AccountTexts::Get(AccountTexts::SignedInAlready));
            return;
        }
        LoginEngine::Instance().Login(LoginEngine::LoginEngineType::Apple, kSource);
        Close();
        GLog::click_login("APPLE");
    });
}

void SaveProgressDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Cleared at each opening, because a flag left from an earlier one would turn away a sign-in
    // after the account has changed.
    hasLoginWithFB = false;
    hasLoginWithApple = false;
    // The Android build offers Facebook only.
    if (Node* facebook = GetRef("Facebook")) facebook->SetActive(true);
    if (Node* apple = GetRef("Apple")) apple->SetActive(false);
    std::string facebookText = AccountTexts::Get(AccountTexts::SignInFacebook);
    std::string appleText = AccountTexts::Get(AccountTexts::SignInApple);
    const UserProxy* user = ProxyManager::userProxy();
    // Without a user proxy or a stored login type this is empty and matches neither branch below,
    // so both texts offer a sign-in.
    const std::string loginType = user && user->Model().loginType ? *user->Model().loginType : std::string();
    if (loginType == "FACEBOOK") {
        facebookText = AccountTexts::Get(AccountTexts::SignedInAlready);
        hasLoginWithFB = true;
    } else if (loginType == "APPLE") {
        appleText = AccountTexts::Get(AccountTexts::SignedInAlready);
        hasLoginWithApple = true;
    }
    if (auto* label = GetRef<Label>("FacebookTxt")) label->SetText(facebookText);
    if (auto* label = GetRef<Label>("AppleTxt")) label->SetText(appleText);
    GLog::popup_show("feature_show", "save_progress");
}

} // namespace brindle
