// The leaderboards' criteria and one entry as the game server sends it. A criterion's member
// name is what the request names; each entry carries every criterion's value, and the client
// notes which one it was asked for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

enum class RankType : int { level = 0, match3 = 1, pvp = 2, coop = 3, endless = 4, shopaholic = 5, episode = 6 };

constexpr int kRankTypeCount = 7;

struct RankItemData {
    std::string userId;
    int rank = 0;
    std::string avatar;
    std::string name;
    int grade = 1;
    int experience = 0;
    bool isSelf = false;
    bool isOutOfRank = false;
    int matchStage = 0;
    int episode = 0;
    int pvpWins = 0;
    int coopLevel = 0;
    int shopaholicWins = 0;
    int endlessHighest = 0;
    RankType rankType = RankType::level;

    // The value of the criterion the entry was fetched for.
    int Value() const;
};

struct RankTypeInfo {
    std::string_view name;   // as sent in the request
    int podiumKey;           // "Level {0}" and the like
    int wordKey;             // the word beside a list value
    std::string_view word;   // its English fallback
};

// The criterion's wire name and texts; any value outside the seven reads as `level`.
const RankTypeInfo& InfoOf(RankType type);
std::optional<RankType> RankTypeFromName(std::string_view name);

// The entries of a "/rank-list" payload in order. An entry of the wrong shape, or with a rank
// below 1, is logged with the criterion and left out; a grade below 1 reads as 1. A payload that
// is not a list gives none.
std::vector<RankItemData> ParseRankList(std::string_view dataJson, RankType type);

} // namespace brindle
