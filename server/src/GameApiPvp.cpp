// The knockout and co-op record exchange: a player's game of a stage is kept when the match ends,
// and players about to start that stage are given the newest games of others to play against.
#include "GameApi.h"

#include "Call.h"
#include "Database.h"
#include "HttpError.h"

#include <httplib.h>

#include <limits>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// A record's mode is tested twice: ValidRecord takes any non-negative whole number, and
// PvpScoreHistory then requires it to equal the query's mode, which ModeOf has limited to these
// two.
constexpr std::int64_t kKnockout = 1, kCoop = 2;
// The count runs over all players together, not for each player.
constexpr std::int64_t kKeptPerStage = 20;   // records kept a mode and stage, the oldest dropped
constexpr std::int64_t kKnockoutRivals = 7, kCoopPartners = 1;
// The "boosters" list is held to the same limit. A full record is therefore at most 64 rounds of
// 64 moves and 64 emotes each.
constexpr std::size_t kMaxListed = 64;       // rounds, moves or emotes a record may hold

// AUTOINCREMENT never reuses an id, so a higher id is a later upload, and both the newest-first
// read and the trimming depend on that. The index starts with mode and level and ends with id,
// which lets those queries walk one stage in order without sorting.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS pvp_records (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    mode INTEGER NOT NULL,
    level INTEGER NOT NULL,
    body TEXT NOT NULL,
    created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS pvp_records_by_stage ON pvp_records(mode, level, id);
)sql";

// A missing key gives false, and so does 3.0, since the parser holds it as a floating-point
// number. With nonNegative set, -1 is refused and 0 passes.
bool IsInt(const nlohmann::json& object, const char* key, bool nonNegative = false) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return false;
    return !nonNegative || value >= 0;
}

// An empty list passes; 64 items pass and 65 do not.
bool IsList(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() && it->size() <= kMaxListed;
}

// The record as the game writes it; `user` is the server's to add, never the sender's.
Json ValidRecord(const nlohmann::json& body) {
    // Only "boosterType" may be negative. The string_view makes the comparison go by text; two
    // plain char pointers would be compared by address.
    for (const char* key : {"mode", "level", "totalMoves", "boosterType", "duration", "playerLevel", "rank"})
        if (!IsInt(body, key, key != std::string_view("boosterType"))) throw HttpError(400, std::string("\"") + key + "\" is not a whole number");
    // "boosters" is optional: absent and null are treated alike here, and both leave the key out
    // of the finished record.
    if (const auto b = body.find("boosters"); b != body.end() && !b->is_null()) {
        if (!b->is_array() || b->size() > kMaxListed) throw HttpError(400, "\"boosters\" is not a list");
        for (const auto& v : *b)
            if (!v.is_number_integer()) throw HttpError(400, "a booster is not a whole number");
    }
    if (!IsList(body, "rounds")) throw HttpError(400, "\"rounds\" is not a list");
    // Rounds are rebuilt field by field, so a key the server does not know is dropped at every
    // level instead of being stored and handed to other players.
    Json rounds = Json::array();
    for (const auto& round : body.at("rounds")) {
        // These checks come before the copying below, so the at() calls there always find their
        // keys.
        if (!round.is_object() || !IsInt(round, "roundNum") || !IsList(round, "moves") || !IsList(round, "emojis"))
            throw HttpError(400, "a round is not {roundNum, moves, emojis}");
        Json moves = Json::array(), emojis = Json::array();
        for (const auto& m : round.at("moves")) {
            if (!m.is_object() || !IsInt(m, "step", true) || !IsInt(m, "time", true) || !IsInt(m, "score") ||
                !IsInt(m, "boosterType1") || !IsInt(m, "boosterType2"))
                throw HttpError(400, "a move is not {step, time, score, boosterType1, boosterType2}");
            moves.push_back({{"step", m.at("step")}, {"time", m.at("time")}, {"score", m.at("score")},
                             {"boosterType1", m.at("boosterType1")}, {"boosterType2", m.at("boosterType2")}});
        }
        for (const auto& e : round.at("emojis")) {
            if (!e.is_object() || !IsInt(e, "time", true) || !IsInt(e, "emojiId")) throw HttpError(400, "an emote is not {time, emojiId}");
            emojis.push_back({{"time", e.at("time")}, {"emojiId", e.at("emojiId")}});
        }
        rounds.push_back({{"roundNum", round.at("roundNum")}, {"moves", std::move(moves)}, {"emojis", std::move(emojis)}});
    }
    Json record;
    record["mode"] = body.at("mode");
    record["level"] = body.at("level");
    record["totalMoves"] = body.at("totalMoves");
    record["boosterType"] = body.at("boosterType");
    if (const auto b = body.find("boosters"); b != body.end() && !b->is_null()) record["boosters"] = *b;
    record["duration"] = body.at("duration");
    record["rounds"] = std::move(rounds);
    record["playerLevel"] = body.at("playerLevel");
    record["rank"] = body.at("rank");
    return record;
}

