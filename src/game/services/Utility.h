// The advert counters kept in the local preferences (all adverts, rewarded, interstitial), their
// upload to the game server, today's count per advert id, and small time and map helpers of the
// SDK layer.
#pragma once

#include "device/analytics/AnalyticsValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brindle {

class Utility {
public:
    static constexpr std::string_view kTotalAdNum = "LM_TOTAL_AD_NUM";
    static constexpr std::string_view kRewardedAdNum = "LM_TOTAL_AD_NUM_REWARDED";
    static constexpr std::string_view kIntersAdNum = "LM_TOTAL_AD_NUM_INTERS";
    static constexpr int kAfterShowAdEvent = 423;

    // After an advert has earned revenue: raise its counter and the total, and upload the total.
    static void AddRewardAdCount();
    static void AddIntersAdCount();
    static int GetTotalAdCount();
    static int GetRewardAdCount();
    static int GetIntersAdCount();
    static void SetAdCountDebug(int count);
    // Records the advert milestone, posts the count (no retry; bus event 423 on success) and runs
    // both value-event checks without waiting for the answer.
    static void UploadAdData(int count);

    // Today's count of one advert id, under "<local short date with '_'>_<id>".
    static void SetAdShowCount(std::string_view adId);
    static int GetAdShownCount(std::string_view adId);

    static int64_t getUnixTimestamp();
    static int64_t getMillsTimestamp();
    static std::string GetChannelCode() { return "000000"; }
    // "AndroidPad" when the screen's diagonal is at least 7 inches, else "AndroidPhone"; a display
    // that reports no density is a phone. DeviceTypeOf answers for given figures.
    static std::string iOSDeviceType();
    static std::string DeviceTypeOf(float diagonalPixels, float dotsPerInch);
    static std::string Dictionary2Json(const AnalyticsParams& map);
    static OrderedMap<std::string, std::string> ToDictionary(const AnalyticsParams& map);

private:
    static int Read(std::string_view key);
    static std::string TodayKey(std::string_view adId);
};

} // namespace brindle
