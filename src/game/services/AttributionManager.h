// The attribution service behind one lock: started once with the settings' app token and the
// usage service's distinct id as a session parameter, then given events, revenue events and
// advert revenue. Every value reaches it as text.
#pragma once

#include "device/analytics/AnalyticsValue.h"

#include <mutex>
#include <string>
#include <string_view>

namespace brindle {

class LumoSettings;

class AttributionManager {
public:
    static constexpr std::string_view kVersion = "desktop-1";
    static constexpr std::string_view kUserIdParameter = "usage_distinct_id";
    static constexpr double kStartDelaySeconds = 5.5;
    // The advert mediation service, as the source of advert revenue.
    static constexpr std::string_view kAdRevenueSource = "ad_mediation";

    static AttributionManager& Instance();

    void Init(const LumoSettings& settings, const std::string& analyticsUserId);
    bool Started() const { return m_started; }
    const std::string& SessionUserId() const { return m_sessionUserId; }

    void TrackEvent(std::string_view token, const AnalyticsParams& params);
    void TrackRevenueEvent(std::string_view token, const AnalyticsParams& params, std::string_view currency, float amount);
    void TrackAdRevenue(float revenue);

private:
    AttributionManager() = default;
    std::mutex m_lock;
    bool m_started = false;
    std::string m_sessionUserId;
};

} // namespace brindle
