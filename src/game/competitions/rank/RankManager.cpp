/*
 * Builds the leaderboard request and turns its answer into entries through ParseRankList. Nothing
 * is cached here: the caller decides when to ask and what to keep.
 */
#include "game/competitions/rank/RankManager.h"

#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace brindle {

RankManager& RankManager::Instance() {
    static RankManager manager;
    return manager;
}

std::string RankManager::LocalSection() {
    const CommonProxy* common = ProxyManager::common();
    return common ? common->Model().countryCode : std::string();
}

std::string RankManager::Url(RankType type, const std::string& section) {
    // The section is escaped because a reserved character in it would otherwise split the query.
    return fmt::format("/rank-list?section={}&criteria={}", RequestManager::Escape(section), InfoOf(type).name);
}

void RankManager::GetRankList(RankType type, const std::string& section, Callback callback) {
    RequestManager::Get(
        Url(type, section),
        [type, callback](const std::string& dataJson) {
            std::vector<RankItemData> list = ParseRankList(dataJson, type);
            if (callback) callback(std::move(list));
        },
        [type, callback](const RequestError&) {
            Log::Warning("[Rank] /rank-list {}: the request failed; the lists stay", InfoOf(type).name);
            // An unreadable answer gives an empty list too, so the caller cannot tell the two
            // cases apart by the list.
            if (callback) callback({});
        },
        kRetries);
}

} // namespace brindle
