// Skins, crossfades, meshes and the rig file's checks.
#include "RigTestKit.h"

#include "engine/render/Graphic.h"
#include "engine/rig/BoneFollower.h"
#include "engine/rig/RigEventNames.h"

#include <cmath>

using namespace brindle;
using namespace brindle::test;

namespace {

// One arm bone with a picture, and two animations that hold it at 0 and at 90 degrees.
const char* kArmRig = R"(rig arm
bone root
bone arm parent=root at=10,0
slot arm bone=arm show=arm
slot hat bone=root show=cap
picture arm slot=arm size=20,100 at=0,50
picture cap slot=hat size=10,10
skin default
  arm cap
animation down length=1
  rotate arm 0=0 1=0
animation up length=1
  rotate arm 0=90 1=90
  color arm 0=#00FFFFFF
)";

// Gives a borrowed pointer to what the slot shows now, or null when it shows nothing. The found
// index is used unchecked, so pass only names of slots the rig has.
const RigAttachment* Shown(Rig& rig, const char* slot) { return rig.Slots()[size_t(rig.FindSlot(slot))].attachment.get(); }

} // namespace

TEST(RigSkins, RootSkinMergesAddsAndRemovesEntries) {
    Rig rig(ToffeeRig());
    const int bow = rig.FindSlot("bow");
    ASSERT_NE(Shown(rig, "bow"), nullptr) << "the default skin wears the bow";

    ASSERT_TRUE(rig.SetSkin("nobow"));
    EXPECT_EQ(Shown(rig, "bow"), nullptr);
    EXPECT_NE(Shown(rig, "head"), nullptr);

    // An empty skin built up from others, as an outfit is composed.
    RigSkin composed("composed");
    // The order shows that merging adds what is absent: "nobow" brings no bow, then "default"
    // supplies it. Entries present in both are held once, so the total equals that of "default"
    // alone.
    composed.AddSkin(*ToffeeRig()->FindSkin("nobow"));
    composed.AddSkin(*ToffeeRig()->FindSkin("default"));
    rig.SetSkin(composed);
    EXPECT_NE(Shown(rig, "bow"), nullptr);
    EXPECT_EQ(rig.Skin().Entries().size(), ToffeeRig()->FindSkin("default")->Entries().size()) << "merging repeats nothing";

    // Remove answers whether an entry was there, so the same call is true once and then false. It
    // edits the skin; the slot is read again after RefreshAttachments has matched the slots to the
    // edited skin.
    EXPECT_TRUE(rig.Skin().Remove(bow, "bow"));
    EXPECT_FALSE(rig.Skin().Remove(bow, "bow"));
    rig.RefreshAttachments();
    EXPECT_EQ(Shown(rig, "bow"), nullptr);

    // With the bow entry gone, what is left is just what "nobow" lists, so taking those away
    // leaves the skin empty.
    rig.Skin().RemoveSkin(*ToffeeRig()->FindSkin("nobow"));
    EXPECT_TRUE(rig.Skin().Empty());
}

TEST(RigSkins, SkinOfAnotherRigLandsOnTheSlotNamedLikeEachAttachment) {
    // A hat rig whose attachments are named after the slots of the rig that wears them.
    auto hats = InlineRig("rig hats\nbone root\nslot any bone=root\npicture bow slot=any size=4,4\n"
                          "picture crown slot=any size=4,4\nskin party\n  bow crown\n");
    Rig rig(ToffeeRig());
    rig.SetSkin("nobow");
    // Matching goes by attachment name against the wearer's slot names, not by the slot "any" the
    // pictures were declared on. "bow" finds Toffee's slot bow, "crown" finds none and is counted
    // in the result.
    const int skipped = rig.Skin().AddSkinByName(*hats->FindSkin("party"), rig.Data());
    EXPECT_EQ(skipped, 1) << "Toffee has no slot named crown";
    rig.SetAttachment(rig.FindSlot("bow"), "bow");
    ASSERT_NE(Shown(rig, "bow"), nullptr);
    // Comparing pointers proves that the slot wears the hat rig's own attachment object, not a
    // picture of the same name from Toffee. The 0 is the index of "any", the sole slot of the hat
    // rig.
    EXPECT_EQ(Shown(rig, "bow"), hats->FindSkin("party")->Find(0, "bow"));
}

