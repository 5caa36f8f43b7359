// The one sort order: canvases, nested canvases that override sorting, and world sprites take
// their places by sorting layer then order, ties in tree order; cameras draw by depth.
#include "RenderScene.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

#include <map>

using namespace brindle;

namespace {

// Names of the graphics in drawing order, for one pass or all.
std::vector<std::string> DrawOrder(const std::map<uint64_t, std::string>& names) {
    std::vector<std::string> order;
    for (const DrawRecord& r : Renderer::Instance().Records()) {
        auto it = names.find(r.nodeId);
        if (it != names.end()) order.push_back(it->second);
    }
    return order;
}

struct RenderSort : ::testing::Test {
    std::vector<Node*> roots;
    std::map<uint64_t, std::string> names;
    void SetUp() override { Screen::SetSize(375, 812); }
    void TearDown() override {
        for (Node* r : roots) r->DestroyImmediate();
    }
    Canvas& MakeCanvas(const char* name, int layer, int order) {
        Node& n = World::Instance().Launcher().CreateRoot(name);
        roots.push_back(&n);
        Canvas& c = n.AddComponent<Canvas>();
        c.sortingLayer = layer;
        c.sortingOrder = order;
        return c;
    }
    Image& Add(Node& parent, const char* name) {
        Image& image = test::AddImage(parent, name, {0.f, 0.f}, {50.f, 50.f}, nullptr, Color::White());
        names[image.GetNode().InstanceId()] = name;
        return image;
    }
};

} // namespace

TEST_F(RenderSort, AcrossTwoCanvasesByLayerThenOrder) {
    Canvas& top = MakeCanvas("Top", 0, 5);
    Canvas& under = MakeCanvas("Under", 0, 1);
    Add(top.GetNode(), "a1");
    Node& nested = top.GetNode().AddChild("Nested");
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortingOrder = 0;
    Add(nested, "n1");
    Add(top.GetNode(), "a2");
    Add(under.GetNode(), "u1");
    Node& plain = under.GetNode().AddChild("PlainNested");
    plain.AddComponent<Canvas>().sortingOrder = 99;   // without override it draws inside its parent
    Add(plain, "u2");
    Canvas& higherLayer = MakeCanvas("Higher", 1, -50);
    Add(higherLayer.GetNode(), "h1");

    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"n1", "u1", "u2", "a1", "a2", "h1"}));

    // Order changed at run time takes effect on the next frame; equal keys keep tree order.
    under.sortingOrder = 5;
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"n1", "a1", "a2", "u1", "u2", "h1"}));
}

TEST_F(RenderSort, SpritesInterleaveWithCameraCanvases) {
    Node& world = World::Instance().Launcher().CreateRoot("SortWorld");
    roots.push_back(&world);
    Camera& camera = world.AddChild("Camera").AddComponent<Camera>();
    camera.GetNode().SetLocalPosition({0.f, 0.f, 10.f});
    auto sprite = test::WholeSprite(test::FrameTexture(8, 1));
    for (auto [name, order] : {std::pair{"s5", 5}, std::pair{"s0", 0}}) {
        Node& n = world.AddChild(name);
        auto& r = n.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.sortingOrder = order;
        names[n.InstanceId()] = name;
    }
    Canvas& canvas = MakeCanvas("CameraCanvas", 0, 3);
    canvas.mode = CanvasMode::Camera;
    canvas.worldCamera = &camera;
    Add(canvas.GetNode(), "c3");

    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"s0", "c3", "s5"}));
    // The camera canvas fills the camera's view: its rect is the screen at the camera's scale.
    Vec3 corners[4];
    canvas.GetNode().WorldCorners(corners);
    EXPECT_NEAR(corners[2].y - corners[0].y, camera.orthographicSize * 2.f, 1e-3f);
    EXPECT_NEAR(corners[0].z, 10.f - canvas.planeDistance, 1e-3f);
}

TEST_F(RenderSort, CamerasByDepthChangedAtRunTime) {
    Node& root = World::Instance().Launcher().CreateRoot("Cameras");
    roots.push_back(&root);
    Camera& first = root.AddChild("First").AddComponent<Camera>();
    Camera& second = root.AddChild("Second").AddComponent<Camera>();
    first.backgroundColor = Color(1, 0, 0);
    second.backgroundColor = Color(0, 1, 0);
    first.SetDepth(1.f);
    Renderer::Instance().BuildFrame(375, 812);
    auto clears = [] {
        std::vector<float> reds;
        for (const RenderPass& p : Renderer::Instance().Frame().passes)
            if (p.clear == ClearFlags::Color) reds.push_back(p.clearColor.r);
        return reds;
    };
    EXPECT_EQ(clears(), (std::vector<float>{0.f, 1.f}));
    first.SetDepth(-1.f);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(clears(), (std::vector<float>{1.f, 0.f}));
}

