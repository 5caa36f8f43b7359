#include "game/story/dress/LegendDressChangeUI.h"
#include "game/story/foregrounds/LegendInherit.h"

#include <gtest/gtest.h>

namespace brindle::test {

TEST(StoryInheritedLook, SwapsASavedSkinByTheFirstMatchingEntry) {
    const std::vector<LegendInheritReplaceSkin> swaps = {{"Hair_Bun", "Hair_Wet"}, {"Hair_Bun", "Hair_Other"}, {"Top_Hoodie", ""}};
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case kCases[] = {{"Hair_Bun", "Hair_Wet"}, {"Top_Hoodie", ""}, {"hair_bun", "hair_bun"}, {"Shoes", "Shoes"}};
    for (const Case& c : kCases) EXPECT_EQ(LegendChangeHelper::GetReplaceSkinPath(c.path, swaps), c.expected) << c.path;
}

TEST(StoryInheritedLook, AStatusWithoutItsDressingFallsBackToNormal) {
    LegendHero hero;
    LegendHero::Status normal;
    normal.inheritBaseSkin = "Pose";
    normal.inheritAdditionalSkins = {"Face_Base"};
    LegendHero::Status sad;
    sad.statusName = LegendHeroStatus::sad;
    sad.inheritAdditionalSkins = {"Face_Sad"};
    hero.statusList = {normal, sad};
    EXPECT_EQ(LegendChangeHelper::StatusFor(hero, LegendHeroStatus::sad)->inheritAdditionalSkins[0], "Face_Sad");
    const LegendHero::Status* laugh = LegendChangeHelper::StatusFor(hero, LegendHeroStatus::laugh);
    ASSERT_TRUE(laugh);
    EXPECT_EQ(laugh->inheritBaseSkin, "Pose");
    // The request keeps the expression asked for, so saved skins pick their laughing variant.
    EXPECT_EQ(LegendChangeHelper::RequestFor(laugh, LegendHeroStatus::laugh).status, LegendHeroStatus::laugh);
    LegendHero bare;
    EXPECT_FALSE(LegendChangeHelper::StatusFor(bare, LegendHeroStatus::laugh));
    EXPECT_TRUE(LegendChangeHelper::RequestFor(nullptr, LegendHeroStatus::laugh).addSkinList.empty());
}

TEST(StoryInheritedLook, TheSweepUncoversTheAfterLookFromTheTop) {
    const float top = 100.f, bottom = -100.f;
    const float margin = LegendDressChangeUI::kSweepMargin;
    EXPECT_NEAR(LegendDressChangeUI::ClipAt(top, bottom, top - margin), 0.99f, 1e-4f);
    EXPECT_NEAR(LegendDressChangeUI::ClipAt(top, bottom, 0.f), 0.5f, 1e-6f);
    EXPECT_NEAR(LegendDressChangeUI::ClipAt(top, bottom, bottom + margin), 0.01f, 1e-4f);
    EXPECT_EQ(LegendDressChangeUI::ClipAt(top, top, 0.f), 0.f) << "a picture of no height is all uncovered";
}

} // namespace brindle::test
