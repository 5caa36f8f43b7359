// Fetches one leaderboard from the game server: a criterion in the global section or in the
// player's country. The answer comes on a later frame; a failed call answers an empty list.
#pragma once

#include "game/competitions/rank/RankTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class RankManager {
public:
    static constexpr int kRetries = 2;
    static constexpr const char* kGlobal = "global";

    using Callback = std::function<void(std::vector<RankItemData>)>;

    static RankManager& Instance();

    void GetRankList(RankType type, const std::string& section, Callback callback);
    // The local section: the country the advert service reported, or none yet.
    static std::string LocalSection();
    // The request's path and query.
    static std::string Url(RankType type, const std::string& section);
};

} // namespace brindle