TEST_F(RenderSort, GroupAlphaMultipliesAndRectMaskCulls) {
    Canvas& canvas = MakeCanvas("Groups", 0, 0);
    Node& outer = canvas.GetNode().AddChild("Outer");
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& inner = outer.AddChild("Inner");
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    innerGroup.interactable = false;
    Image& faded = Add(inner, "faded");
    Node& clip = canvas.GetNode().AddChild("Clip");
    clip.SetSizeDelta({100.f, 100.f});
    clip.AddComponent<RectMask>();
    Add(clip, "inside");
    Add(clip, "outside").GetNode().SetAnchoredPosition({400.f, 0.f});

    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"faded", "inside"}));
    const auto& frame = Renderer::Instance().Frame();
    const DrawRecord& fadedRecord = Renderer::Instance().Records()[0];
    EXPECT_FLOAT_EQ(frame.vertices[fadedRecord.firstVertex].color.a, 0.25f);
    EXPECT_TRUE(frame.batches[Renderer::Instance().Records()[1].batch].useClip);
    EXPECT_FALSE(CanvasGroup::InteractableAt(faded.GetNode()));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(faded.GetNode()));

    innerGroup.ignoreParentGroups = true;
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_FLOAT_EQ(frame.vertices[Renderer::Instance().Records()[0].firstVertex].color.a, 0.5f);
    outer.GetComponent<CanvasGroup>()->interactable = false;
    innerGroup.interactable = true;
    EXPECT_TRUE(CanvasGroup::InteractableAt(faded.GetNode())) << "a group ignoring its parents ignores their flags too";
}

TEST_F(RenderSort, CameraConversionsRoundTrip) {
    Node& root = World::Instance().Launcher().CreateRoot("Conversions");
    roots.push_back(&root);
    Camera& camera = root.AddChild("Camera").AddComponent<Camera>();
    camera.GetNode().SetLocalPosition({2.f, 3.f, 10.f});
    camera.orthographicSize = 4.f;
    camera.viewport = {0.f, 0.5f, 1.f, 0.5f};   // the upper half of the screen

    const Vec3 centre = camera.WorldToScreenPoint({2.f, 3.f, 0.f});
    EXPECT_NEAR(centre.x, 187.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 609.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f) << "z is the distance in front of the camera";
    const Vec3 corner = camera.WorldToViewportPoint({2.f + 4.f * camera.Aspect(), 7.f, 0.f});
    EXPECT_NEAR(corner.x, 1.f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.f, 1e-5f);
    for (Vec3 p : {Vec3(0.f, 0.f, 0.f), Vec3(-1.5f, 6.25f, 2.f)}) {
        const Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p));
        EXPECT_NEAR(glm::length(back - p), 0.f, 1e-4f);
    }

    // A turned canvas point lands back in its rect's own space.
    Canvas& canvas = MakeCanvas("ConversionCanvas", 0, 0);
    canvas.SetScaleFactor(0.5f);
    canvas.UpdatePlacement();
    Node& turned = canvas.GetNode().AddChild("Turned");
    turned.SetAnchoredPosition({100.f, -200.f});
    turned.SetLocalEuler({0.f, 0.f, 90.f});
    Vec2 local;
    const Vec3 world = turned.TransformPoint({10.f, 20.f, 0.f});
    ASSERT_TRUE(Canvas::ScreenPointToLocalPoint(turned, Canvas::WorldToScreenPoint(nullptr, world), nullptr, local));
    EXPECT_NEAR(local.x, 10.f, 1e-3f);
    EXPECT_NEAR(local.y, 20.f, 1e-3f);
    EXPECT_NEAR(world.x, 187.5f + (100.f - 20.f) * 0.5f, 1e-3f) << "overlay world space is screen pixels";
}

TEST_F(RenderSort, NeighboursSharingMaterialAndTextureBatch) {
    Canvas& canvas = MakeCanvas("Batches", 0, 0);
    const SpritePtr disc = test::WholeSprite(test::DiscTexture(8, Color::White()));
    for (const char* name : {"b1", "b2", "b3"}) Add(canvas.GetNode(), name).SetSprite(disc);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 1);
    EXPECT_EQ(Renderer::Instance().Stats().vertices, 12);

    // A per-object copy is another material: the middle one breaks the run, and its changes stay its own.
    Image& middle = *canvas.GetNode().FindChild("b2")->GetComponent<Image>();
    const MaterialPtr shared = Material::DefaultUI();
    middle.SetMaterial(shared->Copy());
    middle.GetMaterial()->SetFloat("_Amount", 0.5f);
    EXPECT_FALSE(shared->HasProperty("_Amount"));
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 3);

    // A vertex hook that throws loses its own graphic for the frame, logged; the rest draw.
    middle.AddVertexModifier([](MeshBuffer&) { throw EmptyRefError("use of a destroyed object"); });
    Log::ExpectErrors(1);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"b1", "b3"}));
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 1);
}

