// The face of the SDK layer: the game starts it in three steps (analytics at the splash, device
// activation at the launch page, the outside services when preload ends), keeps the analytics
// account in step with sign-in, and reaches the layer's recorders and registries through it.
#pragma once

#include "game/services/AnalyticsPropHandler.h"

#include "game/playerdata/RequestManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class ABTest;
class LumoAdManager;
class LumoSettings;
class RateManager;
class Node;
class Usage;
enum class LumoLogLevel;

class LumoSDK {
public:
    static constexpr std::string_view TAG = "LumoSDK";
    static constexpr std::string_view kVersion = "0.0.9";
    static constexpr std::string_view kChannel = "GooglePlay";

    using OnActivation = std::function<void(bool actived, const std::optional<ReqActive>& activeData, int64_t statusCode)>;
    using OnMessage = std::function<void(const std::string& title, const std::string& body)>;

    static void PreInitAnalytics(AnalyticsPropAction propAction);
    static void InitAnalytics(AnalyticsPropAction propAction);
    static void PreInitSDK(bool enableLog, LumoLogLevel logLevel, std::string lang, std::string country, std::string nickname,
                           std::string email, std::string baseUrl, OnActivation onActived);
    static void Activation(std::string baseUrl, std::string lang, std::string country, std::string nickname, std::string email,
                           OnActivation onComplete);
    static void InitSDK(OnMessage onMsgReceived);
    static void UpdateUserInfo(std::string lang, std::string country, std::string nickname, std::string email,
                               OnActivation onComplete);

    static void Login(const std::string& account);
    static void Logout();
    static std::string GetDeviceId();
    static std::string GetDistinctId();
    static void AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action);
    static void AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action);

    static void OnGameStarted(const std::string& level, bool isRetry, const AnalyticsParams& eventProperties = {});
    static void OnGameFinished(float score, float rewardedScore, const std::string& level);
    static void OnGameFinished(bool levelComplete, float score, float rewardedScore, const std::string& level,
                               const AnalyticsParams& eventProperties);
    static void TrackCustomEvent(const std::string& eventName, const AnalyticsParams& eventProperties, int type,
                                 std::vector<int> providers);

    static ::brindle::Usage& Usage();
    static ::brindle::ABTest& ABTest();
    // The advert manager (made on first use).
    static LumoAdManager& Ads();
    // The store rating layer (made on first use).
    static RateManager& Rate();
    // The layer's settings: the root object's, or read once when there is no root object.
    static LumoSettings& Settings();

    static void InitRoot(Node* root) { s_root = root; }
    static Node* GetRoot() { return s_root; }
    // The root object's canvas; none without a root object.
    static Node* GetSystemCanvas();

    static void ShowToastText(const std::string& text, float seconds = 3.f);

private:
    static inline Node* s_root = nullptr;
};

} // namespace brindle
