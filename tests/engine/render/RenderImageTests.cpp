// Image meshes: fills cover the fraction of the rect they should, sliced borders keep their
// size, tiles repeat at the sprite's size, aspect and native size follow the sprite, and the
// quads are kept until what they were built from changes.
#include "RenderScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brindle;

namespace {

// Sums half the cross product of two edges of each triangle. The absolute value makes winding
// irrelevant, but triangles that overlap are counted twice, so a fill that covers a part two times
// shows up as too large an area. A mesh with no indices gives 0.
float Area(const MeshBuffer& mesh) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Packs min x, min y, max x and max y into x, y, z and w, the same order as FillCase::bounds. An
// empty mesh gives back the starting values, with min above max, which no expected bounds can
// match.
Vec4 Bounds(const MeshBuffer& mesh) {
    Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Vertex& v : mesh.vertices)
        b = {std::min(b.x, v.position.x), std::min(b.y, v.position.y), std::max(b.z, v.position.x), std::max(b.w, v.position.y)};
    return b;
}

// Each test gets its own canvas root, and TearDown removes it with all images still under it, even
// when an ASSERT has ended the test early.
struct RenderImage : ::testing::Test {
    Node* root = nullptr;
    void SetUp() override {
        root = &World::Instance().Launcher().CreateRoot("ImageTests");
        root->AddComponent<Canvas>();
    }
    void TearDown() override { root->DestroyImmediate(); }
    // The rect is centred on the node's origin, so a 100 x 100 image spans -50 to 50 on both axes.
    Image& Make(Vec2 size, SpritePtr sprite) {
        return test::AddImage(*root, "image", {0.f, 0.f}, size, std::move(sprite), Color::White());
    }
};

struct FillCase {
    const char* name;
    FillMethod method;
    // Its meaning depends on the method: horizontal 0 is left and 1 right, vertical 1 is top, and
    // radial 0, 1, 2 and 3 are bottom, right, top and left.
    int origin;
    bool clockwise;
    // The sweep in degrees that an amount of 1 stands for: with 180, a full amount covers half the
    // rect. Only the radial cases depend on it.
    float arc;
    float amount;
    float area;       // of a 100 x 100 rect
    Vec4 bounds;      // min x, min y, max x, max y
};

} // namespace

TEST_F(RenderImage, FillsCoverTheirFraction) {
    // Area and bounds are both needed, as either alone can hide a mistake. Five eighths clockwise
    // from the bottom sweeps 225 degrees and ends at the upper right corner, so its bounds are the
    // whole rect and only the area of 6250 tells it from a full turn.
    const FillCase cases[] = {
        {"half from the left", FillMethod::Horizontal, 0, true, 360.f, 0.5f, 5000.f, {-50, -50, 0, 50}},
        {"quarter from the right", FillMethod::Horizontal, 1, true, 360.f, 0.25f, 2500.f, {25, -50, 50, 50}},
        {"quarter from the top", FillMethod::Vertical, 1, true, 360.f, 0.25f, 2500.f, {-50, 25, 50, 50}},
        {"radial quarter clockwise from the top", FillMethod::Radial, 2, true, 360.f, 0.25f, 2500.f, {0, 0, 50, 50}},
        {"radial quarter counter-clockwise from the top", FillMethod::Radial, 2, false, 360.f, 0.25f, 2500.f, {-50, 0, 0, 50}},
        {"radial five eighths from the bottom", FillMethod::Radial, 0, true, 360.f, 0.625f, 6250.f, {-50, -50, 50, 50}},
        {"radial eighth: a triangle to the corner", FillMethod::Radial, 1, false, 360.f, 0.125f, 1250.f, {0, 0, 50, 50}},
        {"full arc of half a turn", FillMethod::Radial, 3, true, 180.f, 1.f, 5000.f, {-50, 0, 50, 50}},
        {"full turn", FillMethod::Radial, 0, true, 360.f, 1.f, 10000.f, {-50, -50, 50, 50}},
    };
    for (const FillCase& c : cases) {
        Image& image = Make({100.f, 100.f}, nullptr);
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillArcDegrees = c.arc;
        image.SetFillAmount(c.amount);
        // A reference, so everything is measured before the node is destroyed below.
        const MeshBuffer& mesh = image.Mesh();
        EXPECT_NEAR(Area(mesh), c.area, 0.5f) << c.name;
        const Vec4 b = Bounds(mesh);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], c.bounds[i], 0.01f) << c.name << " bound " << i;
        image.GetNode().DestroyImmediate();
    }
}

