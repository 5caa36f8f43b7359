// What the mini-games' entry screens share: the first free ticket of a mode (given once, with
// its mark in the same commit as its owe) and the ticket shop of the discover hub (form 10067)
// for a player who has none left.
#pragma once

#include "engine/object/Ref.h"

#include <functional>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class Node;

class MiniGameEntry {
public:
    static constexpr int kTicketShopForm = 10067;
    static constexpr int kCurrencyBarPool = 12004;

    // Gives one ticket the first time `maskBit` of the activity save is unset, then sets it.
    // True when it gave one.
    static bool GrantFirstTicket(int maskBit, int ticketId, const char* grantTag);
    // Opens the ticket shop for the ticket; `onPurchase` runs once tickets were bought.
    static void OpenTicketShop(int ticketId, std::function<void()> onPurchase);
    // The match medal dialog (form 10656) when the mode's best reached a new medal.
    static constexpr int kEndlessMedalType = 3, kFlipMedalType = 5;
    static void OpenMedalIfDue(int medalType, int target);
    // The cover's copy of the home bar stands above every dialog; a mini-game screen with a bar
    // of its own hides it, and the home screen's own bar, while open (shown again when the last
    // such screen closes).
    static void HideCoverBar(bool hide);
    // A currency bar from its pool under `parent` with the items in order: the player's counts,
    // or (usingSystemValue false) what a mini-game run collects. Returned to its pool by ReturnBar.
    static Ref<CasualCurrencyGroup> SpawnBar(Node* parent, const std::vector<int>& items, bool usingSystemValue);
    static void ReturnBar(Ref<CasualCurrencyGroup>& bar);
};

} // namespace brindle
