/*
 * Builds a frame name from an item's kind and count: the kind selects a row of thresholds, and the
 * position of the highest one reached becomes the number at the end of the name.
 */
#include "game/store/StoreRewardSprites.h"


#include <array>
#include <fmt/format.h>

namespace brindle {

namespace {

constexpr int kGems = 2;
constexpr int kCoins = 3;
constexpr int kTickets = 19;

// The smallest count of each pile, from the first picture up.
constexpr std::array<int, 6> kGemSteps{0, 200, 700, 1500, 4000, 8000};
constexpr std::array<int, 3> kCoinSteps{0, 3000, 8000};
constexpr std::array<int, 2> kTicketSteps{0, 5};
constexpr std::array<int, 3> kBoosterSteps{0, 4, 8};

// The thresholds must rise, as the last one reached wins. The first is never compared, so zero or
// less gives 1. A count of 1500 gems passes 200, 700 and 1500, which gives step 4 and
// "Store/gems_4".
template <std::size_t N> int Step(const std::array<int, N>& steps, int count) {
    int step = 1;
    for (std::size_t i = 1; i < N; ++i)
        if (count >= steps[i]) step = static_cast<int>(i) + 1;
    return step;
}

} // namespace

std::string StoreRewardSprites::ByCount(int itemId, int count) {
    if (itemId == kGems) return fmt::format("Store/gems_{}", Step(kGemSteps, count));
    if (itemId == kCoins) return fmt::format("Store/coins_{}", Step(kCoinSteps, count));
    if (itemId == kTickets) return fmt::format("Store/tickets_{}", Step(kTicketSteps, count));
    return {};
}

std::string StoreRewardSprites::Booster(int /*itemId*/, int count) {
    return fmt::format("Store/boosters_{}", Step(kBoosterSteps, count));
}

} // namespace brindle
