// The kinds of live-ops activity that key the activity registry. Every registered class answers
// its own value, except the chemical reaction activity, which keeps None. 16 and 17 have no
// activity of their own: they name variants of the match event where other features list kinds.
#pragma once

namespace brindle {

enum class ActivityType : int {
    None = 0,
    Collect = 1,
    Newbie = 2,
    ContinueWin = 3,
    UserLayer = 4,
    BundlePack = 5,
    PiggyBank = 6,
    Chemical = 7,
    GamePass = 8,
    AddStep = 9,
    OperatingGift = 10,
    Task = 11,
    VIP = 12,
    OpR21 = 13,
    DepthADUser = 14,
    NPCGift = 15,
    WinnersShare = 16,
    ZidorSlot = 17,
    GiftBox = 18,
    Match = 19,
    IAPPack = 20,
    ADStrategy = 100,
};

} // namespace brindle
