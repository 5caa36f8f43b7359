// The VIP subscription (activity row 21) in the registry's terms: the entrance is listed while a
// non-subscriber past the row's makeover section may subscribe, and while a subscriber has the
// day's reward to claim. The state itself is the user save's `isVip` and `claimVipTS`.
#pragma once

#include "game/liveops/AbstractActivity.h"

namespace brindle {

class VIPActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 21;
    static constexpr int kWeekGoods = 27;
    static constexpr int kMonthGoods = 28;
    static constexpr int kYearGoods = 29;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::VIP; }
    bool IsEnabled() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // Announces the entrance (event 765) the first time the row's section is passed in a run.
    void CheckActivity() override;

    bool IsVIP() const;
    bool Unlocked() const;
    // Nothing claimed yet, or the last claim on another local day of the game clock.
    bool CanClaim() const;

private:
    bool m_InitialEnable = false;
};

} // namespace brindle
