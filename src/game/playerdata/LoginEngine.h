// Signs the player in with a social account and out again. One platform manager at a time runs
// the platform's sheet; its token goes to "/login", whose answer (the player's record and the
// account's saves) replaces the local saves. When the device changed player, every save write and
// upload is frozen until the restart the status dialog asks for, so nothing of the old progress
// still in memory can land over the account's. Sign-out is local; the device token stays.
#pragma once

#include "game/core/SceneSingleton.h"
#include "game/playerdata/LoginManagers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class LoginEngine : public SceneSingleton<LoginEngine> {
public:
    static constexpr std::string_view kNodeName = "LoginEngine";
    static constexpr std::string_view TAG = "LoginEngine";

    enum class LoginEngineType : int { None = -1, Apple = 0, FaceBook = 1 };

    static constexpr std::string_view kLoginPath = "/login";
    static constexpr std::string_view kLogoutPath = "/user/logout";

    LoginEngineType LoginType = LoginEngineType::None;
    int SourceType = 0;

    void Login(LoginEngineType type, int sourceType);
    void Logout(LoginEngineType type, int sourceType, std::function<void()> success = {}, std::function<void()> fail = {},
                bool force = false);
    void ServerLogout(std::function<void()> success, std::function<void()> fail, bool force);
    // Local sign-out: the saved login type cleared, the analytics account dropped, event 500, a toast.
    static void LogoutAction();
    void HandleBridgeData(const std::string& data);

    static void OnAuthFail();
    static void OnAuthCancel() {}
    static std::string GetTypeString(LoginEngineType type);

    // Applies a "/login" answer (its payload as JSON) signed in with `platform`.
    static void ApplyLoginAnswer(const std::string& dataJson, const std::string& platform, LoginEngineType type);

    BaseLoginManager* CurrentLoginManager() const { return m_current; }
    // A sign-in token waiting for the save uploads in flight to end before it goes to the server.
    bool IsSendingLogin() const { return m_waitingLogin.has_value() || m_loginInFlight; }

    void Update() override;

private:
    BaseLoginManager* ChooseManager(LoginEngineType type);
    void ServerLogin(const BaseLoginResultModel& result);
    void SendLogin(LoginRequest request);

    BaseLoginManager* m_current = nullptr;
    std::unique_ptr<AppleLoginManager> m_apple;
    std::optional<LoginRequest> m_waitingLogin;
    bool m_loginInFlight = false;
};

} // namespace brindle
