/*
 * Writes analytics events as lines of JSON into local files, one file per service, and keeps a
 * bounded list of recent entries in memory. Each event method builds an Entry, appends its line,
 * then hands the entry to Keep. Usage lines also carry a device id and a distinct id, which are
 * read from a small file on first need, or made and saved there.
 */
#include "device/analytics/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <random>

namespace brindle {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFolder = "analytics";
constexpr std::string_view kIdsFile = "analytics/ids.json";

// One overload per held type keeps the JSON type: true stays true and does not become 1. A float
// is widened to double, so 0.1f is written as 0.10000000149011612.
Json Typed(const AnalyticsValue& value) {
    struct Visitor {
        Json operator()(int v) const { return v; }
        Json operator()(int64_t v) const { return v; }
        Json operator()(float v) const { return v; }
        Json operator()(double v) const { return v; }
        Json operator()(bool v) const { return v; }
        Json operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

Json ToObject(const AnalyticsParams& params) {
    // Made as an object from the start, so empty parameters give {} and not null. The ordered type
    // writes keys in the order they are added.
    Json object = Json::object();
    for (const auto& [key, value] : params) object[key] = Typed(value);
    return object;
}

std::string FreshId() {
    std::random_device entropy;
    RandomStream random((uint64_t(entropy()) << 32) ^ entropy());
    return NewUuid(random);
}

int64_t NowMs() { return Clock::Instance().UtcMilliseconds(); }

} // namespace

AnalyticsSink& AnalyticsSink::Instance() {
    static AnalyticsSink sink;
    return sink;
}

void AnalyticsSink::StartUsage(std::string appId, std::string serverAddress, bool debugMode) {
    m_usageStarted = true;
    // The stand-in sends nothing, so the address is only named; an app id is not a secret.
    Log::Info("usage analytics started (app '{}', {} mode, local files only{})", appId, debugMode ? "debug" : "normal",
              serverAddress.empty() ? "" : ", server address ignored");
}

void AnalyticsSink::Usage(std::string_view name, const AnalyticsParams& params) {
    Entry entry{Service::Usage, std::string(name), params, {}, std::nullopt, {}};
    // Common properties are asked for at each event, so they hold the values of that moment; with
    // no source set they stay empty.
    if (m_commonSource) m_commonSource(entry.common);
    Json line = {{"time", NowMs()}, {"event", entry.name}, {"device_id", DeviceId()}, {"distinct_id", DistinctId()}};
    if (!m_accountId.empty()) line["account_id"] = m_accountId;
    line["properties"] = ToObject(entry.params);
    line["common"] = ToObject(entry.common);
    Append("usage.jsonl", line.dump());
    Keep(std::move(entry));
}

void AnalyticsSink::UsageOnce(std::string_view name, const AnalyticsParams& params) {
    // The ids must be loaded first: the check needs the names stored by earlier runs, and StoreIds
    // rewrites the whole file from memory. The name is stored before the event, so it counts as
    // sent even if its line cannot be written.
    LoadIds();
    if (std::find(m_onceSent.begin(), m_onceSent.end(), name) != m_onceSent.end()) return;
    m_onceSent.emplace_back(name);
    StoreIds();
    Usage(name, params);
}

// These lines have user_set where events have event, and they go to the file only, not to Keep.
void AnalyticsSink::UsageUserProperties(const AnalyticsParams& params) {
    Json line = {{"time", NowMs()}, {"user_set", ToObject(params)}, {"device_id", DeviceId()}, {"distinct_id", DistinctId()}};
    if (!m_accountId.empty()) line["account_id"] = m_accountId;
    Append("usage.jsonl", line.dump());
}

std::string AnalyticsSink::DeviceId() {
    LoadIds();
    return m_deviceId;
}

std::string AnalyticsSink::DistinctId() {
    LoadIds();
    return m_distinctId;
}

void AnalyticsSink::Attribution(std::string_view token, const AnalyticsParams& params) {
    Entry entry{Service::Attribution, std::string(token), {}, {}, std::nullopt, {}};
    for (const auto& [key, value] : params) entry.params.Set(key, AnalyticsText::Of(value));
    Json line = {{"time", NowMs()}, {"token", entry.name}, {"callback_params", ToObject(entry.params)}};
    Append("attribution.jsonl", line.dump());
    Keep(std::move(entry));
}

void AnalyticsSink::AttributionRevenue(std::string_view token, const AnalyticsParams& params, std::string_view currency,
                                       double amount) {
    Entry entry{Service::Attribution, std::string(token), {}, {}, amount, std::string(currency)};
    for (const auto& [key, value] : params) entry.params.Set(key, AnalyticsText::Of(value));
    Json line = {{"time", NowMs()}, {"token", entry.name}, {"callback_params", ToObject(entry.params)},
                 {"revenue", amount}, {"currency", entry.currency}};
    Append("attribution.jsonl", line.dump());
    Keep(std::move(entry));
}

void AnalyticsSink::AttributionAdRevenue(std::string_view source, double amount, std::string_view currency) {
    // The entry has a fixed name and holds the source in its parameters, while the file line
    // carries the source under ad_revenue and has no token.
    Entry entry{Service::Attribution, "ad_revenue", {}, {}, amount, std::string(currency)};
    entry.params.Set("source", std::string(source));
    Json line = {{"time", NowMs()}, {"ad_revenue", std::string(source)}, {"revenue", amount}, {"currency", entry.currency},
                 {"network", ""}, {"unit", ""}, {"placement", ""}};
    Append("attribution.jsonl", line.dump());
    Keep(std::move(entry));
}

void AnalyticsSink::Mobile(std::string_view name, const AnalyticsParams& params) {
    Entry entry{Service::Mobile, std::string(name), {}, {}, std::nullopt, {}};
    for (const auto& [key, value] : params) {
        // Numbers stay numbers, but all pass through AsDouble; the other values pass through
        // AnalyticsText::Of.
        if (AnalyticsText::IsNumber(value)) entry.params.Set(key, AnalyticsText::AsDouble(value));
        else entry.params.Set(key, AnalyticsText::Of(value));
    }
    Json line = {{"time", NowMs()}, {"event", entry.name}, {"params", ToObject(entry.params)}};
    Append("mobile.jsonl", line.dump());
    Keep(std::move(entry));
}

// Forgets what is in memory; the files stay. As m_idsLoaded is false again, the next need reads
// the stored ids and once names back from disk.
void AnalyticsSink::Clear() {
    m_recent.clear();
    m_idsLoaded = false;
    m_deviceId.clear();
    m_distinctId.clear();
    m_onceSent.clear();
    m_accountId.clear();
}

void AnalyticsSink::Keep(Entry entry) {
    // A full list drops its oldest quarter in one move, so the pushes in between shift nothing.
    // With a limit of 400, the next entry removes 100 and leaves 301.
    if (m_recent.size() >= kRecentLimit) m_recent.erase(m_recent.begin(), m_recent.begin() + kRecentLimit / 4);
    m_recent.push_back(std::move(entry));
}

void AnalyticsSink::Append(std::string_view file, const std::string& line) {
    const std::string folder = DataFolder::File(kFolder);
    if (!DataFolder::MakeFolder(folder)) return;
    std::ofstream out(folder + "/" + std::string(file), std::ios::app | std::ios::binary);
    // The stand-in must never disturb the game: a file that cannot be written loses the line.
    if (out) out << line << '\n';
}

void AnalyticsSink::LoadIds() {
    if (m_idsLoaded) return;
    m_idsLoaded = true;
    if (auto text = FileIo::Read(DataFolder::File(kIdsFile))) {
        // With exceptions off, broken text gives a discarded value, which is not an object, so it
        // is treated like a missing file.
        const Json ids = Json::parse(*text, nullptr, false);
        if (ids.is_object()) {
            m_deviceId = ids.value("device_id", "");
            m_distinctId = ids.value("distinct_id", "");
            if (auto once = ids.find("once"); once != ids.end() && once->is_array())
                for (const auto& name : *once)
                    if (name.is_string()) m_onceSent.push_back(name.get<std::string>());
        }
    }
    if (!m_deviceId.empty() && !m_distinctId.empty()) return;
    // Only a missing id is made: a file holding just device_id keeps it and gains a distinct_id,
    // and the result is saved at once.
    if (m_deviceId.empty()) m_deviceId = FreshId();
    if (m_distinctId.empty()) m_distinctId = FreshId();
    StoreIds();
}

void AnalyticsSink::StoreIds() {
    if (!DataFolder::MakeFolder(DataFolder::File(kFolder))) return;
    const Json ids = {{"device_id", m_deviceId}, {"distinct_id", m_distinctId}, {"once", m_onceSent}};
    FileIo::WriteAtomic(DataFolder::File(kIdsFile), ids.dump());
}

} // namespace brindle
