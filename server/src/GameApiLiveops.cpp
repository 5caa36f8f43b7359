// The live-ops answers: the bundles on offer now, from the configured windows after the player's
// first activation, each marked bought when the ledger holds a purchase for its activity; and the
// inbox with the player's standing and what the player did with each message.
#include "GameApi.h"

#include "Call.h"
#include "Database.h"
#include "HttpError.h"
#include "Switches.h"
#include "ServerConfig.h"

#include <cstdint>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// Works out which bundles, game passes and inbox messages a player sees, by laying the player's
// stored rows over scheduled lists. Bundles and Messages take their list from the switches when an
// array is set there, otherwise from the configuration. GamePassStatus and MessageInteraction
// write the rows that OngoingPass and Messages later read. Bundle windows count seconds since the
// player was created, while pass windows are compared with clock seconds.
constexpr std::size_t kMaxInteractions = 64;
// Messages has its own list of these words, each paired with the member it sets. A word added only
// here would be stored but never shown.
const char* const kInteractions[] = {"read", "vote", "claim"};

} // namespace

Reply GameApi::Bundles(Call& call) {
    Statement player = call.db.Query("SELECT created_ms FROM players WHERE id = ?", call.playerId);
    if (!player.Step()) throw HttpError(404, "no such player");
    // Whole seconds, rounded down: a player created 90500 ms ago is at 90.
    const std::int64_t since = (call.nowMs - player.Int(0)) / 1000;
    Json list = Json::array();
    std::vector<ServerConfig::BundleWindow> windows = m_config.bundles;
    // A scripted array replaces the configured windows entirely, so an empty one means no bundles.
    // Each entry must carry "id", "fromSeconds" and "toSeconds".
    if (const nlohmann::json scripted = m_switches.Get().bundles; scripted.is_array()) {
        windows.clear();
        for (const auto& bundle : scripted)
            windows.push_back({bundle["id"].get<int>(), bundle["fromSeconds"].get<std::int64_t>(), bundle["toSeconds"].get<std::int64_t>()});
    }
    for (const auto& window : windows) {
        // COUNT yields one row even when nothing matches, so there is no missing row to handle.
        Statement bought = call.db.Query("SELECT COUNT(*) FROM purchases WHERE player_id = ? AND activity_id = ?", call.playerId, window.id);
        bought.Step();
        Json bundle;
        bundle["id"] = window.id;
        // The end is exclusive. For a window from 0 to 3600, second 3599 is enabled with 1 second
        // remaining, and second 3600 is not enabled with 0 remaining. Closed windows stay in the
        // list, so "enabled" is what tells them apart.
        bundle["enabled"] = window.fromSeconds <= since && since < window.toSeconds;
        bundle["remainingTimeInSeconds"] = window.toSeconds - since;
        bundle["purchased"] = bought.Int(0) > 0;
        list.push_back(std::move(bundle));
    }
    return {list};
}

namespace {

// The first scheduled pass whose window holds the time and that the player has not finished; 0
// when none does.
int OngoingPass(Call& call, const ServerConfig& config, std::int64_t seconds) {
    // The configured order decides between overlapping windows. If 3 and 4 are both open, 3 is
    // named until the player finishes it, then 4. A pass merely STARTED still counts as ongoing.
    for (const auto& window : config.gamePass) {
        if (seconds < window.fromSeconds || seconds >= window.toSeconds) continue;
        Statement finished = call.db.Query("SELECT COUNT(*) FROM game_pass_status WHERE player_id = ? AND activity_id = ? AND status = 'FINISHED'",
                                           call.playerId, window.id);
        finished.Step();
        if (finished.Int(0) == 0) return window.id;
    }
    return 0;
}

Json PassAnswer(int id) {
    Json data;
    data["ongoingActivityID"] = id;
    return data;
}

} // namespace

Reply GameApi::GamePass(Call& call) {
    // A test client may name the time to answer for; else the server clock (with its switch).
    const std::int64_t seconds = call.Query("timeInSeconds").empty() ? call.nowMs / 1000 : call.QueryInt("timeInSeconds");
    return {PassAnswer(OngoingPass(call, m_config, seconds))};
}

