/*
 * Checks how a story character comes to wear a saved or borrowed look. The first tests run the
 * pure decisions on hand-made heroes: which skin replaces which, which status dresses her, and
 * what PlanFor settles from a composer and a foreground. Later ones build nodes in the shared
 * World to check that rigs are created, hidden, shown and replaced, and that a window can crop a
 * rig without shifting it. The last loads skin rows into the tables and checks which status skins
 * survive under a dress.
 */
#include "game/story/dress/LegendDressChangeUI.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/playerdata/ProgressModels.h"

#include <gtest/gtest.h>

namespace brindle::test {

// The swap list is searched in order and the first entry for a skin wins: Hair_Bun is listed twice
// and becomes Hair_Wet, not Hair_Other. Names match by exact case, so hair_bun finds no entry and
// comes back unchanged, as does Shoes.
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
    // The status name stays at its default here, and the fallback has to find this entry as the
    // normal one.
    LegendHero::Status normal;
    normal.inheritBaseSkin = "Pose";
    normal.inheritAdditionalSkins = {"Face_Base"};
    LegendHero::Status sad;
    sad.statusName = LegendHeroStatus::sad;
    sad.inheritAdditionalSkins = {"Face_Sad"};
    hero.statusList = {normal, sad};
    EXPECT_EQ(LegendChangeHelper::StatusFor(hero, LegendHeroStatus::sad)->inheritAdditionalSkins[0], "Face_Sad");
    const LegendHero::Status* laugh = LegendChangeHelper::StatusFor(hero, LegendHeroStatus::laugh);
    // An assert rather than an expect, because the next check dereferences the pointer.
    ASSERT_TRUE(laugh);
    EXPECT_EQ(laugh->inheritBaseSkin, "Pose");
    // The request keeps the expression asked for, so saved skins pick their laughing variant.
    EXPECT_EQ(LegendChangeHelper::RequestFor(laugh, LegendHeroStatus::laugh).status, LegendHeroStatus::laugh);
    LegendHero bare;
    // With no statuses there is no normal entry to fall back to, so the result is null. RequestFor
    // has to accept that null and give a request without added skins.
    EXPECT_FALSE(LegendChangeHelper::StatusFor(bare, LegendHeroStatus::laugh));
    EXPECT_TRUE(LegendChangeHelper::RequestFor(nullptr, LegendHeroStatus::laugh).addSkinList.empty());
}

namespace {

// Answers saved looks from a small table and counts the reads.
class FakeComposer final : public LegendChangeBase {
public:
    // A std::map keeps its elements in place when others are added, so a pointer handed out by
    // GetHeroModel stays valid while the entry exists.
    std::map<int, HeroModel> saved;
    int reads = 0;
    const HeroModel* GetHeroModel(int heroId) override {
        // Counted before the search, so a look that is not found counts as a read too.
        ++reads;
        const auto it = saved.find(heroId);
        return it == saved.end() ? nullptr : &it->second;
    }
    // Planning is what these tests look at, so both ways of putting skins on a rig do nothing.
    void UpdateLegendSkins(LegendInherit&, int, const HeroModel*, const LegendSkinRequest&) override {}
    void UpdateLegendSkins2(LegendInherit&, int, const HeroModel*, const LegendSkinRequest&) override {}
};

// Hero 101, dressed for her normal status in a pose and a face.
LegendHero DressedHero() {
    LegendHero hero;
    hero.heroID = 101;
    // The one entry is the normal one, so a request for another status shows whether the fallback
    // works.
    LegendHero::Status normal;
    normal.inheritBaseSkin = "Pose";
    normal.inheritAdditionalSkins = {"Face_Base"};
    hero.statusList = {normal};
    return hero;
}

} // namespace

