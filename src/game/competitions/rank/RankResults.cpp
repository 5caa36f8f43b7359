// The player's own competition results, reported with activation and sign-in so the server's
// leaderboards show them beside everyone else's: the normal level reached, the knockout stages
// won, the co-op floor reached and the best endless score.
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"

namespace brindle {

namespace {

MatchResults FromMatchSave() {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return {};
    const MatchProxy::MatchModel& model = match->Model();
    MatchResults results;
    results.matchStage = model.CurrentLevel;
    // Every rewarded place moves the knockout on one stage.
    results.pvpWins = std::max(model.CurrentPVPLevel - 1, 0);
    results.coopLevel = model.CurrentCoOpLevel;
    results.endlessHighest = model.EndlessHightest;
    return results;
}

const bool kInstalled = (RequestManager::SetMatchResultsSource(&FromMatchSave), true);

} // namespace

} // namespace brindle
