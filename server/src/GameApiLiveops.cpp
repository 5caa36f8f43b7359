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

constexpr std::size_t kMaxInteractions = 64;
const char* const kInteractions[] = {"read", "vote", "claim"};

} // namespace

Reply GameApi::Bundles(Call& call) {
    Statement player = call.db.Query("SELECT created_ms FROM players WHERE id = ?", call.playerId);
    if (!player.Step()) throw HttpError(404, "no such player");
    const std::int64_t since = (call.nowMs - player.Int(0)) / 1000;
    Json list = Json::array();
    for (const auto& window : m_config.bundles) {
        Statement bought = call.db.Query("SELECT COUNT(*) FROM purchases WHERE player_id = ? AND activity_id = ?", call.playerId, window.id);
        bought.Step();
        Json bundle;
        bundle["id"] = window.id;
        bundle["enabled"] = window.fromSeconds <= since && since < window.toSeconds;
        bundle["remainingTimeInSeconds"] = window.toSeconds - since;
        bundle["purchased"] = bought.Int(0) > 0;
        list.push_back(std::move(bundle));
    }
    return {list};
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
    const Json messagesShown = scripted.is_array() ? Json::parse(scripted.dump()) : m_config.messages;
    for (const Json& configured : messagesShown) {
        Json message = configured;
        const std::string id = configured.value("id", std::string());
        for (const auto& [interaction, member] : {std::pair{"read", "read"}, std::pair{"vote", "voted"}, std::pair{"claim", "claimed"}}) {
            Statement done = call.db.Query("SELECT COUNT(*) FROM message_interactions WHERE player_id = ? AND message_id = ? AND interaction = ?",
                                           call.playerId, id, std::string(interaction));
            done.Step();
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
    if (interactions->size() > kMaxInteractions) throw HttpError(400, "too many \"interactions\"");
    for (const auto& entry : *interactions) {
        // A card of the game's own, such as the welcome card, has no message id: nothing to keep.
        if (entry.is_object() && (!entry.contains("messageId") || entry["messageId"].is_null() || entry["messageId"] == "")) continue;
        if (!entry.is_object() || !entry["messageId"].is_string() || !entry.contains("interaction") ||
            !entry["interaction"].is_string())
            throw HttpError(400, "each interaction has a \"messageId\" and an \"interaction\"");
        const std::string id = entry["messageId"].get<std::string>();
        const std::string interaction = entry["interaction"].get<std::string>();
        if (id.empty() || id.size() > 128) throw HttpError(400, "\"messageId\" is 1 to 128 bytes");
        bool known = false;
        for (const char* k : kInteractions) known = known || interaction == k;
        if (!known) throw HttpError(400, "\"interaction\" is read, vote or claim");
        call.db.Run("INSERT OR IGNORE INTO message_interactions (player_id, message_id, interaction) VALUES (?, ?, ?)", call.playerId, id,
                    interaction);
    }
    return {Json(true)};
}

} // namespace brindle::server
