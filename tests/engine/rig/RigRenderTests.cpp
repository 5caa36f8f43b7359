// A rig draws as one graphic in the world and inside a canvas, takes a renderer-wide material
// (grey mode) and honours sprite mask interaction, all with drawing off.
#include "RigTestKit.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Builds a rig that draws one quad. Each call parses the text and makes a texture anew, so two
// renderers given separate results share no data or atlas. The region must be named "arm" like the
// picture.
std::shared_ptr<RigData> PaintedArmRig() {
    auto data = InlineRig("rig arm\nbone root\nslot arm bone=root show=arm\npicture arm slot=arm size=2,1\n"
                          "skin default\n  arm\nanimation wave length=1\n  rotate root 0=0 1=30\n");
    // 64 bytes: 4 by 4 pixels of four channels, all at full value.
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    data->atlas = std::make_shared<Texture>(4, 4, white, "arm atlas");
    data->regions = {{"arm", {0, 0, 4, 4}, {}}};
    return data;
}

// Finds the graphic's record by address in the list of the last built frame, or null if it has
// none there. Look it up again after each BuildFrame instead of keeping the pointer.
const DrawRecord* RecordOf(const Graphic& g) {
    for (const auto& r : Renderer::Instance().Records())
        if (r.graphic == &g) return &r;
    return nullptr;
}

} // namespace

TEST(RigRender, DrawsInTheWorldAndInACanvasWithOverridesAndMaskInteraction) {
    Scene& scene = World::Instance().Launcher();
    Node& world = scene.CreateRoot("RigWorld");
    world.AddChild("Camera").AddComponent<Camera>();
    RigStage worldRig(PaintedArmRig(), "WorldRig");
    worldRig.rig->maskInteraction = MaskInteraction::VisibleInside;
    worldRig.rig->Play("wave", true);

    Node& canvas = scene.CreateRoot("RigCanvas");
    canvas.AddComponent<Canvas>();
    Node& holder = canvas.AddChild("Holder");
    auto& uiRig = holder.AddComponent<RigRenderer>();
    uiRig.SetData(PaintedArmRig());
    // The 2 by 1 picture becomes 100 by 50 in canvas units.
    uiRig.scale = 50.f;
    const MaterialPtr grey = Material::Create("Custom/UI/Gray");
    uiRig.SetMaterialOverride(grey);

    // The scene's update phases run first, so that BuildFrame gathers rigs that have already been
    // updated.
    RigFrame();
    Renderer::Instance().BuildFrame(375, 812);
    const DrawRecord* inWorld = RecordOf(*worldRig.rig);
    const DrawRecord* inCanvas = RecordOf(uiRig);
    ASSERT_NE(inWorld, nullptr);
    ASSERT_NE(inCanvas, nullptr);
    EXPECT_EQ(inWorld->vertexCount, 4u);
    EXPECT_EQ(inCanvas->vertexCount, 4u);

    const auto& batches = Renderer::Instance().Frame().batches;
    // A record's batch is an index into the batches of the same frame, so both must be read before
    // the next BuildFrame.
    const DrawBatch& worldBatch = batches[inWorld->batch];
    EXPECT_TRUE(worldBatch.stencil.test) << "visible inside the world's sprite masks";
    EXPECT_EQ(worldBatch.material, RigRenderer::DefaultMaterial());
    EXPECT_EQ(worldBatch.texture, worldRig.rig->Data()->atlas);
    EXPECT_EQ(batches[inCanvas->batch].material, grey);

    // Null takes the override away, and the rig goes back to the default material. No scene frame
    // is needed in between: building the frame again is enough to pick up the change.
    uiRig.SetMaterialOverride(nullptr);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Frame().batches[RecordOf(uiRig)->batch].material, RigRenderer::DefaultMaterial());

    // The world rig hangs under neither of these roots; its stage destroys it when the test
    // returns.
    canvas.DestroyImmediate();
    world.DestroyImmediate();
}
