/*
 * Sends one named event to three services: usage, then attribution under a token looked up by the
 * event's name, then mobile analytics. The catalogue's methods build the parameters and end up
 * here in Record or RecordRevenue.
 */
#include "game/services/GLog.h"

#include "game/services/AttributionManager.h"
#include "game/services/LumoSDK.h"
#include "game/services/Usage.h"

#include "game/tables/StaticDataManager.h"

#include "device/analytics/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/io/Hash.h"
#include "engine/random/Random.h"

#include <exception>
#include <random>

namespace brindle {

namespace {
std::string Token(std::string_view name) { return StaticDataManager::Instance().GetAttributionEventToken(name); }
} // namespace

void GLog::Record(std::string_view name, AnalyticsParams params) { Record(name, std::move(params), {}); }

void GLog::Record(std::string_view name, AnalyticsParams params, const AnalyticsParams& extra) {
    LumoSDK::Usage().record(name, params);
    AttributionManager::Instance().TrackEvent(Token(name), params);
    // Runs after the first two sends, so they do not see the extras. On a shared key the event's
    // own value stays.
    for (const auto& [key, value] : extra)
        if (!params.Contains(key)) params.Set(key, value);
    SendMobileAnalyticsEvent(name, params);
}

void GLog::RecordRevenue(std::string_view name, AnalyticsParams params, std::string_view currency, float amount) {
    LumoSDK::Usage().record(name, params);
    AttributionManager::Instance().TrackRevenueEvent(Token(name), params, currency, amount);
    SendMobileAnalyticsEvent(name, params);
}

void GLog::SendMobileAnalyticsEvent(std::string_view name, const AnalyticsParams& params) {
    // The service's failures are its own: the caller never sees them.
    try {
        AnalyticsSink::Instance().Mobile(name, params);
    } catch (const std::exception& e) {
        // Logged as information, not as an error, so EngineErrorReporter does not turn a failed
        // send into yet another event.
        Log::Info("==> {}", e.what());
    }
}

void GLog::Send() { LumoSDK::Usage().send(); }

const std::string& GLog::SessionId() {
    static const std::string id = [] {
        std::random_device entropy;
        // Two draws fill the upper and lower halves of the 64-bit seed. The static makes this run
        // once, so later calls give the same id.
        RandomStream random((uint64_t(entropy()) << 32) ^ entropy());
        return NewUuid(random);
    }();
    return id;
}

} // namespace brindle