TEST_F(RenderImage, SlicedBordersKeepTheirSize) {
    const SpritePtr frame = test::WholeSprite(test::FrameTexture(32, 8), Vec4(8.f));
    struct Case { const char* name; Vec2 size; float multiplier; float corner; size_t quads; };
    // The drawn border is 8 divided by the multiplier, so 2 gives 4. In a rect 10 wide two borders
    // of 8 do not fit and get 5 each; the middle column has no width left, and 2 columns by 3 rows
    // make 6 quads.
    const Case cases[] = {
        {"border at its pixel size", {100.f, 100.f}, 1.f, 8.f, 9},
        {"multiplier halves the border", {100.f, 100.f}, 2.f, 4.f, 9},
        {"a rect narrower than both borders shares it (no middle column)", {10.f, 100.f}, 1.f, 5.f, 6},
    };
    for (const Case& c : cases) {
        Image& image = Make(c.size, frame);
        image.type = ImageType::Sliced;
        image.pixelsPerUnitMultiplier = c.multiplier;
        const MeshBuffer& mesh = image.Mesh();
        // An ASSERT, because the next checks index into the vertices.
        ASSERT_EQ(mesh.vertices.size(), c.quads * 4u) << c.name;
        // The first quad is the lower-left corner: it spans the border, and samples the border texels.
        EXPECT_NEAR(mesh.vertices[3].position.x - mesh.vertices[0].position.x, c.corner, 1e-4f) << c.name;
        // The same for every case: however wide the border is drawn, it samples the same 8 of 32
        // texels.
        EXPECT_NEAR(mesh.vertices[3].uv.x, 8.f / 32.f, 1e-6f) << c.name;
        image.GetNode().DestroyImmediate();
    }
    Image& hollow = Make({100.f, 100.f}, frame);
    hollow.type = ImageType::Sliced;
    hollow.fillCenter = false;
    // Nine quads less the centre one.
    EXPECT_EQ(hollow.Mesh().vertices.size(), 8u * 4u);
}

TEST_F(RenderImage, TilesRepeatAndCutTheLast) {
    Image& image = Make({80.f, 32.f}, test::WholeSprite(test::FrameTexture(32, 4)));
    image.type = ImageType::Tiled;
    const MeshBuffer& mesh = image.Mesh();
    // 80 / 32 = 2.5, so two whole tiles and one 16 wide, in a single row because the height is
    // exactly one tile. Vertex 10 is on the right side of the third tile, where u stops at 16 / 32
    // = 0.5.
    ASSERT_EQ(mesh.vertices.size(), 3u * 4u);
    EXPECT_NEAR(Area(mesh), 80.f * 32.f, 0.01f);
    EXPECT_NEAR(mesh.vertices[10].uv.x, 0.5f, 1e-5f) << "the last tile is cut in half";
}

TEST_F(RenderImage, AspectAndNativeSizeFollowTheSprite) {
    std::vector<uint8_t> px(64 * 32 * 4, 255);
    auto wide = test::WholeSprite(Texture::FromStraightRgba(64, 32, px.data(), "wide"), Vec4(0.f), 50.f);
    Image& image = Make({100.f, 100.f}, wide);
    image.preserveAspect = true;
    // The 64 x 32 sprite is fitted to the full width of 100, which makes it 100 * 32 / 64 = 50
    // high.
    const Vec4 b = Bounds(image.Mesh());
    EXPECT_NEAR(b.z - b.x, 100.f, 1e-4f);
    EXPECT_NEAR(b.w - b.y, 50.f, 1e-4f);
    image.SetNativeSize();
    EXPECT_EQ(image.GetNode().Size(), Vec2(128.f, 64.f)) << "50 pixels per unit draws at twice the pixel size";

    // Trimmed padding keeps the drawn part where the untrimmed picture would have it.
    auto trimmed = std::make_shared<Sprite>(*wide);
    trimmed->padding = {16.f, 0.f, 16.f, 0.f};   // 96 wide before trimming
    Image& padded = Make({96.f, 32.f}, trimmed);
    // The rect spans -48 to 48 and stands for the untrimmed 96 texels, so 16 of padding on either
    // side leaves -32 to 32.
    const Vec4 p = Bounds(padded.Mesh());
    EXPECT_NEAR(p.x, -32.f, 1e-4f);
    EXPECT_NEAR(p.z, 32.f, 1e-4f);
}

namespace {

// Everything the mesh shows, so two meshes can be compared whole.
std::vector<float> Flatten(const MeshBuffer& mesh) {
    std::vector<float> out;
    for (const Vertex& v : mesh.vertices)
        out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    // The indices are part of the comparison, so the same vertices joined into other triangles
    // count as a difference.
    for (uint32_t i : mesh.indices) out.push_back(float(i));
    return out;
}

} // namespace

