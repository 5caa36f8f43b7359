#include "game/playerdata/LoginEngine.h"

#include "game/core/boot/LaunchPage.h"
#include "game/playerdata/AccountTexts.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/tables/Constant.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/object/Fields.h"

#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LoginEngine, "LoginEngine", [](FieldList<LoginEngine>&) {});

namespace {

constexpr float kNoTimeLimit = std::numeric_limits<float>::max();

void OpenStatus(LoginEngine::LoginEngineType type, bool fail, bool restart) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("LoginType", static_cast<int>(type)).AddValue("IsFail", fail);
    if (restart) bag->AddValue("Restart", true);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::LoginStatusDialog, GuiParams::AsUserData(bag));
}

} // namespace

BaseLoginManager* LoginEngine::ChooseManager(LoginEngineType type) {
    switch (type) {
    case LoginEngineType::FaceBook:
        m_current = &FacebookLoginManager::Instance();
        break;
    case LoginEngineType::Apple:
        m_apple = std::make_unique<AppleLoginManager>();
        m_current = m_apple.get();
        break;
    default:
        return nullptr;
    }
    m_current->Start();
    return m_current;
}

void LoginEngine::Login(LoginEngineType type, int sourceType) {
    LoginType = type;
    SourceType = sourceType;
    BaseLoginManager* manager = ChooseManager(type);
    if (!manager) return;
    manager->SignIn([](const BaseLoginResultModel& result) { LoginEngine::Instance().ServerLogin(result); });
}

void LoginEngine::ServerLogin(const BaseLoginResultModel& result) {
    UIManager::ShowLoading(false, kNoTimeLimit);
    // Uploads of the progress held so far must reach the player they were made for: none leaves
    // from now on, and the sign-in goes once those already sent have ended.
    RequestManager::HoldSaveUploads(true);
    m_waitingLogin = LoginRequest::From(result);
    Update();
}

void LoginEngine::Update() {
    if (m_current) m_current->Update();
    if (m_waitingLogin && RequestManager::SaveUploadsInFlight() == 0) {
        LoginRequest request = std::move(*m_waitingLogin);
        m_waitingLogin.reset();
        SendLogin(std::move(request));
    }
}

void LoginEngine::SendLogin(LoginRequest request) {
    m_loginInFlight = true;
    const LoginEngineType type = LoginType;
    const std::string platform = request.platform;
    RequestManager::Post(
        std::string(kLoginPath), request.ToJson(),
        [platform, type](const std::string& data) {
            LoginEngine::Instance().m_loginInFlight = false;
            UIManager::CloseLoading();
            ApplyLoginAnswer(data, platform, type);
        },
        [type](const RequestError&) {
            LoginEngine::Instance().m_loginInFlight = false;
            RequestManager::HoldSaveUploads(false);
            UIManager::CloseLoading();
            OpenStatus(type, true, false);
            GLog::click_login_result(GetTypeString(type), "fail");
        },
        0);
}

void LoginEngine::ApplyLoginAnswer(const std::string& dataJson, const std::string& platform, LoginEngineType type) {
    LoginUserInfo answer;
    if (!answer.FromJson(dataJson)) {
        // Nothing of an answer that cannot be read is written; the sign-in failed.
        Log::Warning("[{}] Login : the answer is no sign-in record ({} bytes)", TAG, dataJson.size());
        RequestManager::HoldSaveUploads(false);
        OpenStatus(type, true, false);
        GLog::click_login_result(GetTypeString(type), "fail");
        return;
    }
    Log::Info("[{}] Login : {}", TAG, answer.Summary());
    LaunchPage::UpdateLocalUserInfo(answer.user);

    if (answer.dataChanged) {
        // The device now belongs to the account's player: what this run still holds in memory is
        // another player's progress and must never be written or sent again.
        RequestManager::DropWaitingSaveUploads();
        BaseProxy::FreezeWrites();
    }
    ProxyManager::WriteAccountSaves(answer.clientCustomData, answer.dataChanged);
    ProxyManager::Instance().Reset();
    if (UserProxy* user = ProxyManager::userProxy()) user->SaveLoginInfo(platform);
    RequestManager::HoldSaveUploads(false);
    KeyValueStore::Instance().Flush();

    if (!answer.user.id.empty()) LumoSDK::Login(answer.user.id);
    OpenStatus(type, false, answer.dataChanged);
    PlayerDataLinks::NotifyEvent(Constant::Event::UserLoginStatusChanged);
    GLog::click_login_result(platform, "success");
}

void LoginEngine::OnAuthFail() {
    const LoginEngineType type = Instance().LoginType;
    OpenStatus(type, true, false);
    GLog::click_login_result(GetTypeString(type), "fail");
}

void LoginEngine::Logout(LoginEngineType type, int sourceType, std::function<void()>, std::function<void()>, bool) {
    SourceType = sourceType;
    try {
        if (m_current) {
            m_current->SignOut();
            Log::Info("[{}] Login - SignOut 0", TAG);
        } else if (BaseLoginManager* manager = ChooseManager(type)) {
            manager->SignOut();
            Log::Info("[{}] Login - SignOut 1", TAG);
        }
    } catch (const std::exception& e) {
        Log::Info("[{}] Login - SignOut err : {}", TAG, e.what());
    }
    LogoutAction();
}

void LoginEngine::LogoutAction() {
    if (UserProxy* user = ProxyManager::userProxy()) user->ClearLoginData();
    LumoSDK::Logout();
    PlayerDataLinks::NotifyEvent(Constant::Event::UserLoginStatusChanged);
    UIManager::Toast(AccountTexts::Get(AccountTexts::LogoutSuccess));
}

void LoginEngine::ServerLogout(std::function<void()> success, std::function<void()> fail, bool force) {
    UserProxy* user = ProxyManager::userProxy();
    if (!(user && user->IsLoginUser()) && !force) {
        if (fail) fail();
        return;
    }
    LogoutRequest request{user && user->Model().loginType ? *user->Model().loginType : std::string()};
    RequestManager::Post(
        std::string(kLogoutPath), request.ToJson(),
        [success](const std::string&) {
            LogoutAction();
            if (success) success();
        },
        [fail](const RequestError&) {
            UIManager::Toast(AccountTexts::Get(AccountTexts::LogoutFail));
            if (fail) fail();
        },
        0);
}

void LoginEngine::HandleBridgeData(const std::string& data) {
    if (m_current) m_current->HandleBrigeData(data);
}

std::string LoginEngine::GetTypeString(LoginEngineType type) {
    return type == LoginEngineType::Apple ? "APPLE" : type == LoginEngineType::FaceBook ? "FACEBOOK" : "";
}

} // namespace brindle
