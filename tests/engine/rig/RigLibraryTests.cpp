// A rig named by a template field loads from the content package, starts in its skin and
// animation, and plays to its end without pictures (drawing off).
#include "RigTestKit.h"

#include "engine/asset/Assets.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigLibrary.h"

using namespace brindle;
using namespace brindle::test;

// The fields are looked up by name first, since a template can set just what the type registers.
TEST(RigLibrary, TemplateFieldsLoadTheRigAndStartItsAnimation) {
    const TypeInfo* type = TypeRegistry::Find("RigRenderer");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"rig", "skin", "animation", "loop", "maskInteraction"})
        EXPECT_NE(type->FindField(field), nullptr) << field;

    const std::string previousRoot = Assets::Instance().PackageRoot();
    // Three steps up from the rig's file undo the three parts of "rigs/toffee/toffee.rig" and give
    // the package root.
    Assets::Instance().SetPackageRoot(std::filesystem::path(ToffeeRig()->sourcePath).parent_path().parent_path().parent_path().string());
    Node& node = World::Instance().Launcher().CreateRoot("TemplatedToffee");
    // Kept inactive while the fields are filled in, because activation is what loads the rig and
    // applies skin and animation. The old root returns right after, so the load must finish inside
    // SetActive.
    node.SetActive(false);
    auto& rig = node.AddComponent<RigRenderer>();
    rig.rigAsset = {"rigs/toffee/toffee.rig"};
    rig.startSkin = "nobow";
    rig.startAnimation = "point";
    rig.startLoop = false;
    node.SetActive(true);
    Assets::Instance().SetPackageRoot(previousRoot);

    ASSERT_NE(rig.Data(), nullptr);
    EXPECT_EQ(rig.Data(), RigLibrary::Get("rigs/toffee/toffee.rig")) << "loaded once, shared";
    EXPECT_EQ(rig.GetRig()->Slots()[size_t(rig.GetRig()->FindSlot("bow"))].attachment, nullptr);
    bool completed = false;
    // Added after the start, so it relies on the entry still playing. The |= keeps a completion
    // through later notices.
    rig.State()->Current(0)->listeners.Add([&](const RigNotice& n) { completed |= n.kind == RigNoticeKind::Complete; });
    RigFrames(1.5f);
    EXPECT_TRUE(completed);
    node.DestroyImmediate();
}
