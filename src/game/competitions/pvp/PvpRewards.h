// What a knockout place pays and how the payment survives a kill: the stage's lists by place
// (places 3 and 4 share the third), the coins raised by the knockout star medal, and the place
// owed in the same commit that moves the player on to the next stage, so the banner that shows
// the claim only adopts and settles it.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRDiscoverMatch;

class PvpRewards {
public:
    static constexpr const char* kOweTag = "pvp.place";
    static constexpr int kCoins = 3;
    static constexpr int kPvpStarMedal = 207;
    static constexpr int kDefaultTopNumber = 4;
    static constexpr int kSharedRank = 3;   // the third and fourth places pay alike

    // "Candy.PVPTopNumber", never above 4.
    static int TopNumber();
    // The place's list as the stage row holds it (place from 1); empty outside the rewarded places.
    static std::vector<ItemData> PlaceList(const DRDiscoverMatch& stage, int place);
    // The NPC gift event's tokens for a place (1 on); the third and fourth places share a rank, as
    // they share their reward list.
    static int EventTokens(int place);
    // The coins with the knockout star medal's bonus; the number itself without the medal.
    static int CoinsWithMedal(int coins);
    // What the claim credits: the place's list with the medal bonus on its coins and, while the NPC
    // gift event runs, its token; the skin filter applied.
    static std::vector<ItemData> ClaimList(const DRDiscoverMatch& stage, int place);
    // The match end of a rewarded place: raises the saved stage, adds the match score as grade
    // experience and owes the place's list in one commit. Returns the owe (none when nothing is
    // to pay). The banner's claim only settles the owe and checks for a grade-up.
    static GrantId FinishStage(int place, int stagePlayed, int score);
};

} // namespace brindle
