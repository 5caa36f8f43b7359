// The gift box entrance: listed once the player has passed the makeover section of its activity
// row; its route opens the chest bag.
#pragma once

#include "game/liveops/AbstractActivity.h"

namespace brindle {

class GiftBoxActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 6;
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::GiftBox; }
    bool IsEnabled() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // Asks the home screen to rebuild its entrances.
    void CheckActivity() override;
};

} // namespace brindle
