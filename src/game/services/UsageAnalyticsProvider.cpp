/*
 * Connects the game's analytics events to the usage service. Initialize with consent starts the
 * service, installs a callback that fills the common properties, and subscribes to round starts,
 * round ends and custom events; from then on the handlers forward what AnalyticsManager announces
 * to the sink. Initialize without consent drops those subscriptions. Property actions can be added
 * only once Initialize has created their handlers.
 */
#include "game/services/UsageAnalyticsProvider.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/LumoLog.h"
#include "game/services/LumoSDK.h"
#include "game/services/LumoSettings.h"
#include "game/services/Utility.h"

#include "game/core/TestConfig.h"

#include "device/analytics/AnalyticsSink.h"

#include "engine/platform/Device.h"
#include "engine/time/Clock.h"

namespace brindle {

namespace {
constexpr std::string_view TAG = "UsageAnalytics";
}

UsageAnalyticsProvider::~UsageAnalyticsProvider() {
    // The sink holds a callback that captures this object, so it must be cleared before the object
    // goes. m_commonProps is set only where that callback is installed, so a provider that never
    // got that far leaves the sink's source alone.
    if (m_commonProps) AnalyticsSink::Instance().SetCommonPropertySource(nullptr);
}

void UsageAnalyticsProvider::Initialize(bool consent, AnalyticsPropAction propAction) {
    if (!consent) {
        // Refusal returns before the service is started. Clearing the list matters as well as
        // unsubscribing: a later call with consent subscribes only when the list is empty.
        for (int handle : m_subscriptions) AnalyticsManager::Unsubscribe(handle);
        m_subscriptions.clear();
        m_subscribed = false;
        return;
    }
    AnalyticsSink& sink = AnalyticsSink::Instance();
    const LumoSettings& settings = LumoSDK::Settings();
    // Debug mode needs both the general debug switch and the analytics one.
    const bool debugMode = TestConfig::enableDebug && TestConfig::EnableAnalyticsDebug();
    sink.StartUsage(settings.usageAppId, settings.usageServerUrl, debugMode);
    // The service's own automatic events: the install once per device, and this start.
    sink.UsageOnce("app_install", {});
    sink.Usage("app_start", {});
    // The stand-in's clock is the game's clock, so there is no time server to calibrate against.
    AnalyticsParams first;
    first.Set("device_activate_time", static_cast<int64_t>(Clock::Instance().UtcSeconds()));
    sink.UsageOnce("device_active", first);

    // Both handlers are built anew on each call with consent, so actions added earlier are gone
    // and have to be added again.
    m_commonProps.emplace();
    if (propAction) m_commonProps->AddPropHandler(kGameHandler, std::move(propAction));
    m_userPropHandler.emplace();
    sink.SetCommonPropertySource([this](AnalyticsParams& params) { FillCommonProperties(params); });
    LumoLog::Log(TAG, "usage analytics initialised");

    // A second call with consent must not subscribe again, or every round and custom event would
    // be sent twice.
    if (m_subscriptions.empty()) {
        m_subscriptions.push_back(AnalyticsManager::SubscribeGameStarted(
            [](const std::string& level, bool isRetry, const AnalyticsParams& properties) {
                AnalyticsParams p = properties;
                p.Set("game_level", level);
                p.Set("state", std::string(isRetry ? "retry" : "normal"));
                AnalyticsSink::Instance().Usage("game_start", p);
            }));
        m_subscriptions.push_back(AnalyticsManager::SubscribeGameFinished(
            [this](bool complete, float score, float rewarded, const std::string& level, const AnalyticsParams& properties) {
                AnalyticsParams p = properties;
                p.Set("game_level", level);
                p.Set("level_state", std::string(complete ? "Complete" : "Fail"));
                p.Set("score", score);
                p.Set("reward_get_score", rewarded);
                AnalyticsSink::Instance().Usage("game_end", p);
                // The end of a round also refreshes the user properties: the registered actions
                // fill the map first, then the package id and version are set.
                AnalyticsParams user;
                if (m_userPropHandler) m_userPropHandler->Handle(user);
                user.Set("app_name", Device::PackageId());
                user.Set("client_version", Device::Version());
                AnalyticsSink::Instance().UsageUserProperties(user);
            }));
        m_subscriptions.push_back(AnalyticsManager::SubscribeCustomEvent(
            [](const std::string& name, const AnalyticsParams& properties, int, const std::vector<int>& providers) {
                // Custom events name the providers they are meant for. Without this provider's id
                // the event is ignored, and the return at the first match sends it once even if
                // the id is listed twice.
                for (int id : providers)
                    if (id == kId) return AnalyticsSink::Instance().Usage(name, properties);
            }));
    }
}

void UsageAnalyticsProvider::FillCommonProperties(AnalyticsParams& params) const {
    if (m_commonProps) m_commonProps->Handle(params);
    params.Set("app_name", Device::PackageId());
    params.Set("client_version", Device::Version());
    // The counters are read at the moment of filling, so each event carries the current totals,
    // not those from the start of the session.
    params.Set("total_ad_num_rewarded", Utility::GetRewardAdCount());
    params.Set("total_ad_num_inters", Utility::GetIntersAdCount());
    params.Set("total_ad_num", Utility::GetTotalAdCount());
}

std::string UsageAnalyticsProvider::GetDistinctId() { return AnalyticsSink::Instance().DistinctId(); }
std::string UsageAnalyticsProvider::GetDeviceId() { return AnalyticsSink::Instance().DeviceId(); }

void UsageAnalyticsProvider::Login(const std::string& account) {
    AnalyticsSink::Instance().SetAccountId(account);
    LumoLog::Log(TAG, "Login : " + account);
}

void UsageAnalyticsProvider::Logout() {
    AnalyticsSink::Instance().SetAccountId({});
    LumoLog::Log(TAG, "Logout");
}

void UsageAnalyticsProvider::AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action) {
    // Before Initialize has run with consent there is no handler, and the action is dropped
    // without notice.
    if (m_commonProps) m_commonProps->AddPropHandler(handlerName, std::move(action));
}

void UsageAnalyticsProvider::AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action) {
    if (m_userPropHandler) m_userPropHandler->AddPropHandler(handlerName, std::move(action));
}

} // namespace brindle
