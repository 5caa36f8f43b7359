/*
 * Keeps advert counts in the preferences and sets off what follows from them. Raising a counter
 * stores the new values and then calls UploadAdData, which reports the total and runs the
 * value-event checks; those read the counts back through the getters here. The daily counts per
 * advert id are separate and trigger no upload. The remaining helpers convert times, property maps
 * and screen sizes without keeping state.
 */
#include "game/services/Utility.h"

#include "engine/render/Screen.h"

#include "game/services/GLog.h"
#include "game/services/LumoLog.h"
#include "game/services/UACManager.h"

#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/RequestManager.h"

#include "engine/time/Clock.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brindle {

int Utility::Read(std::string_view key) { return PrefsUtils::IsExist(key) ? PrefsUtils::GetInt(key, 0) : 0; }

int Utility::GetTotalAdCount() { return Read(kTotalAdNum); }
int Utility::GetRewardAdCount() { return Read(kRewardedAdNum); }
int Utility::GetIntersAdCount() { return Read(kIntersAdNum); }

void Utility::AddRewardAdCount() {
    // Both counters must be stored before the upload, because the value-event checks inside it
    // read the total from the preferences and not from an argument.
    PrefsUtils::SetInt(kRewardedAdNum, GetRewardAdCount() + 1);
    PrefsUtils::SetInt(kTotalAdNum, GetTotalAdCount() + 1);
    UploadAdData(GetTotalAdCount());
}

void Utility::AddIntersAdCount() {
    PrefsUtils::SetInt(kIntersAdNum, GetIntersAdCount() + 1);
    PrefsUtils::SetInt(kTotalAdNum, GetTotalAdCount() + 1);
    UploadAdData(GetTotalAdCount());
}

void Utility::SetAdCountDebug(int count) {
    // Only the total changes here, so it need not equal the sum of the rewarded and interstitial
    // counts.
    PrefsUtils::SetInt(kTotalAdNum, count);
    UploadAdData(count);
}

void Utility::UploadAdData(int count) {
    GLog::gm_ua_ads(count);
    // A failed upload is not retried: the next one carries the newer total.
    RequestManager::Post(fmt::format("/user/ads/count?count={}", count), "{}",
                         [](const std::string&) { PlayerDataLinks::NotifyEvent(kAfterShowAdEvent); },
                         [](const RequestError&) {}, 0);
    UACManager::Instance().CheckUAC25Event();
    UACManager::Instance().CheckUAC30Event();
}

std::string Utility::TodayKey(std::string_view adId) {
    const LocalDateTime now = Clock::Instance().LocalNow();
    // The local date is part of the key, so a new day starts from 0 without a reset. For id "x" on
    // 7 March 2024 the key is "3_7_2024_x".
    return fmt::format("{}_{}_{}_{}", now.month, now.day, now.year, adId);
}

void Utility::SetAdShowCount(std::string_view adId) {
    const std::string key = TodayKey(adId);
    LumoLog::Log("Utility", "advert shown count " + key);
    PrefsUtils::SetInt(key, Read(key) + 1);
}

int Utility::GetAdShownCount(std::string_view adId) { return Read(TodayKey(adId)); }

int64_t Utility::getUnixTimestamp() { return Clock::Instance().UtcSeconds(); }
int64_t Utility::getMillsTimestamp() { return Clock::Instance().UtcMilliseconds(); }

std::string Utility::Dictionary2Json(const AnalyticsParams& map) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Visiting the variant stores each value under its own type, so numbers stay numbers in the
    // JSON; ToDictionary turns them into text instead.
    for (const auto& [key, value] : map)
        std::visit([&](const auto& v) { object[key] = v; }, value);
    return object.dump();
}

OrderedMap<std::string, std::string> Utility::ToDictionary(const AnalyticsParams& map) {
    OrderedMap<std::string, std::string> texts;
    for (const auto& [key, value] : map) texts.Set(key, AnalyticsText::Of(value));
    return texts;
}

std::string Utility::DeviceTypeOf(float diagonalPixels, float dotsPerInch) {
    constexpr float kPadInches = 7.f;
    // The density is tested first, so a zero never divides. A 1200 by 1920 screen has a diagonal
    // of about 2264 pixels; at 320 dots per inch that is 7.08 inches, a pad.
    return dotsPerInch > 0.f && diagonalPixels / dotsPerInch >= kPadInches ? "AndroidPad" : "AndroidPhone";
}

std::string Utility::iOSDeviceType() { return DeviceTypeOf(glm::length(Screen::Size()), Screen::Density()); }

} // namespace brindle