TEST(StoryInheritedLook, ARequestWearsTheBorrowedLookOrTheStatusDressing) {
    const LegendHero hero = DressedHero();
    FakeComposer composer;
    // Only 6101 has a look: 6102 and the hero's own id 101 are both unknown to the composer.
    composer.saved[6101].Models.Set("Top", 7);

    struct Case {
        const char* what;
        int inheritHeroId;
        bool wasSucceeded;
        bool dress;
        bool succeeded;
        bool wearsSaved;
    };
    // A missing borrowed look and a missing own look are treated differently. Borrowing 6102 keeps
    // the flag, and the flag then decides whether she is dressed: false gives no dressing, true
    // gives the status dressing. With inheritHeroId 0 she uses her own look; none is saved, yet
    // the status dressing alone is enough, so the flag turns true.
    const Case kCases[] = {
        {"a borrowed look that is saved", 6101, false, true, true, true},
        {"a borrowed look not saved leaves the flag as it was", 6102, false, true, false, false},
        {"a borrowed look not saved, flag already set", 6102, true, true, true, false},
        {"the hero's own look, none saved", 0, false, true, true, false},
    };
    for (const Case& c : kCases) {
        // PlanFor writes its outcome back into the foreground, so each case starts with a new one.
        LegendForeground fg;
        fg.inheritHeroId = c.inheritHeroId;
        fg.status = LegendHeroStatus::laugh;  // no entry of its own: the normal one's dressing
        fg.setInheritSucceed = c.wasSucceeded;
        const LegendInheritPlan plan = LegendChangeHelper::PlanFor(composer, hero, fg);
        EXPECT_EQ(plan.dress, c.dress) << c.what;
        EXPECT_EQ(fg.setInheritSucceed, c.succeeded) << c.what;
        EXPECT_EQ(plan.look != nullptr, c.wearsSaved) << c.what;
        // The request is filled from the normal status in all four cases, even in the one where
        // the plan says not to dress.
        EXPECT_EQ(plan.request.baseSkin, "Pose") << c.what;
        EXPECT_EQ(plan.request.skeletonAnim, "") << c.what;
    }

    // Nothing to dress with: no dressing and no saved look.
    LegendHero bare;
    bare.heroID = 102;
    LegendForeground fg;
    EXPECT_FALSE(LegendChangeHelper::PlanFor(composer, bare, fg).dress);
    EXPECT_FALSE(fg.setInheritSucceed);
}

TEST(StoryInheritedLook, TheTestModeDressesFromTheExactStatusAlone) {
    LegendHero hero = DressedHero();
    LegendHero::Status sad;
    sad.statusName = LegendHeroStatus::sad;
    sad.inheritBaseSkin = "Pose_Sad";
    hero.statusList.push_back(sad);
    FakeComposer composer;
    // A saved look is there to be found, so a read count of zero shows that test mode never asks
    // for it.
    composer.saved[101].Models.Set("Top", 7);
    // This flag is static and outlives the test, so it is reset at the end. The checks in between
    // are expects, which carry on after a failure; a failing assert would return early and leave
    // test mode on for later tests.
    LegendConfig::TestModel = true;

    LegendForeground fg;
    fg.status = LegendHeroStatus::sad;
    fg.setInheritSucceed = false;
    LegendInheritPlan plan = LegendChangeHelper::PlanFor(composer, hero, fg);
    EXPECT_EQ(composer.reads, 0) << "no saved look is read";
    EXPECT_TRUE(plan.dress);
    EXPECT_TRUE(fg.setInheritSucceed);
    EXPECT_FALSE(plan.look);
    EXPECT_EQ(plan.request.baseSkin, "Pose_Sad");
    EXPECT_TRUE(plan.request.addSkinList.empty()) << "only the base skin counts";

    // No fallback to normal: a status without an entry has nothing to wear.
    fg.status = LegendHeroStatus::laugh;
    plan = LegendChangeHelper::PlanFor(composer, hero, fg);
    EXPECT_FALSE(plan.dress);
    // The flag was true after the first plan, so test mode clears it when there is nothing to
    // wear, whereas a missing borrowed look leaves it alone.
    EXPECT_FALSE(fg.setInheritSucceed);
    LegendConfig::TestModel = false;
}

// The clip value follows the sweep line down the picture. With the top at 100 and the bottom at
// -100, it is 0.99 one margin below the top, 0.5 at the middle and 0.01 one margin above the
// bottom.
TEST(StoryInheritedLook, TheSweepUncoversTheAfterLookFromTheTop) {
    const float top = 100.f, bottom = -100.f;
    const float margin = LegendDressChangeUI::kSweepMargin;
    EXPECT_NEAR(LegendDressChangeUI::ClipAt(top, bottom, top - margin), 0.99f, 1e-4f);
    EXPECT_NEAR(LegendDressChangeUI::ClipAt(top, bottom, 0.f), 0.5f, 1e-6f);
    EXPECT_NEAR(LegendDressChangeUI::ClipAt(top, bottom, bottom + margin), 0.01f, 1e-4f);
    // With top equal to bottom, a share of the height would mean dividing by zero, so this case
    // needs a fixed answer.
    EXPECT_EQ(LegendDressChangeUI::ClipAt(top, top, 0.f), 0.f) << "a picture of no height is all uncovered";
}

} // namespace brindle::test

#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace brindle::test {

TEST(StoryInheritedLook, APartsRigsStandHiddenUntilShownAndAReplayedStepReplacesThem) {
    // The rig comes from markup registered in memory. Its child Body is there to show that the
    // layer reaches below the root.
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
    // Init builds the rigs switched off, and ShowByHeroId turns one on.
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
    // The World is shared by the tests, so a root left here would still stand in it for the next
    // one.
    part.Destroy();
}

} // namespace brindle::test