std::int64_t ModeOf(const Call& call) {
    const std::int64_t mode = call.QueryInt("mode");
    if (mode != kKnockout && mode != kCoop) throw HttpError(400, "\"mode\" is 1 (knockout) or 2 (co-op)");
    return mode;
}

} // namespace

// The answer may hold fewer games than wanted, or none, when too few others have played the stage.
Reply GameApi::PvpPlayers(Call& call) {
    const std::int64_t level = call.QueryInt("level");
    // Neither value affects the choice, which goes by mode and stage alone.
    call.QueryInt("playerLevel");
    call.QueryInt("failedCount");
    const std::int64_t mode = ModeOf(call);
    // Creating the table here too lets a lookup made before the first upload find no rows rather
    // than fail.
    call.db.Exec(kTables);
    const std::int64_t wanted = mode == kKnockout ? kKnockoutRivals : kCoopPartners;
    Json list = Json::array();
    // The caller's own games are left out, but one rival with several recent games can fill
    // several places. The LEFT JOIN keeps a game whose player has no row in players.
    Statement rows = call.db.Query(
        "SELECT r.body, p.nickname, p.avatar FROM pvp_records r LEFT JOIN players p ON p.id = r.player_id "
        "WHERE r.mode = ? AND r.level = ? AND r.player_id != ? ORDER BY r.id DESC LIMIT ?",
        mode, level, call.playerId, wanted);
    while (rows.Step()) {
        // With exceptions turned off, unreadable text parses to a discarded value, which is not an
        // object. Such a row is skipped and not replaced by an older one.
        Json record = Json::parse(rows.Text(0), nullptr, false);
        if (!record.is_object()) continue;
        // The name and avatar are joined in at read time, so a rival's later change of nickname
        // shows on games already stored.
        record["user"] = {{"nickname", rows.IsNull(1) ? std::string() : rows.Text(1)},
                          {"avatar", rows.IsNull(2) ? std::string() : rows.Text(2)}};
        list.push_back(std::move(record));
    }
    return {list};
}

Reply GameApi::PvpScoreHistory(Call& call) {
    const std::int64_t mode = ModeOf(call);
    const Json record = ValidRecord(call.Body());
    // The query and the body each name a mode; if they differ, nothing is stored.
    if (record.at("mode").get<std::int64_t>() != mode) throw HttpError(400, "the record's \"mode\" is not the query's");
    const std::int64_t level = record.at("level").get<std::int64_t>();
    call.db.Exec(kTables);
    call.db.Run("INSERT INTO pvp_records (player_id, mode, level, body, created_ms) VALUES (?, ?, ?, ?, ?)", call.playerId,
                mode, level, record.dump(), call.nowMs);
    // Trimming follows the insert, so the new game counts among the kept: with ids 1 to 20 stored
    // for a stage, adding 21 deletes 1. Both the outer and the inner query need the mode and
    // level, or other stages' games would be deleted.
    call.db.Run("DELETE FROM pvp_records WHERE mode = ? AND level = ? AND id NOT IN "
                "(SELECT id FROM pvp_records WHERE mode = ? AND level = ? ORDER BY id DESC LIMIT ?)",
                mode, level, mode, level, kKeptPerStage);
    return {Json::object()};
}

} // namespace brindle::server
