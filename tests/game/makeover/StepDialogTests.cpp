// The outfit-coin exchange charges half the missing coins in gems, rounded down.
#include "game/makeover/StepDialogs.h"

#include <gtest/gtest.h>

namespace brindle::test {

TEST(ExchangeOutfit, GemsForTheMissingCoinsRoundDown) {
    const struct {
        int missing, gems;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {41, 20}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(ExchangeOutfitDialog::GemsFor(c.missing), c.gems) << c.missing;
}

} // namespace brindle::test
