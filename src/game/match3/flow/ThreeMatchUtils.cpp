#include "game/match3/flow/ThreeMatchUtils.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"

namespace brindle {

void ThreeMatchUtils::OnLevelPlay(int level) {
    if (MatchProxy* match = ProxyManager::matchProxy()) match->SetLevelPlayTimes(level, match->GetLevelPlayTimes(level) + 1);
}

void ThreeMatchUtils::EnterMergeMatch(std::function<void()> transitionAction, bool isHome,
                                      std::function<void()> onComplete) {
    // PENDING(match3/flow): the merge transition to "Scene.Merge" (closing the home form when
    // isHome), running transitionAction under the cover. Until the board exists no scene changes
    // and the caller's completion runs at once, so no screen waits for a board that never comes.
    (void)transitionAction;
    (void)isHome;
    if (onComplete) onComplete();
}

} // namespace brindle
