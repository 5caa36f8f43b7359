// The card game's rules apart from its screen: the deck of pairs and the finish dialog's gem
// multiplier.
#include "game/minigames/flip/CasualGameManager.h"

#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace brindle::test {

namespace {
// Each deck entry stands for a pair of cards, so this counts pairs and not single cards.
int CountOf(const std::vector<BrandData>& deck, BrandCellType type) {
    return static_cast<int>(std::count_if(deck.begin(), deck.end(), [type](const BrandData& d) { return d.type == type; }));
}
} // namespace

TEST(FlipRules, TheArrowMultipliesTheGemsTruncatingTowardZero) {
    struct Case {
        float x;
        int gems;
        int paid;
    };
    // Only whole gems are compared. At x = 200, 10 gems pay 12 and 7 pay 8, so the fraction is
    // dropped after multiplying. Both signs of x are covered: 40 and -50 each double the gems.
    const Case cases[] = {
        {40.f, 10, 20}, {-50.f, 10, 20}, {-100.f, 10, 15}, {150.f, 7, 10}, {200.f, 10, 12}, {200.f, 7, 8}, {-236.f, 5, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CasualGameManager::Multiply(c.gems, CasualGameManager::MultiplierAt(c.x)), c.paid) << c.x << " " << c.gems;
}

TEST(FlipRules, AStudyDeckHoldsDistinctTaskPairsOnly) {
    RandomStream random(3);
    // Both chances are 0, which in a normal deck would always deal a star and a chest; the study
    // deck must ignore them.
    const FlipDeckRules rules{11, 0, 0, 0};
    for (int run = 0; run < 20; ++run) {
        const auto deck = CasualGameManager::CreateBrandDatas(true, 3, rules, random);
        ASSERT_EQ(deck.size(), 3u);
        EXPECT_EQ(CountOf(deck, BrandCellType::Task), 3);
        std::set<int> pictures;
        // A set drops duplicates, so a repeated picture would leave fewer than 3 entries.
        for (const BrandData& d : deck) pictures.insert(d.index);
        EXPECT_EQ(pictures.size(), 3u) << "no picture twice";
    }
}

TEST(FlipRules, ANormalDeckHasAGemPairAndTheChancesDecideStarAndChest) {
    RandomStream random(5);
    struct Case {
        int starChance, chestChance;
        int stars, chests;   // in every deck
    };
    // A pair is dealt when the draw 1..100 is above its chance: 100 never, 0 always.
    const Case cases[] = {{100, 100, 0, 0}, {0, 0, 1, 1}, {0, 100, 1, 0}};
    // Task pairs fill whatever the special ones leave: of 10 pairs, the three cases keep 9, 7 and
    // 8.
    for (const Case& c : cases)
        for (int run = 0; run < 20; ++run) {
            const auto deck = CasualGameManager::CreateBrandDatas(false, 10, FlipDeckRules{11, c.starChance, c.chestChance, 0}, random);
            ASSERT_EQ(deck.size(), 10u);
            EXPECT_EQ(CountOf(deck, BrandCellType::Gem), 1);
            EXPECT_EQ(CountOf(deck, BrandCellType::Star), c.stars);
            EXPECT_EQ(CountOf(deck, BrandCellType::Chest), c.chests);
            EXPECT_EQ(CountOf(deck, BrandCellType::Task), 10 - 1 - c.stars - c.chests);
        }
    // A token currency replaces the chest pair.
    const auto deck = CasualGameManager::CreateBrandDatas(false, 10, FlipDeckRules{11, 100, 0, 1501}, random);
    EXPECT_EQ(CountOf(deck, BrandCellType::Chest), 0);
    EXPECT_EQ(CountOf(deck, BrandCellType::TokenCoin), 1);
}

TEST(FlipRules, TheCollectedCountsAddUpPerItemAndClearWithTheGame) {
    // The manager is one shared instance, so counts left in it would carry over into whatever uses
    // it next; EndGame below empties it.
    CasualGameManager& game = CasualGameManager::Instance();
    game.StartGame(CasualGameType::FlipBrand, nullptr);
    game.AddReward(CasualGameManager::kGems, 5, nullptr, {});
    game.AddReward(CasualGameManager::kGems, 5, nullptr, {});
    game.AddReward(CasualGameManager::kCoins, 1, nullptr, {});
    EXPECT_EQ(game.OnGetGameCurrencyCount(CasualGameManager::kGems), 10);
    const auto rewards = game.GetRewards();
    // Three payments make two entries: the gem payments merge into one of 5 + 5 = 10, and the
    // coins form the other.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].id, CasualGameManager::kGems) << "in the order first paid";
    game.EndGame();
    EXPECT_EQ(game.OnGetGameCurrencyCount(CasualGameManager::kGems), 0);
    EXPECT_EQ(game.m_GameType, CasualGameType::None);
}

} // namespace brindle::test
