// The purchase ledger with the spending tier it gives, purchase counts, VIP members, and
// the player's advert count.
#include "GameApi.h"

#include "Call.h"
#include "Database.h"
#include "HttpError.h"
#include "ServerConfig.h"

#include <cstdint>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// Every id asked for costs a query of its own, so this also bounds the work of one call.
constexpr std::size_t kMaxAskedItems = 32;

} // namespace

// Books the purchase, then works out the tier again from the caller's whole ledger. Repeating a
// report therefore adds nothing to the totals.
Reply GameApi::Buy(Call& call) {
    const std::int64_t itemId = call.Int("itemId");
    // The upper bound keeps the later cast to int, made for the price lookup, from changing the
    // id.
    if (itemId <= 0 || itemId > INT32_MAX) throw HttpError(400, "\"itemId\" is not a product row");
    const std::string transactionId = call.Text("transactionId");
    if (transactionId.empty()) throw HttpError(400, "\"transactionId\" is required");
    const std::string lang = call.Text("lang", 64);
    const std::int64_t activityId = call.Int("activityId");

    // A transaction is booked once, whoever reports it again.
    call.db.Run("INSERT OR IGNORE INTO purchases (transaction_id, player_id, device_id, item_id, activity_id, lang, "
                "price_cents, created_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                transactionId, call.playerId, call.deviceId, itemId, activityId, lang,
                m_config.PriceOf(static_cast<int>(itemId)), call.nowMs);

    // SUM over no rows is NULL, hence the COALESCE. That happens when the transaction was already
    // booked for another player and the caller has no purchases.
    Statement totals = call.db.Query("SELECT COUNT(*), COALESCE(SUM(price_cents), 0) FROM purchases WHERE player_id = ?", call.playerId);
    totals.Step();
    // The sum in cents goes first and the number of purchases second, the reverse of the SELECT's
    // order.
    const int level = m_config.TierFor(totals.Int(1), totals.Int(0));
    // The first test keeps level 0 from being core even if coreFromLevel is set to 0.
    const bool core = level > 0 && level >= m_config.coreFromLevel;
    const bool legend = false;
    call.db.Run("UPDATE players SET iap_level = ?, is_core = ?, is_legend = ? WHERE id = ?", level, core, legend, call.playerId);

    Json data;
    data["iapLevel"] = level;
    data["isCorePlayer"] = core;
    data["isLegendPlayer"] = legend;
    return {data};
}

// Answers one row per id in the order asked. An id never bought gets 0, and an id asked twice is
// listed twice.
Reply GameApi::Purchases(Call& call) {
    const std::string asked = call.Query("itemIds");
    Json list = Json::array();
    std::size_t start = 0;
    while (start <= asked.size()) {
        // For "12,7" the first piece ends at 2 and the next starts at 3. No comma is found after
        // that, so min gives the length 4, and start becomes 5 and ends the loop.
        const std::size_t comma = std::min(asked.find(',', start), asked.size());
        const auto itemId = ParseInteger(asked.substr(start, comma - start));
        if (!itemId) throw HttpError(400, "\"itemIds\" are integers joined by commas");
        // Tested before the row is added, so 32 ids pass and a 33rd refuses the whole call.
        if (list.size() == kMaxAskedItems) throw HttpError(400, "too many \"itemIds\"");
        Statement count = call.db.Query("SELECT COUNT(*) FROM purchases WHERE player_id = ? AND item_id = ?", call.playerId, *itemId);
        count.Step();
        list.push_back(Json{{"itemId", *itemId}, {"purchasedNum", count.Int(0)}});
        start = comma + 1;
    }
    return {list};
}

// The VIP ids travel as one JSON array in a single bound value, which json_each unfolds, so the
// SQL stays the same however many there are.
Reply GameApi::VipCount(Call& call) {
    // Members are players who bought any VIP product, each counted once.
    Statement count = call.db.Query(
        "SELECT COUNT(DISTINCT player_id) FROM purchases WHERE item_id IN (SELECT value FROM json_each(?))",
        Json(m_config.vipItemIds).dump());
    count.Step();
    return {count.Int(0)};
}

Reply GameApi::AdsCount(Call& call) {
    const std::int64_t count = call.QueryInt("count");
    if (count < 0) throw HttpError(400, "\"count\" is not a count");
    call.Body();
    // Counts only grow: a late upload of an older total changes nothing.
    call.db.Run("UPDATE players SET ads_count = MAX(ads_count, ?) WHERE id = ?", count, call.playerId);
    // The answer is the stored count, not the one sent: with 12 stored, sending 9 answers 12.
    Statement stored = call.db.Query("SELECT ads_count FROM players WHERE id = ?", call.playerId);
    stored.Step();
    return {Json{{"count", stored.Int(0)}}};
}

} // namespace brindle::server