Reply GameApi::GamePassStatus(Call& call) {
    const std::int64_t id = call.QueryInt("activityID");
    // The upper bound makes the later cast to int exact. Zero is refused because OngoingPass uses
    // it for "no pass".
    if (id <= 0 || id > INT32_MAX) throw HttpError(400, "\"activityID\" is not an activity row");
    const std::string status = call.Query("status");
    if (status != "STARTED" && status != "FINISHED") throw HttpError(400, "\"status\" is STARTED or FINISHED");
    // A finished pass stays finished.
    call.db.Run("INSERT INTO game_pass_status (player_id, activity_id, status, updated_ms) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (player_id, activity_id) DO UPDATE SET status = excluded.status, updated_ms = excluded.updated_ms "
                "WHERE game_pass_status.status <> 'FINISHED'",
                call.playerId, id, status, call.nowMs);
    // Must run after the write above: a pass just reported FINISHED is then skipped, and the
    // answer names the next open one or 0. STARTED simply echoes the id, without consulting the
    // schedule.
    const int named = status == "STARTED" ? static_cast<int>(id) : OngoingPass(call, m_config, call.nowMs / 1000);
    // The answer's data has the envelope's own shape, its data naming the pass.
    Json inner;
    inner["data"] = PassAnswer(named);
    inner["code"] = 0;
    inner["message"] = "";
    inner["time_unix"] = call.nowMs / 1000;
    return {inner};
}

Reply GameApi::Messages(Call& call) {
    Statement player = call.db.Query("SELECT iap_level, is_core, is_legend FROM players WHERE id = ?", call.playerId);
    if (!player.Step()) throw HttpError(404, "no such player");
    Json data;
    data["iapLevel"] = player.Int(0);
    data["isCorePlayer"] = player.Int(1) != 0;
    data["isLegendPlayer"] = player.Int(2) != 0;
    Json messages = Json::array();
    const nlohmann::json scripted = m_switches.Get().messages;
    // The dump and parse turn the switch's plain JSON into the ordered type used here. As with
    // bundles, an empty scripted array means an empty inbox.
    const Json messagesShown = scripted.is_array() ? Json::parse(scripted.dump()) : m_config.messages;
    for (const Json& configured : messagesShown) {
        Json message = configured;
        // A message without an id gets the empty string. MessageInteraction never stores that id,
        // so its three marks stay false.
        const std::string id = configured.value("id", std::string());
        for (const auto& [interaction, member] : {std::pair{"read", "read"}, std::pair{"vote", "voted"}, std::pair{"claim", "claimed"}}) {
            Statement done = call.db.Query("SELECT COUNT(*) FROM message_interactions WHERE player_id = ? AND message_id = ? AND interaction = ?",
                                           call.playerId, id, std::string(interaction));
            done.Step();
            // Overwrites a member of the same name in the configured message, so the player's own
            // rows decide.
            message[member] = done.Int(0) > 0;
        }
        messages.push_back(std::move(message));
    }
    data["messages"] = std::move(messages);
    return {data};
}

Reply GameApi::MessageInteraction(Call& call) {
    const nlohmann::json& body = call.Body();
    const auto interactions = body.find("interactions");
    if (interactions == body.end() || !interactions->is_array()) throw HttpError(400, "\"interactions\" is a list");
    // Limits the list before any row is written, as each entry can cost one insert.
    if (interactions->size() > kMaxInteractions) throw HttpError(400, "too many \"interactions\"");
    for (const auto& entry : *interactions) {
        // A card of the game's own, such as the welcome card, has no message id: nothing to keep.
        if (entry.is_object() && (!entry.contains("messageId") || entry["messageId"].is_null() || entry["messageId"] == "")) continue;
        // Order matters: the skip above has already dropped objects without "messageId", and the
        // first test stops at anything that is not an object, so the lookups that follow find
        // their members.
        if (!entry.is_object() || !entry["messageId"].is_string() || !entry.contains("interaction") ||
            !entry["interaction"].is_string())
            throw HttpError(400, "each interaction has a \"messageId\" and an \"interaction\"");
        const std::string id = entry["messageId"].get<std::string>();
        const std::string interaction = entry["interaction"].get<std::string>();
        if (id.empty() || id.size() > 128) throw HttpError(400, "\"messageId\" is 1 to 128 bytes");
        bool known = false;
        for (const char* k : kInteractions) known = known || interaction == k;
        if (!known) throw HttpError(400, "\"interaction\" is read, vote or claim");
        // An insert that would break a unique key is dropped quietly, so sending the same
        // interaction again is not an error.
        call.db.Run("INSERT OR IGNORE INTO message_interactions (player_id, message_id, interaction) VALUES (?, ?, ?)", call.playerId, id,
                    interaction);
    }
    return {Json(true)};
}

} // namespace brindle::server
