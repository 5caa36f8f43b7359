// The NPC gift event's tokens on a board stepped with drawing off: how many a level hands out by
// its tier, the first ones placed on plain candies, generator candies capped by the board's ten,
// collected tokens counted up to the level's most, and who gets tokens at all.
#include "../BoardFixture.h"

#include "game/match3/modes/HolidayGift.h"

namespace brindle::test {

class HolidayGifts : public BoardTest {
protected:
    // A 6 x 6 board of three colours on diagonals: 36 plain candies.
    void OpenBoard(const std::string& rows = {}) { Open(BoardText::Level(rows.empty() ? Diagonals(6, 6, -1, -1, '?') : rows)); }
    int Carrying() const {
        int n = 0;
        for (const Tile* t : game.Tiles())
            if (t && t->holidyGift != HolidayGiftType::None) ++n;
        return n;
    }
    HolidayGift Make(int level, std::vector<int> range = {3, 5}) {
        int minSpawn = 0, maxSpawn = 0;
        EXPECT_TRUE(HolidayGift::SpawnRange(level, range, minSpawn, maxSpawn));
        return HolidayGift(game, HolidayGiftType::TokenCoin, minSpawn, maxSpawn, HolidayGift::kGeneratorRate, HolidayGift::kInitGeneralNum,
                           HolidayGift::kMaxGiftNumInRound, 511);
    }
};

TEST_F(HolidayGifts, TheLevelsTierSetsTheTotalAndTheFirstTokens) {
    const struct {
        int level, min, max;
    } kCases[] = {{1, 4, 6}, {100, 4, 6}, {101, 5, 7}, {250, 6, 8}, {1500, 13, 15}};
    for (const auto& c : kCases) {
        OpenBoard();
        HolidayGift gift = Make(c.level);
        EXPECT_EQ(gift.MinSpawnRange, c.min) << c.level;
        EXPECT_EQ(gift.MaxSpawnRange, c.max) << c.level;
        EXPECT_GE(gift.NeedSpawnNum, c.min);
        EXPECT_LE(gift.NeedSpawnNum, c.max);
        gift.InitBoardGift();
        // min(10, MinSpawnRange) tokens at once, each on its own candy.
        EXPECT_EQ(gift.BoardGiftNum, std::min(10, c.min)) << c.level;
        EXPECT_EQ(Carrying(), std::min(10, c.min)) << c.level;
    }
    int lo = 0, hi = 0;
    EXPECT_FALSE(HolidayGift::SpawnRange(1, {3}, lo, hi));
}

TEST_F(HolidayGifts, ASmallBoardGetsAsManyTokensAsItHasCandies) {
    OpenBoard("RGB / GBR");
    HolidayGift gift = Make(1);
    gift.InitBoardGift();
    EXPECT_EQ(gift.BoardGiftNum, 4);
    OpenBoard("RG / GB");
    HolidayGift small = Make(1);
    small.InitBoardGift();
    EXPECT_EQ(small.BoardGiftNum, 4);
    OpenBoard("RG / G#");
    HolidayGift smaller = Make(1);
    smaller.InitBoardGift();
    EXPECT_EQ(smaller.BoardGiftNum, 3);
}

TEST_F(HolidayGifts, TenOnTheBoardStopGeneratorTokensAndCollectedOnesCapAtTheMost) {
    OpenBoard();
    HolidayGift gift = Make(1500);   // 13 to 15 in all, 10 at once
    gift.InitBoardGift();
    ASSERT_EQ(gift.BoardGiftNum, 10);
    ASSERT_FALSE(gift.CanSpawn());
    Tile candy;
    for (int i = 0; i < 200; ++i) gift.OnGeneratorCreateCandy(candy);
    EXPECT_EQ(candy.holidyGift, HolidayGiftType::None);
    EXPECT_EQ(gift.TotalGeneratedNum, 10);
    // One collected frees a place on the board; a token lost may be handed out again.
    candy.holidyGift = HolidayGiftType::TokenCoin;
    gift.OnGiftCollected(candy);
    EXPECT_EQ(gift.BoardGiftNum, 9);
    EXPECT_EQ(candy.holidyGift, HolidayGiftType::None);
    gift.OnCandyReplace();
    EXPECT_EQ(gift.TotalGeneratedNum, 9);
    for (int i = 0; i < 40; ++i) {
        Tile collected;
        collected.holidyGift = HolidayGiftType::TokenCoin;
        gift.OnGiftCollected(collected);
    }
    EXPECT_EQ(gift.TotalCollectedNum, gift.MaxSpawnRange);
    EXPECT_EQ(gift.BoardGiftNum, 0);
}

TEST_F(HolidayGifts, OnlyANormalLevelNeverWonWhileTheEventRunsGetsTokens) {
    EXPECT_TRUE(HolidayGift::Qualifies(true, true, 0));
    EXPECT_FALSE(HolidayGift::Qualifies(true, true, 1));
    EXPECT_FALSE(HolidayGift::Qualifies(true, false, 0));
    EXPECT_FALSE(HolidayGift::Qualifies(false, true, 0));
    // A board set up without a run of the event carries none.
    OpenBoard();
    EXPECT_EQ(game.holidayGift, nullptr);
    EXPECT_EQ(Carrying(), 0);
}

} // namespace brindle::test
