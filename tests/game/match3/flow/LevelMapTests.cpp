// The level map's arithmetic: how many pages the trail has, where the screen's foot goes so the
// current stage shows with the ones to come above it, and the marker's short-way turn.
#include "game/match3/flow/LevelMapDialog.h"

#include <gtest/gtest.h>

namespace brindle::test {

TEST(LevelMap, PagesAndTheTrailFootFollowTheCurrentLevel) {
    EXPECT_EQ(LevelMapDialog::TotalPages(500, 1), 29) << "always a page more than the levels need";
    EXPECT_EQ(LevelMapDialog::TotalPages(60, 61), 5);
    const struct {
        int level, page;
        float foot;
    } kCases[] = {
        {1, 1, 0.f},                    // the first two stay at the page's start
        {2, 1, 0.f},
        {3, 1, 1624.f / 18.f},
        {18, 1, 16 * 1624.f / 18.f},
        {19, 2, 1624.f - 1624.f / 18.f},   // a page's first stage keeps the last one of the page below in sight
        {40, 3, 2 * 1624.f + 180.44444f},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(LevelMapDialog::PageOf(c.level), c.page) << c.level;
        EXPECT_NEAR(LevelMapDialog::TrailFoot(c.level), c.foot, 0.01f) << c.level;
    }
}

TEST(LevelMap, TheMarkerTurnsTheShortWayRound) {
    EXPECT_FLOAT_EQ(RotateAvatar::LerpAngle(0.f, 180.f, 0.5f), 90.f);
    EXPECT_FLOAT_EQ(RotateAvatar::LerpAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(RotateAvatar::LerpAngle(170.f, 0.f, 2.f), 0.f) << "a share above 1 stops at the goal";
}

} // namespace brindle::test
