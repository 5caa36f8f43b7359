/*
 * Sets the cascade count by hand and calls the match handling several times before any frame runs,
 * so the banners queue up, then steps the clock to see them appear one by one.
 */
#include "../BoardFixture.h"

namespace brindle::test {

TEST_F(BoardTest, LongCascadesShowTheirComplimentsASecondApart) {
    // A settled board without matches ends the cascade: 2 passes Good, 4 Super, 6 Yummy, 1 none.
    Open("RGB / GBR");
    const std::pair<int, ComplimentType> cascades[] = {{2, ComplimentType::Good}, {4, ComplimentType::Super}, {6, ComplimentType::Yummy}};
    game.consecutiveCascades = 1;
    game.HandleMatches(false, true, false);
    for (auto [count, type] : cascades) {
        game.consecutiveCascades = count;
        EXPECT_FALSE(game.HandleMatches(false, true, false));
        EXPECT_EQ(game.consecutiveCascades, 0);
    }
    Frame();
    ASSERT_EQ(game.complimentLog.size(), 1u) << "one cascade of 1 shows nothing; the first banner is at once";
    // With the single frame before it this stays just short of a second; the next 0.1 s crosses
    // it.
    Step(0.95f);
    EXPECT_EQ(game.complimentLog.size(), 1u);
    Step(0.1f);
    EXPECT_EQ(game.complimentLog.size(), 2u);
    Step(1.f);
    ASSERT_EQ(game.complimentLog.size(), 3u);
    EXPECT_EQ(game.complimentLog, (std::vector<ComplimentType>{ComplimentType::Good, ComplimentType::Super, ComplimentType::Yummy}));
}

} // namespace brindle::test
