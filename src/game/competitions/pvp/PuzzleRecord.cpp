/*
 * Creates puzzle records and carries them to and from JSON. A robot's record is simulated round by
 * round from its table row and a random stream. Reading descends from the list through record,
 * round and move, filling each object in place, and the first malformed member ends the work on
 * that record. A refused record becomes a null entry plus a line in the problem list, so the
 * others are still delivered. Writing produces one record object, whereas reading expects an array
 * of them.
 */
#include "game/competitions/pvp/PuzzleRecord.h"

#include "game/tables/rows/DRRabot.h"

#include "engine/core/Rounding.h"
#include "engine/random/Random.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace brindle {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A received record is refused as a whole when any member is malformed; the reason names it.
struct Reader {
    // Refers to a string of the caller, which is fresh for each record.
    std::string& why;

    // Keeps only the first reason and returns false, so a check can fail with a single return
    // statement.
    bool Fail(std::string text) {
        if (why.empty()) why = std::move(text);
        return false;
    }
    // Reads a required member and leaves out untouched on failure. A missing key, a text and a
    // fraction such as 3.0 are all refused as no whole number; 2147483648 is whole but out of
    // range for an int.
    bool Int(const Json& object, const char* key, int& out, bool nonNegative = false) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_number_integer()) return Fail(fmt::format("\"{}\" is no whole number", key));
        const auto value = it->get<int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return Fail(fmt::format("\"{}\" is out of range", key));
        if (nonNegative && value < 0) return Fail(fmt::format("\"{}\" is negative", key));
        out = static_cast<int>(value);
        return true;
    }
    bool Move(const Json& j, MoveInfo& move) {
        if (!j.is_object()) return Fail("a move is no object");
        // The chain stops at the first bad member. Step and time must not be negative, but a score
        // may be.
        return Int(j, "step", move.step, true) && Int(j, "time", move.time, true) && Int(j, "score", move.score) &&
               Int(j, "boosterType1", move.boosterType1) && Int(j, "boosterType2", move.boosterType2);
    }
    bool EmojiOf(const Json& j, Emoji& emoji) {
        if (!j.is_object()) return Fail("an emote is no object");
        return Int(j, "time", emoji.time, true) && Int(j, "emojiId", emoji.emojiId);
    }
    bool Round(const Json& j, RoundInfo& round) {
        if (!j.is_object()) return Fail("a round is no object");
        if (!Int(j, "roundNum", round.roundNum)) return false;
        const auto moves = j.find("moves"), emojis = j.find("emojis");
        if (moves == j.end() || !moves->is_array()) return Fail("\"moves\" is no list");
        if (emojis == j.end() || !emojis->is_array()) return Fail("\"emojis\" is no list");
        // Each entry is added before it is read, so a failure leaves a half-filled one behind.
        // That is acceptable because ListFromJson then discards the whole record.
        for (const Json& m : *moves)
            if (!Move(m, round.moves.emplace_back())) return false;
        for (const Json& e : *emojis)
            if (!EmojiOf(e, round.emojis.emplace_back())) return false;
        return true;
    }
    bool User(const Json& j, std::optional<UserInfo>& user) {
        if (j.is_null()) return true;
        if (!j.is_object()) return Fail("\"user\" is no object");
        // Filled apart from the record, so user is set only when both texts have passed. A name
        // that is absent or null keeps its default.
        UserInfo info;
        for (auto [key, out] : {std::pair{"nickname", &info.nickname}, std::pair{"avatar", &info.avatar}}) {
            const auto it = j.find(key);
            if (it == j.end() || it->is_null()) continue;
            if (!it->is_string()) return Fail(fmt::format("\"user.{}\" is no text", key));
            *out = it->get<std::string>();
        }
        user = std::move(info);
        return true;
    }
    bool Record(const Json& j, PuzzleRecord& record) {
        if (!j.is_object()) return Fail("a record is no object");
        if (!Int(j, "mode", record.mode) || !Int(j, "level", record.level) || !Int(j, "totalMoves", record.totalMoves, true) ||
            !Int(j, "boosterType", record.boosterType) || !Int(j, "duration", record.duration, true) ||
            !Int(j, "playerLevel", record.playerLevel) || !Int(j, "rank", record.rank))
            return false;
        // Boosters may be absent or null, and both leave the optional unset. An empty list is
        // different: it sets the optional to an empty vector, which ToJson writes out again.
        if (const auto it = j.find("boosters"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) return Fail("\"boosters\" is no list");
            std::vector<int> list;
            for (const Json& b : *it) {
                if (!b.is_number_integer()) return Fail("a booster is no whole number");
                const auto value = b.get<int64_t>();
                if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return Fail("a booster is out of range");
                list.push_back(static_cast<int>(value));
            }
            record.boosters = std::move(list);
        }
        const auto rounds = j.find("rounds");
        if (rounds == j.end() || !rounds->is_array()) return Fail("\"rounds\" is no list");
        for (const Json& r : *rounds)
            if (!Round(r, record.rounds.emplace_back())) return false;
        // The user may be missing altogether; only one that is present and malformed refuses the
        // record.
        if (const auto it = j.find("user"); it != j.end() && !User(*it, record.user)) return false;
        return true;
    }
};

} // namespace

// Searches by step number instead of indexing, since received moves need not be in order or
// complete. The first match wins, and null means that the step wasn't played.
const MoveInfo* RoundInfo::FindMove(int step) const {
    for (const MoveInfo& move : moves)
        if (move.step == step) return &move;
    return nullptr;
}

