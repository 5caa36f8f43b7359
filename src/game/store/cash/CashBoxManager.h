// The cash box: it fills with outfit coins, one every 180 seconds of the game clock since it was
// last emptied, up to 40 after two hours. Only the stamp of the last claim is saved; the count is
// always worked out from the clock. Once a second it tells the home screen (event 430) when the
// box becomes full or stops being full, which it can be only from the fifth makeover section on.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <functional>

namespace brindle {

class Node;

class CashBoxManager : public Singleton<CashBoxManager> {
public:
    static constexpr int FULL_TIME = 7200;
    static constexpr int FULL_CASH = 40;
    static constexpr int kOutfitCoins = 27;
    static constexpr int kFullFromSection = 5;

    // Game clock now minus the last claim.
    int GetCurDuration() const;
    int GetCurCashNum() const;
    bool IsFull() const;
    // Empties the box: stamps the clock and owes the coins in one commit, flies them from
    // `cashGo`, pays them when they land and then calls `complete`.
    void ClaimCash(Node* cashGo, std::function<void()> complete);
    void UpdatePerSecond();

    // The rule itself: coins in a box filled for `duration` seconds (wider than 32 bits inside,
    // so a clock far behind the stamp gives its negative count, not an overflow).
    static int CashFor(int64_t duration);

private:
    bool hasFull = false;
};

} // namespace brindle