// Graphics styled alike each keep a copy of one material (labels with the same outline): equal
// parameters draw the same, so the copies share a batch; one that differs breaks the run.
TEST_F(RenderSort, CopiesOfAMaterialWithEqualParametersBatch) {
    Canvas& canvas = MakeCanvas("Copies", 0, 0);
    const SpritePtr disc = test::WholeSprite(test::DiscTexture(8, Color::White()));
    const MaterialPtr styled = Material::DefaultUI()->Copy();
    styled->SetFloat("_Amount", 0.5f);
    for (const char* name : {"c1", "c2", "c3"}) {
        Image& image = Add(canvas.GetNode(), name);
        image.SetSprite(disc);
        image.SetMaterial(styled->Copy());
    }
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 1);

    Image& middle = *canvas.GetNode().FindChild("c2")->GetComponent<Image>();
    middle.GetMaterial()->SetFloat("_Amount", 0.25f);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 3);
    middle.GetMaterial()->SetFloat("_Amount", 0.5f);
    middle.GetMaterial()->SetFloat("_Other", 1.f);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 3) << "a parameter more is another look";
}

TEST_F(RenderSort, HideLayerIsKeptEnabledButNotDrawn) {
    Canvas& canvas = MakeCanvas("Hiding", 0, 0);
    Add(canvas.GetNode(), "shown");
    Image& hidden = Add(canvas.GetNode(), "hidden");
    hidden.GetNode().SetLayer(Layer::Hide);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(hidden.GetNode().ActiveInHierarchy());
    EXPECT_TRUE(hidden.IsActiveAndEnabled()) << "Hide keeps the node working, only undrawn";

    hidden.GetNode().SetLayer(Layer::UI);
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(DrawOrder(names), (std::vector<std::string>{"shown", "hidden"}));
}

// Rows of a list alternate pictures (a card, then the icon on it): each shape joins the latest
// batch of its picture when nothing drawn since overlaps it, so the rows take a draw a picture,
// and a shape over something drawn since keeps its place after it. A wholly clear picture
// leaves the screen as it was and is not drawn.
TEST_F(RenderSort, ShapesJoinAnEarlierBatchOnlyPastWhatTheyDoNotOverlap) {
    Canvas& canvas = MakeCanvas("Rows", 0, 0);
    const SpritePtr card = test::WholeSprite(test::FrameTexture(8, 2));
    const SpritePtr icon = test::WholeSprite(test::DiscTexture(8, Color::White()));
    for (int row = 0; row < 4; ++row) {
        const std::string cardName = "card" + std::to_string(row), iconName = "icon" + std::to_string(row);
        Image& back = Add(canvas.GetNode(), cardName.c_str());
        back.SetSprite(card);
        back.GetNode().SetAnchoredPosition({0.f, -60.f * float(row)});
        Image& front = Add(back.GetNode(), iconName.c_str());
        front.SetSprite(icon);
        front.GetNode().SetSizeDelta({30.f, 30.f});
    }
    auto batchOf = [&](const std::string& name) {
        for (const DrawRecord& r : Renderer::Instance().Records())
            if (names[r.nodeId] == name) return int(r.batch);
        return -1;
    };
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 2);
    EXPECT_EQ(batchOf("card3"), batchOf("card0"));
    EXPECT_EQ(batchOf("icon3"), batchOf("icon0"));
    EXPECT_LT(batchOf("card0"), batchOf("icon0"));

    // The second card moved over the first icon is drawn after it, and so is everything that
    // overlaps the second card's batch from then on.
    canvas.GetNode().FindChild("card1")->SetAnchoredPosition({10.f, -10.f});
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_GT(batchOf("card1"), batchOf("icon0"));
    EXPECT_GT(batchOf("icon1"), batchOf("card1"));
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 4);

    Image& clear = Add(canvas.GetNode(), "clear");
    clear.SetColor(Color(1.f, 1.f, 1.f, 0.f));
    clear.GetNode().SetSizeDelta({375.f, 812.f});
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(batchOf("clear"), -1);
    EXPECT_EQ(Renderer::Instance().Stats().drawCalls, 4);
    clear.SetColor(Color(1.f, 1.f, 1.f, 0.01f));
    Renderer::Instance().BuildFrame(375, 812);
    EXPECT_EQ(batchOf("clear"), 4) << "a faint picture is drawn, last";
}