#include "game/story/speech/LegendStageViews.h"

namespace brindle::test {

// The rig is a child of the window, so moving the window would carry it along; PlaceRigWindow has
// to shift it back by the same amount. The offsets leave a window 640 - 20 - 30 = 590 wide and
// 1300 - 400 = 900 high. Corner 0 is the bottom left and corner 2 the top right.
TEST(StoryInheritedLook, TheRigWindowCutsTheFigureWithoutMovingTheRig) {
    Node& figure = World::Instance().Launcher().CreateRoot("Figure");
    figure.SetRect(true);
    figure.SetSizeDelta({640.f, 1300.f});
    Node& window = figure.AddChild("RigWindow");
    Node& rig = window.AddChild("Rig");
    // The lower 400 units and 30 units on the right cut away, 20 on the left.
    LegendHeroUI::PlaceRigWindow(window, rig, {640.f, 1300.f}, {20.f, -30.f}, {400.f, 0.f});
    Vec3 f[4], w[4], r[4];
    figure.WorldCorners(f);
    window.WorldCorners(w);
    rig.WorldCorners(r);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(r[i] - f[i]), 0.f, 1e-3f) << "the rig covers the figure, corner " << i;
    EXPECT_NEAR(w[0].x, f[0].x + 20.f, 1e-3f);
    EXPECT_NEAR(w[0].y, f[0].y + 400.f, 1e-3f);
    EXPECT_NEAR(w[2].x, f[2].x - 30.f, 1e-3f);
    EXPECT_NEAR(w[2].y, f[2].y, 1e-3f);

    // No offsets: the window is the whole figure.
    LegendHeroUI::PlaceRigWindow(window, rig, {640.f, 1300.f}, {0.f, 0.f}, {0.f, 0.f});
    // The same nodes are placed a second time, so this also shows that earlier offsets are
    // replaced and not added to.
    window.WorldCorners(w);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(w[i] - f[i]), 0.f, 1e-3f);
    figure.Destroy();
}

} // namespace brindle::test

#include "../tables/TableFixture.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace brindle::test {

namespace {
// Builds one table line: twenty cells are given, the rest are padded to 33 so the row has its full
// width, and the newline lets rows be joined with a plus.
std::string SkinRowRemoving(int id, const char* body, const char* removes, const char* path) {
    std::vector<std::string> cells = {"r", std::to_string(id), "6001", "0", "False", body, removes, path, "", "", "False", "s", "n", "s",
                                      "False", "-1", "-1", "-1", "0", "0"};
    cells.resize(33);
    return fmt::format("{}\n", fmt::join(cells, "|"));
}
} // namespace

class StoryLookUnderADress : public TablesTest {};

// A borrowed look with a dress keeps the status's own top and bottom from showing under it; a
// look without one, or no look at all, leaves the status's outfit as it is.
TEST_F(StoryLookUnderADress, TheStatusOutfitLosesWhatTheLooksDressTakesOff) {
    LoadRows("SkinInfo", SkinRowRemoving(1, "Top", "", "Top_Hoodie") + SkinRowRemoving(2, "Bottom", "", "Bottom_Joggers") +
                             SkinRowRemoving(3, "Hair", "", "Hair_Bun") + SkinRowRemoving(4, "Dress", "Top,Bottom", "Dress_Evening") +
                             SkinRowRemoving(5, "Top", "", "Top_Blouse"));
    const std::vector<std::string> status = {"Face_Laugh", "Hair_Bun", "Top_Hoodie", "Bottom_Joggers"};
    HeroModel gown;
    gown.Models.Set("Dress", 4);
    HeroModel blouse;
    blouse.Models.Set("Top", 5);
    HeroModel excludedGown = gown;
    // The dress is still chosen, but its skin id 4 is excluded, so what it would take off has to
    // stay.
    excludedGown.ExcludeSkins = {4};
    struct Case {
        const char* name;
        const HeroModel* look;
        std::vector<std::string> kept;
    };
    // Row 4 takes off Top and Bottom, so under the gown Top_Hoodie (row 1) and Bottom_Joggers (row
    // 2) go, while Hair_Bun stays. Face_Laugh has no row and is kept. The blouse is a Top itself,
    // yet it does not remove the status's hoodie.
    const Case cases[] = {
        {"a gown", &gown, {"Face_Laugh", "Hair_Bun"}},
        {"a blouse", &blouse, status},
        {"a gown taken off", &excludedGown, status},
        {"no look", nullptr, status},
    };
    for (const Case& c : cases) EXPECT_EQ(LegendChangeHelper::StatusSkinsOverLook(status, c.look), c.kept) << c.name;
}

} // namespace brindle::test
