// Image meshes: fills cover the fraction of the rect they should, sliced borders keep their
// size, tiles repeat at the sprite's size, and aspect and native size follow the sprite.
#include "RenderScene.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

float Area(const MeshBuffer& mesh) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Vec4 Bounds(const MeshBuffer& mesh) {
    Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Vertex& v : mesh.vertices)
        b = {std::min(b.x, v.position.x), std::min(b.y, v.position.y), std::max(b.z, v.position.x), std::max(b.w, v.position.y)};
    return b;
}

struct RenderImage : ::testing::Test {
    Node* root = nullptr;
    void SetUp() override {
        root = &World::Instance().Launcher().CreateRoot("ImageTests");
        root->AddComponent<Canvas>();
    }
    void TearDown() override { root->DestroyImmediate(); }
    Image& Make(Vec2 size, SpritePtr sprite) {
        return test::AddImage(*root, "image", {0.f, 0.f}, size, std::move(sprite), Color::White());
    }
};

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float arc;
    float amount;
    float area;       // of a 100 x 100 rect
    Vec4 bounds;      // min x, min y, max x, max y
};

} // namespace

TEST_F(RenderImage, FillsCoverTheirFraction) {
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
        ASSERT_EQ(mesh.vertices.size(), c.quads * 4u) << c.name;
        // The first quad is the lower-left corner: it spans the border, and samples the border texels.
        EXPECT_NEAR(mesh.vertices[3].position.x - mesh.vertices[0].position.x, c.corner, 1e-4f) << c.name;
        EXPECT_NEAR(mesh.vertices[3].uv.x, 8.f / 32.f, 1e-6f) << c.name;
        image.GetNode().DestroyImmediate();
    }
    Image& hollow = Make({100.f, 100.f}, frame);
    hollow.type = ImageType::Sliced;
    hollow.fillCenter = false;
    EXPECT_EQ(hollow.Mesh().vertices.size(), 8u * 4u);
}

TEST_F(RenderImage, TilesRepeatAndCutTheLast) {
    Image& image = Make({80.f, 32.f}, test::WholeSprite(test::FrameTexture(32, 4)));
    image.type = ImageType::Tiled;
    const MeshBuffer& mesh = image.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 3u * 4u);
    EXPECT_NEAR(Area(mesh), 80.f * 32.f, 0.01f);
    EXPECT_NEAR(mesh.vertices[10].uv.x, 0.5f, 1e-5f) << "the last tile is cut in half";
}

TEST_F(RenderImage, AspectAndNativeSizeFollowTheSprite) {
    std::vector<uint8_t> px(64 * 32 * 4, 255);
    auto wide = test::WholeSprite(Texture::FromStraightRgba(64, 32, px.data(), "wide"), Vec4(0.f), 50.f);
    Image& image = Make({100.f, 100.f}, wide);
    image.preserveAspect = true;
    const Vec4 b = Bounds(image.Mesh());
    EXPECT_NEAR(b.z - b.x, 100.f, 1e-4f);
    EXPECT_NEAR(b.w - b.y, 50.f, 1e-4f);
    image.SetNativeSize();
    EXPECT_EQ(image.GetNode().Size(), Vec2(128.f, 64.f)) << "50 pixels per unit draws at twice the pixel size";

    // Trimmed padding keeps the drawn part where the untrimmed picture would have it.
    auto trimmed = std::make_shared<Sprite>(*wide);
    trimmed->padding = {16.f, 0.f, 16.f, 0.f};   // 96 wide before trimming
    Image& padded = Make({96.f, 32.f}, trimmed);
    const Vec4 p = Bounds(padded.Mesh());
    EXPECT_NEAR(p.x, -32.f, 1e-4f);
    EXPECT_NEAR(p.z, 32.f, 1e-4f);
}
