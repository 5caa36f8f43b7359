// The usage-analytics recorder: the game's events with their properties, and the advert funnel
// (should show, shown, loaded, load failed, clicked) that the advert manager reports. It keeps no
// state; every call goes straight to the usage service.
#pragma once

#include "device/analytics/AnalyticsValue.h"

#include <string>
#include <string_view>

namespace brindle {

class Usage {
public:
    void record(std::string_view name);
    void record(std::string_view name, const AnalyticsParams& params);
    void record(std::string_view name, std::string_view text);

    void recordADShouldShow(std::string_view adUnit, std::string_view adType, std::string_view placement,
                            AnalyticsParams params = {});
    void recordADShown(std::string_view adUnit, std::string_view adType, std::string_view placement, AnalyticsParams params = {});
    void recordADLoaded(std::string_view adUnit, std::string_view adType, AnalyticsParams params = {});
    void recordADLoadFail(std::string_view adUnit, std::string_view adType, AnalyticsParams params = {});
    void recordADClick(std::string_view adUnit, std::string_view adType, std::string_view placement, AnalyticsParams params = {});
    // The service keeps these to itself.
    void recordADClose() {}
    void recordAdRequest() {}
    void sspSend() {}
    void sendSSPRequest() {}
    void sendSSPFill() {}
    void sendSSPEd() {}
    void sendSSPClick() {}

    // The stand-in writes every line at once, so there is no queue to flush.
    void send() {}
    std::string getToken() const { return {}; }
    void saveToken(std::string_view) {}
    void activateToken();
};

} // namespace brindle
