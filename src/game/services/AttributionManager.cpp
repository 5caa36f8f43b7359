/*
 * Holds one process-wide manager that remembers the session user id and hands events and revenue
 * to AnalyticsSink. Init and the Track methods take the same mutex, so calls from different
 * threads are handled one at a time.
 */
#include "game/services/AttributionManager.h"

#include "game/services/LumoLog.h"
#include "game/services/LumoSettings.h"

#include "device/analytics/AnalyticsSink.h"

namespace brindle {

namespace {
constexpr std::string_view TAG = "Attribution";
}

AttributionManager& AttributionManager::Instance() {
    static AttributionManager manager;
    return manager;
}

void AttributionManager::Init(const LumoSettings& settings, const std::string& analyticsUserId) {
    std::lock_guard lock(m_lock);
    // Production environment; the service logs verbosely only at the SDK's debug level. Its
    // callbacks (attribution, events, sessions, deep links) only write developer lines.
    const bool verbose = LumoLog::Level() == LumoLogLevel::Debug;
    m_sessionUserId = analyticsUserId;
    m_started = true;
    // Says only whether an app token is set, which keeps the token itself out of the log.
    LumoLog::Log(TAG, std::string("attribution ") + std::string(kVersion) + ", user " + analyticsUserId +
                          (settings.attributionAppToken.empty() ? ", no app token" : ", app token set") +
                          (verbose ? ", verbose" : ", warnings"));
}

void AttributionManager::TrackEvent(std::string_view token, const AnalyticsParams& params) {
    std::lock_guard lock(m_lock);
    // The lock is held through the sink call and std::mutex is not recursive, so the sink must not
    // call back into a method that locks.
    AnalyticsSink::Instance().Attribution(token, params);
}

void AttributionManager::TrackRevenueEvent(std::string_view token, const AnalyticsParams& params, std::string_view currency,
                                           float amount) {
    std::lock_guard lock(m_lock);
    AnalyticsSink::Instance().AttributionRevenue(token, params, currency, static_cast<double>(amount));
}

void AttributionManager::TrackAdRevenue(float revenue) {
    std::lock_guard lock(m_lock);
    // There is no currency argument, so the caller must pass an amount already in dollars.
    AnalyticsSink::Instance().AttributionAdRevenue(kAdRevenueSource, static_cast<double>(revenue), "USD");
}

} // namespace brindle