// The result points into moves, so don't keep it across a change to that list.
MoveInfo* RoundInfo::FindMove(int step) {
    for (MoveInfo& move : moves)
        if (move.step == step) return &move;
    return nullptr;
}

// Simulates a whole game in advance. All chance comes from draws, so adding, removing or
// reordering a draw shifts the numbers that every later move receives. Boosters and user are not
// filled in here.
std::shared_ptr<PuzzleRecord> PuzzleRecord::CreateRobatRecord(int level, int totalRound, int totalMoves, int duration,
                                                              int booster, const DRRabot& rabot, RandomStream& draws) {
    (void)booster;   // a robot's game carries no booster of its own
    auto record = std::make_shared<PuzzleRecord>();
    record->level = level;
    record->playerLevel = level;
    record->totalMoves = totalMoves;
    record->duration = duration;
    const std::vector<int>& rate = rabot.MatchRate();
    const std::vector<int>& bonus = rabot.BoosterScore();
    // A single table value serves as both bounds, and an empty list gives 0 for both.
    const int rateMin = rate.empty() ? 0 : rate[0], rateMax = rate.size() < 2 ? rateMin : rate[1];
    const int bonusMin = bonus.empty() ? 0 : bonus[0], bonusMax = bonus.size() < 2 ? bonusMin : bonus[1];
    for (int n = 1; n <= totalRound; ++n) {
        RoundInfo round;
        round.roundNum = n;
        // One move a slot; the slots together span 85 % to 110 % of the round.
        const float spread = draws.Range(0.85f, 1.1f);
        // Rounded twice, first the span and then the slot: 60 with a spread of 0.9 gives 54, and
        // over 20 moves 2.7, so a slot of 3. Without moves the slot is 0, which avoids dividing by
        // zero.
        const int slot = totalMoves > 0
                             ? RoundHalfEven(static_cast<float>(RoundHalfEven(spread * static_cast<float>(duration))) / static_cast<float>(totalMoves))
                             : 0;
        int begin = 0;
        for (int j = 1; j <= totalMoves; ++j) {
            MoveInfo move;
            move.step = j;
            // Each move falls inside its own slot, so times rise from move to move. A slot of 0 or
            // 1 leaves nothing to draw and takes begin + 1; with 0, begin never advances and all
            // moves share time 1.
            move.time = slot > 1 ? draws.Range(begin + 1, begin + slot) : begin + 1;
            begin += slot;
            const int hit = draws.Range(rateMin, rateMax + 1);
            const int roll = draws.Range(0, 101);
            // A roll above the drawn rate is a miss: with a hit of 60, a roll of 60 scores and 61
            // gives 0.
            move.score = hit < roll ? 0 : draws.Range(rabot.MinScore(), rabot.MaxScore());
            // Drawn independently of the hit, so even a missed move can earn the bonus. A rate of
            // 0 never grants it.
            if (draws.Range(0, 101) < rabot.BoosterRate()) move.score += draws.Range(bonusMin, bonusMax + 1);
            round.moves.push_back(move);
        }
        record->rounds.push_back(std::move(round));
    }
    return record;
}

// The ordered JSON type keeps insertion order, so the order of these statements is the order of
// the keys in the text. Unset boosters and user are left out, which Record accepts. The texts must
// be valid UTF-8, or dump throws.
std::string PuzzleRecord::ToJson() const {
    OrderedJson j;
    j["mode"] = mode;
    j["level"] = level;
    j["totalMoves"] = totalMoves;
    j["boosterType"] = boosterType;
    if (boosters) j["boosters"] = *boosters;
    j["duration"] = duration;
    OrderedJson list = OrderedJson::array();
    for (const RoundInfo& round : rounds) {
        OrderedJson r;
        r["roundNum"] = round.roundNum;
        r["moves"] = OrderedJson::array();
        for (const MoveInfo& m : round.moves)
            r["moves"].push_back({{"step", m.step}, {"time", m.time}, {"score", m.score}, {"boosterType1", m.boosterType1}, {"boosterType2", m.boosterType2}});
        r["emojis"] = OrderedJson::array();
        for (const Emoji& e : round.emojis) r["emojis"].push_back({{"time", e.time}, {"emojiId", e.emojiId}});
        list.push_back(std::move(r));
    }
    j["rounds"] = std::move(list);
    j["playerLevel"] = playerLevel;
    if (user) j["user"] = {{"nickname", user->nickname}, {"avatar", user->avatar}};
    j["rank"] = rank;
    return j.dump();
}

std::optional<std::vector<std::shared_ptr<PuzzleRecord>>> PuzzleRecord::ListFromJson(std::string_view json,
                                                                               std::vector<std::string>& problems) {
    // Exceptions are switched off, so broken text comes back as a discarded value. Null is
    // returned only when the answer as a whole is unusable; "[]" gives an empty list.
    const Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        problems.push_back("the answer is no list");
        return std::nullopt;
    }
    std::vector<std::shared_ptr<PuzzleRecord>> list;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string why;
        Reader reader{why};
        auto record = std::make_shared<PuzzleRecord>();
        if (reader.Record(j[i], *record)) {
            list.push_back(std::move(record));
        } else {
            problems.push_back(fmt::format("record {}: {}", i + 1, why));
            // The null keeps every entry at its index in the answer, so callers must check before
            // use. For a good record, the number 7 and another good record, the list has three
            // entries with the middle one null, and the problem reads "record 2: a record is no
            // object".
            list.push_back(nullptr);
        }
    }
    return list;
}

} // namespace brindle
