// The skin composer and the hero rig on a small inline rig: saved looks rebuilt in both orders,
// excluded pieces, the animation queue of a change and the automatic reset of its temporary skin.
#include "../../engine/rig/RigTestKit.h"
#include "../playerdata/PlayerDataFixture.h"

#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/SkinBaseManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/rows/DRSkinInfo.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace brindle::test {

namespace {

constexpr const char* kRig = R"(rig dolly
bone root
slot hair-a bone=root show=hair-a
slot hair-b bone=root show=hair-b
slot top-a bone=root show=top-a
slot lips-a bone=root show=lips-a
slot foam bone=root show=foam
picture hair-a slot=hair-a at=0,0 size=10,10
picture hair-b slot=hair-b at=0,0 size=10,10
picture top-a slot=top-a at=0,0 size=10,10
picture lips-a slot=lips-a at=0,0 size=10,10
picture foam slot=foam at=0,0 size=10,10
skin Hair_A
  hair-a
skin Hair_B
  hair-b
skin Top_A
  top-a
skin Lips_A
  lips-a
skin Tmp_Foam
  foam
skin default
animation wink length=1
  move root 0=0,0 1=0,0
animation Wash length=0.5
  move root 0=0,0 0.5=0,0
)";

// A skin row: id, body type, rig skin, and the animation (with its passing skin) a change plays.
std::string SkinRow(int id, const char* body, const char* path, const char* anim = "-1", const char* animSkin = "-1") {
    std::vector<std::string> cells = {"r", std::to_string(id), "0", "0", "False", body, "", path, "", "", "False", "s", "n", "s",
                                      "False", "-1", anim, animSkin, "0", "0"};
    cells.resize(33);
    return fmt::format("{}\n", fmt::join(cells, "|"));
}

} // namespace

class SkinComposer : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        LoadRows("SkinInfo", SkinRow(1, "Hair", "Hair_A") + SkinRow(2, "Hair", "Hair_B", "Wash", "Tmp_Foam") + SkinRow(3, "Top", "Top_A") +
                                 SkinRow(4, "Lips", "Lips_A"));
        ProxyManager::Instance().InitProxy();
        stage = std::make_unique<RigStage>(InlineRig(kRig));
        manager = &stage->node->AddComponent<ZuvodaSkinManager>();
    }
    void TearDown() override {
        stage.reset();
        PlayerDataTest::TearDown();
    }
    bool Shows(std::string_view slot) const {
        Rig& rig = *stage->rig->GetRig();
        return rig.Slots()[rig.FindSlot(slot)].attachment != nullptr;
    }
    std::unique_ptr<RigStage> stage;
    ZuvodaSkinManager* manager = nullptr;
};

TEST_F(SkinComposer, AddedSkinsSurviveBodyTypeRemovalsOnlyWhenAddedLast) {
    HeroModel look;
    look.Models.Set("Hair", 1);
    look.Models.Set("Top", 3);
    RestoreArgs args;
    args.heroModel = &look;
    args.addSkinList = {"Hair_B"};
    args.removeBodyTypes = {"Hair"};
    manager->RestoreSkins(args);
    // The list comes first and the saved hair's removal takes none of Hair_B's pieces.
    EXPECT_TRUE(Shows("hair-b"));
    EXPECT_FALSE(Shows("hair-a"));
    EXPECT_TRUE(Shows("top-a"));

    manager->ResetRootSkin();
    args.removeBodyTypes = {"Top"};
    args.addSkinList = {"Top_A"};
    manager->RestoreSkins(args);
    EXPECT_FALSE(Shows("top-a"));   // added first, then removed with the saved top
    manager->ResetRootSkin();
    manager->RestoreSkins2(args);
    EXPECT_TRUE(Shows("top-a"));    // added last: it covers the saved look
}

TEST_F(SkinComposer, AnExcludedSavedPieceShowsNothingAndEffectFoldersClampThePose) {
    HeroModel look;
    look.Models.Set("Hair", 1);
    look.Models.Set("Lips", 4);
    look.ExcludeSkins = {4};
    RestoreArgs args;
    args.heroModel = &look;
    manager->RestoreSkins(args);
    EXPECT_TRUE(Shows("hair-a"));
    EXPECT_FALSE(Shows("lips-a"));

    manager->poseId = 9;
    EXPECT_EQ(manager->GetEffectPath(), "ZuvodaPos6/");
    EXPECT_EQ(manager->poseId, 6);
    manager->poseId = 0;
    EXPECT_EQ(manager->GetEffectPath(), "ZuvodaPos1/");
    EXPECT_EQ(manager->poseId, 0);
}

// A change with an animation completes only after it, and its passing skin is gone afterwards;
// the idle wink's own completions never move the queue.
TEST_F(SkinComposer, AChangeWaitsForItsAnimationAndDropsItsPassingSkin) {
    Node& stageNode = World::Instance().Launcher().CreateRoot("HeroStage");
    HeroHelper& hero = stageNode.AddComponent<HeroHelper>();
    hero.heroId = 6101;
    hero.skinManager = Ref<ZuvodaSkinManager>(*manager);
    hero.InitAnimation(true);
    hero.InitSkins(2, {1, 3}, {}, true);
    EXPECT_TRUE(Shows("hair-a"));
    EXPECT_EQ(hero.GetCurrentSkinId("Hair"), 1);   // the defaults enter the look

    RigFrames(2.5f);   // two full winks: nothing waits on them
    bool done = false;
    hero.UpdateSkin(2, true, true, false, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(Shows("foam"));   // the passing skin while the animation plays
    RigFrames(0.6f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Shows("foam"));
    EXPECT_TRUE(Shows("hair-b"));
    EXPECT_FALSE(Shows("hair-a"));
    ASSERT_TRUE(ProxyManager::userProxy()->GetHeroData(6101));
    EXPECT_EQ(*ProxyManager::userProxy()->GetHeroData(6101)->Models.Find("Hair"), 2);
    stageNode.DestroyImmediate();
}

} // namespace brindle::test