// A picture keeps its quads from call to call while nothing they are built from changes, and
// builds them again, as a new picture would, when a setting, the sprite, the colour or the rect
// does, even a public setting written without a setter.
TEST_F(RenderImage, KeepsItsQuadsUntilWhatTheyShowChanges) {
    const SpritePtr frame = test::WholeSprite(test::FrameTexture(32, 4), Vec4(4.f));
    const SpritePtr disc = test::WholeSprite(test::DiscTexture(16, Color::White()));
    Node& holder = root->AddChild("holder");
    holder.SetRect(true);
    holder.SetSizeDelta({200.f, 200.f});
    Image& image = test::AddImage(holder, "image", {0.f, 0.f}, {100.f, 80.f}, frame, Color::White());
    image.type = ImageType::Sliced;

    image.Mesh();
    // Read after a first call, so that the build which makes the quads is not counted as a change.
    const uint32_t built = image.MeshBuilds();
    image.Mesh();
    image.Mesh();
    EXPECT_EQ(image.MeshBuilds(), built) << "nothing changed: the quads are kept";

    const struct {
        const char* name;
        // The changes add up from entry to entry and their order matters: resizing the parent
        // reaches the image only because the entry before it stretched the anchors.
        std::function<void()> change;
    } kChanges[] = {
        {"type", [&] { image.type = ImageType::Filled; }},
        {"fill method", [&] { image.fillMethod = FillMethod::Radial; }},
        {"fill origin", [&] { image.fillOrigin = 2; }},
        {"fill direction", [&] { image.fillClockwise = false; }},
        {"fill arc", [&] { image.fillArcDegrees = 180.f; }},
        {"fill amount", [&] { image.SetFillAmount(0.3f); }},
        {"aspect", [&] { image.preserveAspect = true; }},
        {"sprite", [&] { image.SetSprite(disc); }},
        {"colour", [&] { image.SetColor(Color{1.f, 0.5f, 0.25f, 0.5f}); }},
        {"size", [&] { image.GetNode().SetSizeDelta({60.f, 90.f}); }},
        {"pivot", [&] { image.GetNode().SetPivot({0.f, 1.f}); }},
        {"stretched over its parent", [&] {
             image.GetNode().SetAnchors({0.f, 0.f}, {1.f, 1.f});
             image.GetNode().SetSizeDelta({0.f, 0.f});
         }},
        {"the parent's rect, which a stretched rect follows", [&] { holder.SetSizeDelta({150.f, 120.f}); }},
        {"slicing", [&] { image.type = ImageType::Sliced; }},
        {"centre", [&] { image.fillCenter = false; }},
        {"pixels per unit", [&] { image.pixelsPerUnitMultiplier = 2.f; }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.name);
        image.Mesh();
        const uint32_t before = image.MeshBuilds();
        c.change();
        const std::vector<float> kept = Flatten(image.Mesh());
        // Exactly one build, even for the entry that calls two setters, since the quads are
        // rebuilt when Mesh() is asked for and not at each change.
        EXPECT_EQ(image.MeshBuilds(), before + 1);
        // The same picture made afresh draws the same quads.
        Image& fresh = test::AddImage(holder, "fresh", {0.f, 0.f}, {1.f, 1.f}, image.GetSprite(), image.GetColor());
        Node& node = fresh.GetNode();
        const Node& shown = image.GetNode();
        // The fresh image starts as 1 x 1 and takes over the shown one's layout. Its position is
        // not copied, because the vertices are relative to the node.
        node.SetAnchors(shown.AnchorMin(), shown.AnchorMax());
        node.SetPivot(shown.Pivot());
        node.SetSizeDelta(shown.SizeDelta());
        for (bool Image::*field : {&Image::preserveAspect, &Image::fillCenter, &Image::fillClockwise}) fresh.*field = image.*field;
        fresh.type = image.type;
        fresh.fillMethod = image.fillMethod;
        fresh.fillOrigin = image.fillOrigin;
        fresh.fillArcDegrees = image.fillArcDegrees;
        fresh.pixelsPerUnitMultiplier = image.pixelsPerUnitMultiplier;
        fresh.SetFillAmount(image.FillAmount());
        EXPECT_EQ(Flatten(fresh.Mesh()), kept);
        node.DestroyImmediate();
    }
}

// A vertex modifier may read state of its own, so a picture with one is built on every call.
TEST_F(RenderImage, AModifiedPictureIsBuiltOnEveryCall) {
    Image& image = Make({100.f, 100.f}, test::WholeSprite(test::DiscTexture(16, Color::White())));
    float shift = 0.f;
    image.AddVertexModifier([&shift](MeshBuffer& mesh) {
        for (Vertex& v : mesh.vertices) v.position.x += shift;
    });
    image.Mesh();
    shift = 10.f;
    // Only the captured variable changed, nothing the image could compare. Quads kept from the
    // first call would still start at -50; a new build gives -50 + 10 = -40.
    EXPECT_EQ(Bounds(image.Mesh()).x, -40.f);
}
