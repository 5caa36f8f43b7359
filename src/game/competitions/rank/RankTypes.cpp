/*
 * Decodes the server's leaderboard answer and keeps the texts and wire name of each criterion.
 * ParseRankList walks the array and gives each element to ReadEntry, which fills one RankItemData
 * through the three typed readers or refuses it whole. The entry is stamped with the requested
 * criterion, and Value later uses that stamp to pick the number to show. Missing optional keys
 * keep the struct's defaults, while a key of the wrong type spoils the entry.
 */
#include "game/competitions/rank/RankTypes.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace brindle {

namespace {

// The rows stand in the order of RankType's values, since InfoOf indexes by the value and
// RankTypeFromName casts the index back: pvp is 2, the third row.
constexpr std::array<RankTypeInfo, kRankTypeCount> kInfos = {{
    {"level", 34, 14060, "Level"},
    {"match3", 77, 14061, "Stage"},
    {"pvp", 646, 14062, "Wins"},
    {"coop", 77, 14061, "Stage"},
    {"endless", 645, 14063, "Highest"},
    {"shopaholic", 643, 14064, "Round"},
    {"episode", 82, 14065, "Episode"},
}};

using Json = nlohmann::json;

bool ReadInt(const Json& entry, const char* key, int& out, bool required) {
    const auto it = entry.find(key);
    if (it == entry.end()) return !required;
    if (!it->is_number_integer()) return false;
    const auto value = it->get<int64_t>();
    // Checked at 64 bits before narrowing, so 3000000000 is refused instead of wrapping to a
    // negative number.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadText(const Json& entry, const char* key, std::string& out, bool required) {
    const auto it = entry.find(key);
    if (it == entry.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& entry, const char* key, bool& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

std::optional<RankItemData> ReadEntry(const Json& entry, RankType type) {
    if (!entry.is_object()) return std::nullopt;
    RankItemData item;
    // The chain stops at the first bad key; the half-filled item is then dropped, so its state
    // does not matter. Only userId and rank must be present.
    const bool ok = ReadText(entry, "userId", item.userId, true) && ReadInt(entry, "rank", item.rank, true) &&
                    ReadText(entry, "avatar", item.avatar, false) && ReadText(entry, "name", item.name, false) &&
                    ReadInt(entry, "grade", item.grade, false) && ReadInt(entry, "experience", item.experience, false) &&
                    ReadBool(entry, "isSelf", item.isSelf) && ReadBool(entry, "isOutOfRank", item.isOutOfRank) &&
                    ReadInt(entry, "matchStage", item.matchStage, false) && ReadInt(entry, "episode", item.episode, false) &&
                    ReadInt(entry, "pvpWins", item.pvpWins, false) && ReadInt(entry, "coopLevel", item.coopLevel, false) &&
                    ReadInt(entry, "shopaholicWins", item.shopaholicWins, false) &&
                    ReadInt(entry, "endlessHighest", item.endlessHighest, false);
    if (!ok || item.rank < 1) return std::nullopt;
    item.grade = std::max(item.grade, 1);
    item.rankType = type;
    return item;
}

} // namespace

int RankItemData::Value() const {
    switch (rankType) {
    case RankType::match3: return matchStage;
    case RankType::pvp: return pvpWins;
    case RankType::coop: return coopLevel;
    case RankType::endless: return endlessHighest;
    case RankType::shopaholic: return shopaholicWins;
    case RankType::episode: return episode;
    case RankType::level:
    default: return grade;
    }
}

const RankTypeInfo& InfoOf(RankType type) {
    const int index = static_cast<int>(type);
    // An enum can hold a number outside its names, so the index is checked: 9 gives the level row,
    // and Value falls back to the grade to match.
    return kInfos[index >= 0 && index < kRankTypeCount ? static_cast<size_t>(index) : 0];
}

std::optional<RankType> RankTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kInfos.size(); ++i)
        if (kInfos[i].name == name) return static_cast<RankType>(i);
    return std::nullopt;
}

std::vector<RankItemData> ParseRankList(std::string_view dataJson, RankType type) {
    std::vector<RankItemData> out;
    // With exceptions off, malformed text parses to a discarded value, which is not an array and
    // so takes the same path as a payload of another kind.
    const Json data = Json::parse(dataJson, nullptr, false);
    if (!data.is_array()) {
        Log::Warning("[Rank] /rank-list {}: the answer holds no list", InfoOf(type).name);
        return out;
    }
    for (const Json& entry : data) {
        if (auto item = ReadEntry(entry, type)) out.push_back(std::move(*item));
        else Log::Warning("[Rank] /rank-list {}: an entry of the wrong shape was left out", InfoOf(type).name);
    }
    return out;
}

} // namespace brindle
