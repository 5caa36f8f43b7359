// The platform sign-in managers the sign-in engine drives, one at a time: Facebook (one instance
// for the run) and Apple (a new one per use, inert where the device has no Apple sign-in). Each
// turns the platform's answer into a BaseLoginResultModel for the engine.
#pragma once

#include "game/playerdata/LoginRecords.h"

#include <functional>
#include <string>

namespace brindle {

class BaseLoginManager {
public:
    using ResultAction = std::function<void(const BaseLoginResultModel&)>;

    virtual ~BaseLoginManager() = default;
    virtual void Start() {}
    virtual void Update() {}
    virtual void SignIn(ResultAction action) {}
    // A message of the native bridge (an access token the platform handed over itself).
    virtual void HandleBrigeData(const std::string& data) {}
    virtual void SignOut() {}
};

class FacebookLoginManager final : public BaseLoginManager {
public:
    static constexpr std::string_view kPlatform = "FACEBOOK";
    static FacebookLoginManager& Instance();

    void SignIn(ResultAction action) override;
    void HandleBrigeData(const std::string& data) override;
    void SignOut() override;

    ResultAction ResultAction_;   // the pending sign-in's result action
};

class AppleLoginManager final : public BaseLoginManager {
public:
    static constexpr std::string_view kPlatform = "APPLE";
    static constexpr std::string_view AppleUserIdKey = "AppleUserId";

    void Start() override;
    void SignIn(ResultAction action) override;
    // The platform revoked the account: its id is forgotten.
    static void OnRevoked(const std::string& message);

    bool HasClient() const { return m_hasClient; }

private:
    bool m_hasClient = false;
};

} // namespace brindle
