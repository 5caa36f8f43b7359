// User-acquisition value events: two rule sets fetched from the game server at launch, a one-off
// "2.5" set sent once per player when all its conditions hold, and a repeating "3.0" set whose
// conditions each fire every time their next step is reached. The records of what was sent live
// in the activity save (and the gem baseline in the common save), so they survive restarts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct UACEvent {
    int m = 0;
    int n = 0;
    std::string name;
};

struct UACData {
    std::string id, version, name;
    std::vector<UACEvent> events;
    int value = 0;   // US cents; 0 or less: the measured advert revenue instead
};

class UACManager {
public:
    static constexpr std::string_view kValueEvent = "app_key_value_event";
    static constexpr std::string_view kAdsRevenueEvent = "Total_Ads_Revenue_001";
    static constexpr std::string_view kCombinedAdsEvent = "combine_multiple_ads_event";
    static constexpr std::string_view kDefinitionsUrl = "/analytics/event/definitions";

    static UACManager& Instance();

    // Fetches the rule sets (one retry); `complete` runs once the request has ended either way.
    void UpdateUACEvent(std::function<void()> complete);
    // Picks the rule sets out of the definitions list (a later entry of a version wins).
    void ApplyDefinitions(std::string_view dataJson);
    void CheckUAC25Event();
    void CheckUAC30Event();
    void LogAdRevenueValueEvent(float amount);

    const std::optional<UACData>& uac25Data() const { return m_uac25; }
    const std::optional<UACData>& uac30Data() const { return m_uac30; }
    void ResetForTests() { m_uac25.reset(), m_uac30.reset(); }

    // Whether a "3.0" step rule is due: d = value - n is a whole multiple of m (m 0: d is 0;
    // m -1: always).
    static bool StepDue(int value, int n, int m);

private:
    UACManager() = default;
    std::optional<UACData> m_uac25, m_uac30;
};

} // namespace brindle
