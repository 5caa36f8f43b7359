// The desktop stand-in for the three analytics services (usage analytics, attribution, mobile
// analytics). Each event is appended, in its service's own form, as one JSON line to
// "analytics/usage.jsonl", "attribution.jsonl" or "mobile.jsonl" in the data folder, and kept in
// memory for the playtest driver; nothing leaves the machine. The usage service's device id and
// distinct id are kept in the data folder too, so a data reset makes a new device.
#pragma once

#include "device/analytics/AnalyticsValue.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class AnalyticsSink {
public:
    enum class Service { Usage, Attribution, Mobile };

    // One event as its service received it. Attribution values are texts; mobile values are
    // numbers (doubles) or texts.
    struct Entry {
        Service service = Service::Usage;
        std::string name;             // the event name, or the attribution token
        AnalyticsParams params;
        AnalyticsParams common;       // usage events: the common properties of that moment
        std::optional<double> revenue;
        std::string currency;
    };

    using PropertySource = std::function<void(AnalyticsParams&)>;

    static AnalyticsSink& Instance();

    // ---- Usage analytics ----
    void StartUsage(std::string appId, std::string serverAddress, bool debugMode);
    bool UsageStarted() const { return m_usageStarted; }
    // Computes the common properties of every usage event from now on.
    void SetCommonPropertySource(PropertySource source) { m_commonSource = std::move(source); }
    void Usage(std::string_view name, const AnalyticsParams& params);
    // Recorded once per device (the data folder remembers it).
    void UsageOnce(std::string_view name, const AnalyticsParams& params);
    // Sets properties of the player rather than of one event.
    void UsageUserProperties(const AnalyticsParams& params);
    void SetAccountId(std::string account) { m_accountId = std::move(account); }
    const std::string& AccountId() const { return m_accountId; }
    std::string DeviceId();
    std::string DistinctId();

    // ---- Attribution ----
    void Attribution(std::string_view token, const AnalyticsParams& params);
    void AttributionRevenue(std::string_view token, const AnalyticsParams& params, std::string_view currency, double amount);
    void AttributionAdRevenue(std::string_view source, double amount, std::string_view currency);

    // ---- Mobile analytics ----
    void Mobile(std::string_view name, const AnalyticsParams& params);

    // Events received this run, oldest first (the last few thousand).
    const std::vector<Entry>& Recent() const { return m_recent; }
    // Forgets the events of this run, the ids read and the account (tests, and a data reset).
    void Clear();

    static constexpr size_t kRecentLimit = 4000;

private:
    AnalyticsSink() = default;
    void Keep(Entry entry);
    void Append(std::string_view file, const std::string& line);
    void LoadIds();
    void StoreIds();

    bool m_usageStarted = false;
    PropertySource m_commonSource;
    std::string m_accountId;
    std::string m_deviceId, m_distinctId;
    std::vector<std::string> m_onceSent;
    bool m_idsLoaded = false;
    std::vector<Entry> m_recent;
};

} // namespace brindle