TEST(RigSkins, MissingSkinLogsAnErrorAndLeavesTheRigBare) {
    Rig rig(ToffeeRig());
    Log::ExpectErrors(1);
    EXPECT_FALSE(rig.SetSkin("pirate"));
    // The head goes too: an unknown name does not fall back to the default skin.
    EXPECT_EQ(Shown(rig, "head"), nullptr);
}

TEST(RigMixing, CrossfadeWeightsTheNewPoseByElapsedMixTime) {
    const struct {
        float elapsed;
        // "down" holds 0 and "up" holds 90, and the mix lasts one second, so the rotation is 90
        // times the elapsed share: 0.25 s gives 22.5. At 1.5 s the weight has stopped at 1 and the
        // rotation stays 90.
        float rotation;
    } kCases[] = {{0.25f, 22.5f}, {0.5f, 45.f}, {1.0f, 90.f}, {1.5f, 90.f}};
    auto data = InlineRig(kArmRig);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.elapsed);
        // Each case gets a new rig and state, so no mix carries over from the case before.
        Rig rig(data);
        RigState state(rig);
        state.SetMix("down", "up", 1.f);
        state.SetAnimation(0, "down", true);
        // "down" must have been applied before "up" replaces it, so that there is a pose to fade
        // from. This 0.1 s is not part of the mix, which counts from the second SetAnimation.
        state.Update(0.1f);
        const RigTrackEntryPtr up = state.SetAnimation(0, "up", true);
        state.Update(c.elapsed);
        // Bone 1 is the arm: bones keep the order of their lines in the rig text, and root comes
        // first.
        EXPECT_NEAR(rig.Bones()[1].rotation, c.rotation, 1e-3f);
        EXPECT_NEAR(up->MixWeight(), std::min(1.f, c.elapsed), 1e-5f);
    }
}

TEST(RigPose, AnimationsKeyAttachmentsColoursAndDrawOrder) {
    auto data = InlineRig(R"(rig swap
bone root
slot back bone=root show=cap
slot front bone=root show=arm
picture arm slot=front size=20,100
picture cap slot=back size=10,10
skin default
  arm cap
animation swap length=1
  show back 0=cap 0.5=none
  color front 0=#FFFFFFFF 1=#00000000
  order 0=front,back 0.5=setup
)");
    ASSERT_NE(data, nullptr);
    Rig rig(data);
    RigState state(rig);
    // Not looping matters for the last case, which lies at 1.25 s of a 1 s animation. A loop would
    // wrap to 0.25 s and show the cap again.
    state.SetAnimation(0, "swap", false);
    struct Case {
        float step;   // seconds on from the case before
        bool capShown;
        float frontRed;
        // Slot indices in drawing order, with back as 0 and front as 1. The key "front,back"
        // therefore reads {1, 0}, and "setup" returns to the declared {0, 1}.
        std::vector<int> order;
    };
    // At 0.25 s, 0.75 s and the end, where the last keys hold.
    const Case cases[] = {{0.25f, true, 0.75f, {1, 0}}, {0.5f, false, 0.25f, {0, 1}}, {0.5f, false, 0.f, {0, 1}}};
    float at = 0.f;
    for (const Case& c : cases) {
        at += c.step;
        SCOPED_TRACE(at);
        state.Update(c.step);
        EXPECT_EQ(Shown(rig, "back") != nullptr, c.capShown);
        // Red runs evenly from 1 to 0 over the second, so it is 0.75 at 0.25 s, 0.25 at 0.75 s,
        // and 0 from the end on.
        EXPECT_NEAR(rig.Slots()[size_t(rig.FindSlot("front"))].color.r, c.frontRed, 1e-4f);
        EXPECT_EQ(rig.DrawOrder(), c.order);
    }
}

