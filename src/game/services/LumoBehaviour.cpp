#include "game/services/LumoBehaviour.h"

#include "game/services/LumoAdManager.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/LumoLog.h"
#include "game/services/Usage.h"
#include "game/store/LumoIAPManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

namespace brindle {

namespace {
constexpr std::string_view TAG = "LumoBehaviour";
}

void LumoBehaviour::OnCreate() {
    if (GetNode().Parent() != nullptr) {
        Log::Error("Lumo prefab HAS to be at the ROOT level!");
        return;
    }
    // Without the outside settings file the example's empty values stand; only a file that is
    // there and unreadable stops the layer.
    if (!rSettings.Load()) {
        Log::Error("Can't read the LumoSettings file.");
        return;
    }
    if (instance && instance != this) {
        GetNode().Destroy();
        return;
    }
    instance = this;
    m_started = true;
    GetNode().DontDestroyOnLoad();
    LumoSDK::InitRoot(&GetNode());
    if (StartManually) return;
    LumoSDK::PreInitSDK(false, LumoLogLevel::Warning, "English", "", "", "", "", nullptr);
    Init(nullptr);
}

void LumoBehaviour::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    LumoSDK::InitRoot(nullptr);
}

void LumoBehaviour::OnPause(bool paused) {
    if (!paused) AnalyticsManager::OnApplicationResume();
}

void LumoBehaviour::Init(LumoSDK::OnMessage onMessage) {
    LumoLog::Log(TAG, "init SDK in behaviour..");
    onMsgReceived = std::move(onMessage);
    // Cloud messaging: the desktop has the service's dependencies but no pushes arrive; the two
    // notifications below are its subscriptions.
    LumoLog::Log(TAG, "cloud messaging ready");
    // Social sign-in service: the desktop stand-in is initialised at once; its hide callback (time
    // scale 0 while hidden) has nothing to hide here.
    OnFacebookReady(true);
    AttributionManager::Instance().Init(rSettings, LumoSDK::GetDistinctId());
}

void LumoBehaviour::OnFacebookReady(bool initialised) {
    if (initialised) {
        LumoLog::Log(TAG, "Initialize Facebook Success");
        LumoLog::Log(TAG, "app events fb_mobile_activate_app, lumosdk_start_event (8)");
    } else {
        LumoLog::LogE(TAG, "Failed to Initialize the Facebook SDK");
    }
    InitAd();
}

void LumoBehaviour::InitAd() {
    if (!EnableAd) return;
    LumoAdManager::Instance().Init();
}

void LumoBehaviour::OnRevPurchasing(const std::string& productID) { Log::Info("IAP - rev purchasing : {}", productID); }
void LumoBehaviour::OnRevPurchasedProduct(const std::string& productID) { Log::Info("IAP - rev : {}", productID); }
void LumoBehaviour::OnRevRestoredProduct(const std::string& productID) {
    Log::Info("IAP - rev restored : {}", productID);
    LumoIAPManager::Instance().OnRevRestoredProduct(productID);
}
void LumoBehaviour::OnRevATTStatus(const std::string& status) {
    isATTAuthorized = status == "YES";
    Log::Info("ATT - rev : {}, {}", status, isATTAuthorized);
}

void LumoBehaviour::OnTokenReceived(const std::string& token) {
    // The token goes to the usage service, which needs it to reach the device; never to the log.
    LumoLog::Log(TAG, "push token received");
    AnalyticsParams params;
    params.Set("token", token);
    LumoSDK::Usage().record(kPushTokenEvent, params);
}

void LumoBehaviour::OnMessageReceived(const std::string& from, const std::string& messageId, const std::string& title,
                                      const std::string& body) {
    LumoLog::Log(TAG, fmt::format("push message from {}: {}", from, messageId));
    if (onMsgReceived) onMsgReceived(title, body);
    AnalyticsParams params;
    params.Set("message_id", messageId);
    LumoSDK::Usage().record(kPushMessageEvent, params);
}

} // namespace brindle
