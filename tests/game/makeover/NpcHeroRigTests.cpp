// The NPC rig's look on a small inline rig: one piece a body type, the later one winning, whether
// the rig is dressed through its skin composer or in place; a piece added later shows only once
// the look is refreshed.
#include "../../engine/rig/RigTestKit.h"
#include "../playerdata/PlayerDataFixture.h"

#include "game/makeover/rig/NpcHeroHelper.h"
#include "game/makeover/rig/SkinBaseManager.h"
#include "game/tables/rows/DRSkinInfo.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace brindle::test {

namespace {

constexpr const char* kRig = R"(rig dolly
bone root
slot body bone=root show=body
slot hair-a bone=root show=hair-a
slot hair-b bone=root show=hair-b
slot top-a bone=root show=top-a
picture body slot=body at=0,0 size=10,10
picture hair-a slot=hair-a at=0,0 size=10,10
picture hair-b slot=hair-b at=0,0 size=10,10
picture top-a slot=top-a at=0,0 size=10,10
skin Body
  body
skin Hair_A
  hair-a
skin Hair_B
  hair-b
skin Top_A
  top-a
skin default
animation Idle length=1
  move root 0=0,0 1=0,0
)";

std::string SkinRow(int id, const char* body, const char* path) {
    std::vector<std::string> cells = {"r", std::to_string(id), "0", "0", "False", body, "", path, "", "", "False", "s", "n", "s",
                                      "False", "-1", "-1", "-1", "0", "0"};
    cells.resize(33);
    return fmt::format("{}\n", fmt::join(cells, "|"));
}

constexpr int kBody = 1, kHairA = 2, kHairB = 3, kTop = 4;

} // namespace

class NpcHeroRig : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        LoadRows("SkinInfo", SkinRow(kBody, "Body", "Body") + SkinRow(kHairA, "Hair", "Hair_A") + SkinRow(kHairB, "Hair", "Hair_B") +
                                 SkinRow(kTop, "Top", "Top_A"));
    }
    static std::string Shown(RigStage& stage) {
        Rig& rig = *stage.rig->GetRig();
        std::vector<std::string> on;
        for (const char* slot : {"body", "hair-a", "hair-b", "top-a"})
            if (rig.Slots()[rig.FindSlot(slot)].attachment) on.emplace_back(slot);
        return fmt::format("{}", fmt::join(on, " "));
    }
};

TEST_F(NpcHeroRig, APieceReplacesTheEarlierPieceOfItsBodyType) {
    for (const bool composer : {true, false}) {
        SCOPED_TRACE(composer ? "through the composer" : "in place");
        RigStage stage(InlineRig(kRig));
        NpcHeroHelper& npc = stage.node->AddComponent<NpcHeroHelper>();
        npc.rig = Ref<RigRenderer>(*stage.rig);
        if (composer) {
            npc.skinManager = Ref<ZuvodaSkinManager>(stage.node->AddComponent<ZuvodaSkinManager>());
            npc.InitSkins({kBody, kHairA, kTop}, {kHairB});
            npc.RefreshSkins();
        } else {
            bool done = false;
            npc.Init(0, {kBody, kHairA, kTop}, {kHairB}, [&done] { done = true; });
            EXPECT_TRUE(done) << "a figure dressed in place stands at once";
        }
        EXPECT_EQ(Shown(stage), "body hair-b top-a") << "the exchanged hair over the base hair";

        // A piece put on later waits for the refresh, then takes its body type's place.
        npc.AddSkin(kHairA);
        EXPECT_EQ(Shown(stage), "body hair-b top-a");
        npc.RefreshSkins();
        EXPECT_EQ(Shown(stage), "body hair-a top-a");
    }
}

} // namespace brindle::test
