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

#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace brindle::test {

TEST(StoryInheritedLook, APartsRigsStandHiddenUntilShownAndAReplayedStepReplacesThem) {
    TemplateLibrary::Instance().AddSource("storytest/Rig", R"(<Node name="Rig" rect="false"><Node name="Body" rect="false"/></Node>)");
    auto rigged = std::make_shared<LegendHero>();
    rigged->heroID = 101;
    rigged->inheritPrefab = "storytest/Rig";
    rigged->inheritPrefabOffset = Vec3(10.f, 20.f, 0.f);
    rigged->inheritScale = 0.5f;
    auto pictured = std::make_shared<LegendHero>();
    pictured->heroID = 102;
    Node& part = World::Instance().Launcher().CreateRoot("Part");
    LegendInherit& rigs = part.AddComponent<LegendInherit>();

    rigs.Init({rigged, pictured});
    Node* rig = rigs.GetByHeroId(101);
    ASSERT_TRUE(rig);
    EXPECT_FALSE(rigs.GetByHeroId(102)) << "a hero without a rig gets none";
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_EQ(rig->Find("Body")->GetLayer(), LegendInherit::kRigLayer) << "the whole rig is on the rig camera's layer";
    EXPECT_FLOAT_EQ(rig->LocalScale().x, 0.5f);
    ASSERT_TRUE(rigs.InheritCamera.TryGet());
    EXPECT_TRUE(rigs.InheritCamera->GetNode().ActiveSelf()) << "a part with a rig turns its camera on";
    EXPECT_TRUE(rigs.RigTexture());

    rigs.ShowByHeroId(101);
    EXPECT_TRUE(rig->ActiveSelf());
    rigs.HideAll(false);
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_EQ(rigs.GetByHeroId(101), rig) << "hiding keeps the rig";

    // The next step of a replay plays on the same stage: its own rigs, the earlier ones gone.
    Ref<Node> earlier(*rig);
    rigs.Init({pictured});
    EXPECT_FALSE(earlier.TryGet());
    EXPECT_FALSE(rigs.GetByHeroId(101));
    EXPECT_FALSE(rigs.InheritCamera->GetNode().ActiveSelf()) << "no rig, no camera";
    part.Destroy();
}

} // namespace brindle::test
