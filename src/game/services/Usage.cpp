/*
 * Passes named events and their properties straight to the analytics sink. The record overloads
 * differ only in how the properties are given, while the advert methods go through Funnel, which
 * adds the shared advert properties. Nothing is kept between calls, so they can come in any order.
 */
#include "game/services/Usage.h"

#include "game/services/LumoLog.h"

#include "device/analytics/AnalyticsSink.h"

namespace brindle {

namespace {
// `params` is taken by value because the advert properties are added to it; the caller's own map
// stays unchanged.
void Funnel(std::string_view name, AnalyticsParams params, std::string_view adUnit, std::string_view adType,
            const std::string_view* placement) {
    params.Set("ad_unit", std::string(adUnit));
    params.Set("ad_type", std::string(adType));
    // A null placement leaves the property out altogether, not empty. Loaded and load-failed
    // events pass null, as their callers give no placement.
    if (placement) params.Set("placement", std::string(*placement));
    AnalyticsSink::Instance().Usage(name, params);
}
} // namespace

void Usage::record(std::string_view name) { AnalyticsSink::Instance().Usage(name, {}); }
void Usage::record(std::string_view name, const AnalyticsParams& params) { AnalyticsSink::Instance().Usage(name, params); }
void Usage::record(std::string_view name, std::string_view text) {
    AnalyticsParams params;
    // A bare text still has to travel as a property, so it is sent under the fixed key "record".
    params.Set("record", std::string(text));
    AnalyticsSink::Instance().Usage(name, params);
}

void Usage::recordADShouldShow(std::string_view adUnit, std::string_view adType, std::string_view placement, AnalyticsParams params) {
    Funnel("lm_ad_should_show", std::move(params), adUnit, adType, &placement);
}
void Usage::recordADShown(std::string_view adUnit, std::string_view adType, std::string_view placement, AnalyticsParams params) {
    Funnel("lm_ad_show", std::move(params), adUnit, adType, &placement);
}
void Usage::recordADLoaded(std::string_view adUnit, std::string_view adType, AnalyticsParams params) {
    Funnel("lm_ad_loaded", std::move(params), adUnit, adType, nullptr);
}
void Usage::recordADLoadFail(std::string_view adUnit, std::string_view adType, AnalyticsParams params) {
    Funnel("lm_ad_loadFailed", std::move(params), adUnit, adType, nullptr);
}
void Usage::recordADClick(std::string_view adUnit, std::string_view adType, std::string_view placement, AnalyticsParams params) {
    Funnel("lm_ad_click", std::move(params), adUnit, adType, &placement);
}

void Usage::activateToken() { LumoLog::Log("Usage", "============ activateToken"); }

} // namespace brindle
