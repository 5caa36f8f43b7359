/*
 * Turns player progress and advert counts into value events that carry an amount in USD.
 * UpdateUACEvent fetches the rule sets and ApplyDefinitions keeps at most one per version; while a
 * version has no set, its check returns at once. Each check reads its figures afresh from the
 * player proxies and the advert counters, compares them with the conditions, sends the event to
 * the analytics, attribution and usage services, and then writes what it sent into the saves.
 * Those records stop a later check from sending the same thing again.
 */
#include "game/services/UACManager.h"

#include "game/match3/controller/MatchProxy.h"

#include "game/services/AttributionManager.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/services/Usage.h"
#include "game/services/Utility.h"

#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/UserProxy.h"

#include "game/tables/StaticDataManager.h"

#include "engine/core/Log.h"

#include "game/playerdata/SaveJson.h"

#include <algorithm>

namespace brindle {

namespace {

// Whole numbers are read checked (see SaveJson): a fraction or an out-of-range number falls back
// like a member of the wrong kind.
using Json = SaveJson::Json;

// The activity and match saves belong to their own features; until those read their members,
// the few this Part owns or reads are kept in the saves' texts under the names those features use.
Json SaveObject(ActivityProxy* proxy) {
    // A missing proxy, text that does not parse and text that is not an object all end as an empty
    // object, so callers can look members up without checking, and get their fallbacks.
    if (!proxy) return Json::object();
    Json j = Json::parse(proxy->Text(), nullptr, false);
    return j.is_object() ? j : Json::object();
}
template <class T> T Member(const Json& j, const char* name, T fallback) {
    if (auto it = j.find(name); it != j.end() && !it->is_null()) {
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
        }
    }
    return fallback;
}
void StoreActivity(const char* name, Json value) {
    ActivityProxy* activity = ProxyManager::activity();
    if (!activity) return;
    // The whole text is read again just before one member changes, so the other members, including
    // those stored a moment ago, are written back as they were.
    Json j = SaveObject(activity);
    j[name] = std::move(value);
    activity->SetText(j.dump());
}

int TotalLogin() { return Member(SaveObject(ProxyManager::activity()), "TotalLogin", 0); }
float TotalRevenue() { return Member(SaveObject(ProxyManager::activity()), "TotalRevenue", 0.f); }
float LastTotalRevenue() { return Member(SaveObject(ProxyManager::activity()), "LastTotalRevenue", 0.f); }
int CurrentLevel() {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().CurrentLevel : 0;
}
int PartId() {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->Model().LegendData ? user->Model().LegendData->PartID : 0;
}
int TotalCostGems() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().totalCostGems : 0;
}
int LastTotalCostGems() {
    const CommonProxy* common = ProxyManager::common();
    return common ? common->Model().lastTotalCostGems : 0;
}
int Record(const char* name) { return Member(SaveObject(ProxyManager::activity()), name, 0); }

AnalyticsParams ValueParams(float amount) {
    AnalyticsParams p;
    p.Set("value", amount);
    p.Set("currency", std::string("USD"));
    return p;
}

} // namespace

UACManager& UACManager::Instance() {
    static UACManager manager;
    return manager;
}

void UACManager::UpdateUACEvent(std::function<void()> complete) {
    // The old sets go before the request starts, so a check that runs while it is pending, or
    // after it has failed, sends nothing.
    m_uac25.reset();
    m_uac30.reset();
    // Either callback may have to run `complete`, so both share one copy. It may be empty, which
    // is why each tests it before the call.
    auto done = std::make_shared<std::function<void()>>(std::move(complete));
    RequestManager::Get(
        std::string(kDefinitionsUrl),
        [done](const std::string& data) {
            Instance().ApplyDefinitions(data);
            if (*done) (*done)();
        },
        [done](const RequestError& error) {
            Log::Warning("value-event definitions not fetched: {} ({})", error.message, error.statusCode);
            if (*done) (*done)();
        },
        1);
}

void UACManager::ApplyDefinitions(std::string_view dataJson) {
    const Json list = Json::parse(dataJson, nullptr, false);
    if (!list.is_array()) {
        Log::Warning("value-event definitions are not a list");
        return;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;   // a missing entry
        UACData data;
        data.id = Member<std::string>(entry, "id", "");
        data.version = Member<std::string>(entry, "version", "");
        data.name = Member<std::string>(entry, "name", "");
        data.value = Member(entry, "value", 0);
        if (auto events = entry.find("events"); events != entry.end() && events->is_array())
            for (const Json& e : *events)
                if (e.is_object())
                    data.events.push_back({Member(e, "m", 0), Member(e, "n", 0), Member<std::string>(e, "name", "")});
        // An entry without usable conditions is dropped before its version is looked at, so it
        // cannot replace a good set. If it were kept as the "2.5" set, zero of zero conditions
        // would count as all holding and the event would go out at once.
        if (data.events.empty()) continue;
        if (data.version == "2.5") m_uac25 = std::move(data);
        else if (data.version == "3.0") m_uac30 = std::move(data);
    }
}