TEST(RigMesh, BonesPlacePartsAndRedZeroSlotsAreFlaggedGrey) {
    auto data = InlineRig(kArmRig);
    // One region for each picture name, as large as the picture it fills.
    data->regions = {{"arm", {0, 0, 20, 100}, {}}, {"cap", {0, 0, 10, 10}, {}}};
    Rig rig(data);
    RigState state(rig);
    state.SetAnimation(0, "up", false);
    state.Update(0.5f);
    MeshBuffer mesh;
    rig.BuildMesh(mesh, Color::White(), 2.f);
    // Two pictures of four corners each, in slot order: vertices 0 to 3 are the arm and 4 to 7 the
    // cap. The indices below rely on this.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // The arm turned a quarter about its bone at (10, 0): its far end now points left.
    float minX = 1e9f;
    for (int i = 0; i < 4; ++i) minX = std::min(minX, mesh.vertices[size_t(i)].position.x);
    // The picture is 100 high and centred at y 50, so it reaches from 0 to 100 along the bone's y
    // axis. A quarter turn sends y to -x, which puts the far edge at 10 - 100 = -90, and the mesh
    // scale of 2 makes that -180.
    EXPECT_NEAR(minX, (10.f - 100.f) * 2.f, 1e-3f);
    EXPECT_EQ(mesh.vertices[0].extra.x, 1.f) << "red 0 draws in greys";
    // No key colours the hat slot, so its vertices stay unflagged although they share the mesh
    // with the arm.
    EXPECT_EQ(mesh.vertices[4].extra.x, 0.f);
}

TEST(RigMesh, BoneFollowerTracksItsBone) {
    RigStage stage(InlineRig(kArmRig));
    stage.rig->scale = 2.f;
    Node& prop = World::Instance().Launcher().CreateRoot("Prop");
    auto& follower = prop.AddComponent<BoneFollower>();
    follower.rig = Ref<RigRenderer>(stage.rig);
    follower.bone = "arm";
    stage.node->SetLocalPosition(Vec3(100.f, 0.f, 0.f));
    RigFrame();
    // The bone's offset of 10 is doubled by the rig's scale and added to the node's 100, giving
    // 120.
    EXPECT_NEAR(prop.WorldPosition().x, 100.f + 10.f * 2.f, 1e-3f);
    // The prop is a root of its own, so the stage's destructor, which destroys just the stage's
    // node, would leave it in the launcher scene.
    prop.DestroyImmediate();
}

TEST(RigFile, FaultsNameTheFileAndLine) {
    const struct {
        // Lines count from 1, with the "rig" line as the first. The last text lacks that line, and
        // its expected fault gives no line number.
        const char* text;
        const char* fault;
    } kCases[] = {
        {"rig a\nbone root\nbone arm parent=leg\n", "inline.rig:3: bone 'arm' has unknown parent 'leg'"},
        {"rig a\nbone root\nslot s bone=root show=hat\n", "inline.rig:3: unknown attachment 'hat'"},
        {"rig a\nbone root\nanimation x length=1\n  rotate root 0=0 2=5\n", "inline.rig:4: key at 2 is past"},
        {"rig a\nbone root\nanimation x length=1\n  wiggle root 0=0\n", "inline.rig:4: unknown timeline 'wiggle'"},
        {"rig a\nbone root\nskin s\n  nothing\n", "inline.rig:4: skin 's' names unknown attachment 'nothing'"},
        {"bone root\n", "no 'rig <name>' line"},
    };
    for (const auto& c : kCases) {
        std::vector<std::string> errors;
        EXPECT_EQ(RigLoader::Parse(c.text, "inline.rig", errors), nullptr) << c.text;
        // Stops the test here, because front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << c.text;
        // A substring search, so an expected fault may be just the start of the message, as with
        // "key at 2 is past".
        EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
    }
}

TEST(RigFile, DeclaredAwaitedEventsAreCheckedAgainstTheRig) {
    RigEventNames::Declare("toffee", "hop");
    RigEventNames::Declare("toffee", "gift");
    RigEventNames::Declare("chest", "gift");   // another rig's: not Toffee's concern
    const std::vector<std::string> faults = RigEventNames::Check(*ToffeeRig());
    // One fault for three declarations: Toffee's rig has "hop", lacks "gift", and the "chest"
    // entry is passed over. The size is asserted before faults[0] is read.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("toffee.rig: code waits for event 'gift'"), std::string::npos) << faults[0];
}
