// Medal skills: the highest owned level of a family counts, the boost is ceil((Buff + 1) x num)
// in single precision, scenes without a skill pass the number unchanged.
#include "../playerdata/PlayerDataFixture.h"

#include "game/competitions/MedalDescCell.h"
#include "game/competitions/SkillManager.h"
#include "game/playerdata/UserProxy.h"

namespace brindle::test {
namespace {

// Tests medal skills against the game's own SkillInfo and Item tables. SetUp loads the tables,
// then starts the proxies and then the skill manager; a test gives the user medals through Own and
// asks the manager for levels and boosted numbers. The user's items are the shared state that
// decides which boosts apply.
class Skills : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The offline switch is static, so TearDown turns it off again for the tests that follow.
        Http::SetOffline(true);
        LoadRows("SkillInfo", ReadWhole(SourceFile("content/tables/rewards/SkillInfo.txt")));
        // The Item table is dropped first, so the one loaded next holds the rows of both files,
        // joined into one text.
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/rewards/Item.txt")));
        ProxyManager::Instance().InitProxy();
        SkillManager::Instance().Init();
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static void Own(std::initializer_list<int> medals) {
        for (int medal : medals) ProxyManager::userProxy()->AddItem(medal, 1);
    }
    static const SkillManager& skills() { return SkillManager::Instance(); }
};

TEST_F(Skills, TheHighestOwnedLevelCounts) {
    // With no medal owned, level and id are both 0 and the reward of 25 passes through unchanged.
    EXPECT_EQ(skills().GetMedalLevel(208), 0);
    EXPECT_EQ(skills().GetMaxMedalId(208), 0);
    EXPECT_EQ(skills().GetRewardDiamond(25, SceneType::ALBUM), 25);
    // Owning the third level is enough; the family's first medal, 208, is not owned here.
    Own({228});
    EXPECT_EQ(skills().GetMedalLevel(208), 3);      // level 3 alone
    EXPECT_EQ(skills().GetMaxMedalId(208), 228);
    // With two levels of one family owned, 211 at level 2 wins over 201.
    Own({201, 211});
    EXPECT_EQ(skills().GetMedalLevel(201), 2);
    EXPECT_EQ(skills().GetMaxMedalId(201), 211);
}

TEST_F(Skills, BoostsRoundUpInSinglePrecisionAndOnlyWhereTheFamilyApplies) {
    struct Case {
        int num;
        SkillType type;
        int level;
        int expected;
    };
    // Buffs as authored: experience 0.05/0.1/0.15, discount -0.05/-0.1/-0.15, more gems and coins
    // 0.1/0.2/0.3.
    const Case cases[] = {
        {25, SkillType::DIAMOND_REWARD_MORE, 1, 28},   // 27.5 up
        {25, SkillType::DIAMOND_DISCOUNT, 2, 23},      // 22.5 up, never below the exact price
        {10, SkillType::DIAMOND_REWARD_MORE, 2, 12},
        {0, SkillType::STAR_REWARD_MORE, 3, 0},
        {7, SkillType::EXP, 0, 7},
        {100, SkillType::EXP, 3, 115},
    };
    // Ten at level 2 shows why precision matters. The float 1.2 lies slightly above 1.2, so a
    // product in double would round up to 13, while in float it comes to exactly 12. Level 0
    // leaves 7 as it is.
    for (const Case& c : cases) EXPECT_EQ(skills().GetNumBySkill(c.num, c.type, c.level), c.expected) << c.num;

    Own({207, 209});
    // A level 1 buff of 0.1 turns 100 into 110. The same reward can gain in one scene and stay at
    // 100 in another.
    EXPECT_EQ(skills().GetRewardStar(100, SceneType::PVP_MATCH), 110);
    EXPECT_EQ(skills().GetRewardStar(100, SceneType::COOP_MATCH), 100);   // family 210 not owned
    EXPECT_EQ(skills().GetRewardDiamond(100, SceneType::COOP_MATCH), 110);
    EXPECT_EQ(skills().GetRewardDiamond(100, SceneType::NORMAL_MATCH), 100);
    EXPECT_EQ(skills().GetRewardExp(100, SceneType::HighScore), 100);
}

TEST_F(Skills, TheBuffTextIsAPercentWithAtMostSevenDigits) {
    EXPECT_EQ(MedalDescCell::BuffText(0.1f), "10%");
    EXPECT_EQ(MedalDescCell::BuffText(-0.05f), "-5%");
    EXPECT_EQ(MedalDescCell::BuffText(0.15f), "15%");
    // Seven significant digits give 12.34568. The same limit hides the binary error of 0.15f,
    // which reads as a clean 15.
    EXPECT_EQ(MedalDescCell::BuffText(0.123456789f), "12.34568%");
    EXPECT_EQ(MedalDescCell::GetPosX(-1), -100.f);
    EXPECT_EQ(MedalDescCell::GetPosX(8), -350.f);
}

} // namespace
} // namespace brindle::test
