// The rules the discover hub and the mode screens share: which ticket a mode takes, whether a
// mode's card is open to the player, and the hub entry made from an activity row.
#pragma once

#include "game/tables/StoreEntries.h"

#include <memory>
#include <string>

namespace brindle {

class DRActivityInfo;

class DiscoverUtils {
public:
    // The modes' activity rows.
    static constexpr int kCoopActivity = 2;
    static constexpr int kFlipActivity = 3;
    static constexpr int kEndlessActivity = 4;
    // The single-player score modes share the endless game's ticket.
    static constexpr int kHighScoreActivity = 201, kRushActivity = 202;
    static constexpr int kPvpActivity = 5;
    // Their entry tickets.
    static constexpr int kPvpTicket = 531;
    static constexpr int kFlipTicket = 532;
    static constexpr int kCoopTicket = 533;
    static constexpr int kEndlessTicket = 534;
    // The hub's card layouts.
    static constexpr int kGroupBanner = 1;
    static constexpr int kGroupModeBanner = 2;
    static constexpr int kGroupGridItem = 3;

    static DiscoverData GenDiscoverData(int group, std::shared_ptr<const DRActivityInfo> act);
    // Open once the unlock flow has switched the mode on (the player has played it or done its
    // guide), or once the story has gone past the row's second unlock section.
    static bool IsActivityUnlcok(const DRActivityInfo* act);
    // The ticket item a mode's activity row takes; 0 for a row without one.
    static int TicketOf(int activityId);
    // The section id of the story step the player is on.
    static int CurrentSectionId();
    // The currency of the NPC gift event while it runs, else 0.
    static int NpcGiftCurrency();
    // The activity row's name: its text key when it has one, else the plain name.
    static std::string ActivityName(const DRActivityInfo& act);
    static std::string ActivityShortName(const DRActivityInfo& act);
};

} // namespace brindle
