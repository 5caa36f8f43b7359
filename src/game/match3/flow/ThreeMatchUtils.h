// The ways into the boards from other screens: the merge board from home, with the transition
// that covers the change.
#pragma once

#include <functional>

namespace brindle {

class ThreeMatchUtils {
public:
    // Changes to the merge board's scene ("Scene.Merge"), closing the home form when `isHome`;
    // `transitionAction` runs under the cover, `onComplete` once the board is up.
    // Counts one start of a normal level in the saved progress.
    static void OnLevelPlay(int level);
    static void EnterMergeMatch(std::function<void()> transitionAction, bool isHome, std::function<void()> onComplete);
};

} // namespace brindle