bool UACManager::StepDue(int value, int n, int m) {
    // Widened first, so the subtraction cannot overflow an int. The m == 0 case has to return
    // before the remainder, which would otherwise divide by zero. With n 10 and m 5, value 15
    // gives d = 5 and is due, while 12 gives d = 2 and is not.
    const long long d = static_cast<long long>(value) - n;
    if (m == -1) return true;
    if (m == 0) return d == 0;
    return d % m == 0;
}

void UACManager::CheckUAC25Event() {
    if (!m_uac25) return;
    const UACData& set = *m_uac25;
    const Json sent = SaveObject(ProxyManager::activity()).value("UACRecordEvents", Json::array());
    // The guard goes by the set's id, so a fetched set with a new id can be sent even though an
    // earlier one already was.
    if (sent.is_array() && std::find(sent.begin(), sent.end(), Json(set.id)) != sent.end()) return;
    // Counts the conditions that hold now. A condition with a name not listed below adds nothing,
    // so a set that contains one never reaches the full count and is never sent.
    size_t holding = 0;
    for (const UACEvent& e : set.events) {
        if (e.name == "Retention") holding += TotalLogin() >= e.n;
        else if (e.name == "Stage") holding += CurrentLevel() >= e.n;
        else if (e.name == "Episode") holding += PartId() >= e.n;
        else if (e.name == "RewardedAds") holding += Utility::GetTotalAdCount() >= e.n;
    }
    if (holding != set.events.size()) return;
    // A fixed value of 250 cents becomes 2.50; with a value of 0 or less the player's whole
    // recorded advert revenue is used.
    const float amount = set.value >= 1 ? static_cast<float>(set.value) / 100.f : TotalRevenue();
    AttributionManager::Instance().TrackRevenueEvent(StaticDataManager::Instance().GetAttributionEventToken(kValueEvent), {},
                                                     "USD", amount);
    LumoSDK::Usage().record(kValueEvent, ValueParams(amount));
    GLog::SendMobileAnalyticsEvent(kValueEvent, ValueParams(amount));
    Json record = sent.is_array() ? sent : Json::array();
    record.push_back(set.id);
    StoreActivity("UACRecordEvents", std::move(record));
}

void UACManager::CheckUAC30Event() {
    if (!m_uac30) return;
    const UACData set = *m_uac30;   // a check may run inside the saves it writes
    for (const UACEvent& e : set.events) {
        const char* record = nullptr;
        int quantity = 0;
        bool due = false;
        if (e.name == "Stage" || e.name == "Episode" || e.name == "RewardedAds") {
            record = e.name == "Stage" ? "UACRecordStage" : e.name == "Episode" ? "UACRecordEpisode" : "UACRecordRewardedAds";
            quantity = e.name == "Stage" ? CurrentLevel() : e.name == "Episode" ? PartId() : Utility::GetTotalAdCount();
            // The recorded quantity is the one that last fired. Checks run after every counted
            // advert, so without this comparison a player who stays on a due level would fire the
            // same step each time.
            due = Record(record) != quantity && StepDue(quantity, e.n, e.m);
        } else if (e.name == "Gems") {
            record = "UACRecordGems";
            quantity = TotalCostGems();
            // Gems are measured from the spending at the last firing. With n 100, m 200 and a
            // baseline of 200, a total of 500 leaves exactly 200 and fires; the baseline then
            // becomes 500, and the next firing needs a total of 800.
            due = Record(record) != quantity && static_cast<long long>(quantity) - e.n - LastTotalCostGems() >= e.m;
        } else {
            continue;
        }
        if (!due) continue;
        const float revenue = TotalRevenue();
        // Without a fixed value, only the revenue gained since the last firing counts: a total of
        // 3.50 after a stored 2.00 gives 1.50.
        const float amount = set.value >= 1 ? static_cast<float>(set.value) / 100.f : revenue - LastTotalRevenue();
        LogAdRevenueValueEvent(amount);
        // The baseline moves on every firing, also when the amount was a fixed value, so revenue
        // from before this point is not counted into a later difference.
        StoreActivity("LastTotalRevenue", revenue);
        if (e.name == "Gems")
            if (CommonProxy* common = ProxyManager::common()) common->SetLastGemsCost(quantity);
        StoreActivity(record, quantity);
    }
}

void UACManager::LogAdRevenueValueEvent(float amount) {
    // One amount goes out four times: to mobile analytics under its own event name, to attribution
    // both as advert revenue and as a token event, and to usage analytics under the combined name.
    GLog::SendMobileAnalyticsEvent(kAdsRevenueEvent, ValueParams(amount));
    AttributionManager::Instance().TrackAdRevenue(amount);
    AttributionManager::Instance().TrackRevenueEvent(StaticDataManager::Instance().GetAttributionEventToken(kCombinedAdsEvent),
                                                     {}, "USD", amount);
    LumoSDK::Usage().record(kCombinedAdsEvent, ValueParams(amount));
}

} // namespace brindle
