// The SDK layer's root object: a component on a root node that survives scene loads. It owns the
// settings, and when the game asks (InitSDK) it starts cloud messaging, the social sign-in
// service, the adverts and attribution. A second one destroys itself.
#pragma once

#include "game/services/LumoSDK.h"
#include "game/services/LumoSettings.h"

#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class LumoBehaviour final : public Component {
public:
    static inline LumoBehaviour* instance = nullptr;

    LumoSettings rSettings;
    LumoSDK::OnMessage onMsgReceived;
    bool isATTAuthorized = false;
    bool StartManually = true;
    bool EnableAd = true;

    void Init(LumoSDK::OnMessage onMessage);
    void InitAd();

    // Callbacks of the native layer.
    void OnRevPurchasing(const std::string& productID);
    void OnRevPurchasedProduct(const std::string& productID);
    void OnRevRestoredProduct(const std::string& productID);
    void OnRevATTStatus(const std::string& status);

    // Pushes from the cloud-messaging service.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from, const std::string& messageId, const std::string& title,
                           const std::string& body);

    static constexpr std::string_view kPushTokenEvent = "push_token";
    static constexpr std::string_view kPushMessageEvent = "push_message";

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

private:
    void OnFacebookReady(bool initialised);
    bool m_started = false;
};

} // namespace brindle
