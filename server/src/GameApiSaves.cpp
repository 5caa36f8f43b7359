// The mirrored saves, the data reset, and per-device server events.
#include "GameApi.h"

#include "Call.h"
#include "Database.h"
#include "HttpError.h"

#include <algorithm>
#include <string>
#include <vector>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

bool IsSaveKey(const std::string& key) {
    const auto& keys = GameApi::SaveKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

constexpr const char* kResetPurchase = "purchase";
constexpr const char* kResetGamePass = "gamepass";

// The tables of game-pass records, each naming its player in `player_id`; the server keeps
// none yet, so a game-pass reset has nothing to delete.
const std::vector<const char*>& GamePassTables() {
    static const std::vector<const char*> tables;
    return tables;
}

} // namespace

Reply GameApi::SaveData(Call& call) {
    const std::string key = call.Text("key");
    if (!IsSaveKey(key)) throw HttpError(400, "\"key\" is not a save name");
    const std::string value = call.Text("value", kMaxSaveBytes);
    if (!nlohmann::json::accept(value) || !nlohmann::json::parse(value, nullptr, false).is_object())
        throw HttpError(400, "\"value\" is not a JSON object");

    // Kept in arrival order: the last text to arrive is the player's save.
    call.db.Run("INSERT INTO saves (player_id, key, value, updated_ms) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated_ms = excluded.updated_ms",
                call.playerId, key, value, call.nowMs);
    Json data;
    data["key"] = key;
    data["value"] = value;
    return {data};
}

Reply GameApi::LoadData(Call& call) {
    // "UserProxy,MergeProxy": answered in the order asked, each name once; names that are
    // no save, or that the player has not saved, are left out.
    const std::string asked = call.Query("keys");
    std::vector<std::string> keys;
    for (std::size_t start = 0; start <= asked.size();) {
        const std::size_t comma = std::min(asked.find(',', start), asked.size());
        std::string key = asked.substr(start, comma - start);
        if (IsSaveKey(key) && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
        start = comma + 1;
    }
    Json list = Json::array();
    for (const std::string& key : keys) {
        Statement save = call.db.Query("SELECT value FROM saves WHERE player_id = ? AND key = ?", call.playerId, key);
        if (save.Step()) list.push_back(Json{{"key", key}, {"value", save.Text(0)}});
    }
    return {list};
}

void GameApi::AllowTokenReissue(Call& call) {
    call.db.Run("UPDATE devices SET token_reissue = 1 WHERE id = ?", call.deviceId);
}

Reply GameApi::Reset(Call& call) {
    call.Body();
    call.db.Run("DELETE FROM saves WHERE player_id = ?", call.playerId);
    call.db.Run("DELETE FROM events WHERE device_id IN (SELECT id FROM devices WHERE player_id = ?)", call.playerId);
    AllowTokenReissue(call);
    return {true};
}

Reply GameApi::BackdoorReset(Call& call) {
    call.Body();
    // The developer panel's reset: what the server keeps of the caller's own player beyond the
    // saves, named by comma-separated words; an unknown word refuses the whole call.
    const std::string content = call.Query("content");
    std::vector<std::string> words;
    for (size_t start = 0; start <= content.size();) {
        const size_t comma = std::min(content.find(',', start), content.size());
        words.push_back(content.substr(start, comma - start));
        start = comma + 1;
    }
    for (const std::string& word : words)
        if (word != kResetPurchase && word != kResetGamePass) throw HttpError(400, "\"content\" lists purchase and gamepass");
    for (const std::string& word : words) {
        if (word == kResetPurchase) call.db.Run("DELETE FROM purchases WHERE player_id = ?", call.playerId);
        if (word == kResetGamePass)
            for (const char* table : GamePassTables())
                call.db.Run(std::string("DELETE FROM ") + table + " WHERE player_id = ?", call.playerId);
    }
    AllowTokenReissue(call);
    return {true};
}

Reply GameApi::Events(Call& call) {
    Json list = Json::array();
    for (Statement rows = call.db.Query("SELECT id, type, acked FROM events WHERE device_id = ? ORDER BY id", call.deviceId); rows.Step();) {
        Json event;
        event["id"] = std::to_string(rows.Int(0));
        event["type"] = rows.Text(1);
        event["acked"] = rows.Int(2) != 0;
        list.push_back(std::move(event));
    }
    return {list};
}

Reply GameApi::AckEvent(Call& call) {
    const std::int64_t id = call.QueryInt("id");
    call.Body();
    // Only the device's own events; true when the event exists (acknowledged before or now).
    const int changed = call.db.Run("UPDATE events SET acked = 1 WHERE id = ? AND device_id = ?", id, call.deviceId);
    return {changed > 0};
}

} // namespace brindle::server
