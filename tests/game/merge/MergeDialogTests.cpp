#include "game/merge/dialogs/UIMergeBoosterDialog.h"
#include "game/merge/screen/MergeUI.h"

#include <gtest/gtest.h>

#include <string>

namespace brindle::test {

// One gem per started minute of the wait left; nothing for a wait that is over.
TEST(MergeInfoBar, ASkipCostsOneGemPerStartedMinute) {
    const struct {
        int seconds, gems;
    } kCases[] = {{61, 2}, {60, 1}, {1, 1}, {0, 0}, {-4, 0}, {3600, 60}, {3601, 61}};
    for (const auto& c : kCases) EXPECT_EQ(MergeUI::SkipPrice(c.seconds), c.gems) << c.seconds << " s left";
}

// The booster dialog's line: what the booster on does, else the choice the chapter offers.
TEST(MergeBoosterDialog, TheLineFollowsTheBoosterOnAndTheChapter) {
    const struct {
        bool x2, x4;
        int section;
        std::string key;
    } kCases[] = {{false, false, 40, "1131"}, {false, false, 55, "1144"}, {true, false, 40, "1142"},
                  {false, true, 60, "1143"}, {true, true, 60, "1143"}};
    for (const auto& c : kCases) EXPECT_EQ(UIMergeBoosterDialog::DescKey(c.x2, c.x4, c.section), c.key) << c.x2 << c.x4 << c.section;
}

} // namespace brindle::test
