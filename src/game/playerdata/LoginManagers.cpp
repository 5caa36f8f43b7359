#include "game/playerdata/LoginManagers.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/LoginEngine.h"
#include "game/playerdata/PrefsUtils.h"

#include "device/signin/SignInService.h"

#include "engine/core/Log.h"

namespace brindle {

FacebookLoginManager& FacebookLoginManager::Instance() {
    static FacebookLoginManager manager;
    return manager;
}

void FacebookLoginManager::SignIn(ResultAction action) {
    ResultAction_ = std::move(action);
    SignInService::Instance().SignIn(std::string(kPlatform), BaseURL::URL(), [](const SignInResult& result) {
        FacebookLoginManager& self = Instance();
        switch (result.outcome) {
        case SignInResult::Outcome::Success: {
            // The account and what it granted; the token itself never reaches the log.
            Log::Info("[{}] Login - user {} granted public_profile, email", LoginEngine::TAG, result.userIdentifier);
            BaseLoginResultModel model;
            model.login_type = std::string(kPlatform);
            model.account_token = result.token;
            if (auto action = std::move(self.ResultAction_)) action(model);
            break;
        }
        case SignInResult::Outcome::Failed:
            Log::Info("[{}] Login - User login fail : {}", LoginEngine::TAG, result.error);
            self.ResultAction_ = nullptr;
            LoginEngine::OnAuthFail();
            break;
        case SignInResult::Outcome::Cancelled:
            Log::Info("[{}] Login - User cancelled login", LoginEngine::TAG);
            self.ResultAction_ = nullptr;
            LoginEngine::OnAuthCancel();
            break;
        }
    });
}

void FacebookLoginManager::HandleBrigeData(const std::string& data) {
    BaseLoginResultModel model;
    model.login_type = std::string(kPlatform);
    model.account_token = data;
    if (auto action = std::move(ResultAction_)) action(model);
}

void FacebookLoginManager::SignOut() { SignInService::Instance().SignOut(kPlatform); }

void AppleLoginManager::Start() { m_hasClient = SignInService::Instance().Supports(kPlatform); }

void AppleLoginManager::SignIn(ResultAction action) {
    if (!m_hasClient) return;
    SignInService::Instance().SignIn(std::string(kPlatform), BaseURL::URL(), [action = std::move(action)](const SignInResult& result) {
        if (result.outcome == SignInResult::Outcome::Cancelled) return;
        if (result.outcome == SignInResult::Outcome::Failed) {
            Log::Warning("[{}] Sign in with Apple failed 1 {}", LoginEngine::TAG, result.error);
            // The player tapped a sign-in button and should hear that it did not work, as with
            // Facebook.
            LoginEngine::OnAuthFail();
            return;
        }
        PrefsUtils::SetString(std::string(AppleUserIdKey), result.userIdentifier);
        BaseLoginResultModel model;
        model.login_type = std::string(kPlatform);
        model.account_token = result.token;
        model.user_identifier = result.userIdentifier;
        model.authorization_code = result.authorizationCode;
        model.name = result.name;
        model.email = result.email;
        if (action) action(model);
    });
}

void AppleLoginManager::OnRevoked(const std::string& message) {
    Log::Info("[{}] Received revoked callback {}", LoginEngine::TAG, message);
    PrefsUtils::DeleteKey(std::string(AppleUserIdKey));
}

} // namespace brindle
