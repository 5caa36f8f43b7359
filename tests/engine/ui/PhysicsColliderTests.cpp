// World hit shapes: point queries by layer mask through a view, and press, drag and release.
#include "UiTestKit.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// Builds small boards of tagged world nodes and checks which collider shapes answer a point, by
// direct query and by pointer input. The first test reads hits back as tags while scale, layer
// mask, limit and the enabled switch change between queries. The second sends presses through the
// shared ColliderInput and a camera, and records the events of one shape in a log. The screen
// points of the shapes are taken from the camera itself, so they follow its size and viewport.
Node& Cell(Node& board, std::string name, Vec2 at, int layer, std::string tag) {
    Node& n = board.AddChild(std::move(name));
    n.SetRect(false);
    n.SetLocalPosition({at, 0});
    n.SetLayer(layer);
    n.SetTag(std::move(tag));
    return n;
}

// Keeps the order of the hits, so comparing the result also checks which shape is reported first.
std::vector<std::string> Tags(const std::vector<ColliderHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.tag);
    return out;
}

} // namespace

TEST_F(UiFixture, PhysicsPointQueriesHonourLayerMaskLimitAndSwitch) {
    Node& board = World::Instance().Launcher().CreateRoot("Board");
    m_extraRoots.push_back(&board);
    Node& tile = Cell(board, "Tile", {0, 0}, Layer::Default, "Tile");
    auto& box = tile.AddComponent<BoxCollider2D>();
    box.size = {1, 1};
    Node& coin = Cell(board, "Coin", {0.4f, 0}, Layer::Default, "Coin");   // above the tile
    coin.AddComponent<CircleCollider2D>().radius = 0.3f;
    Node& guide = Cell(board, "Hint", {0, 0}, Layer::Guide, "Hint");
    guide.AddComponent<BoxCollider2D>().size = {3, 3};
    tile.SetLocalScale({2, 2, 1});   // the box now spans -1 .. 1

    EXPECT_EQ(Tags(Physics2D::OverlapPoint({0.5f, 0}, Layer::Mask(Layer::Default))), (std::vector<std::string>{"Coin", "Tile"}));
    // Without a mask the guide layer answers too. x = 0.5 lies in the hint (-1.5 .. 1.5), the coin
    // (0.1 .. 0.7) and the tile (-1 .. 1), and the shape added last comes first.
    EXPECT_EQ(Tags(Physics2D::OverlapPoint({0.5f, 0})), (std::vector<std::string>{"Hint", "Coin", "Tile"}));
    EXPECT_EQ(Tags(Physics2D::OverlapPoint({0.5f, 0}, Layer::Everything, 1)), (std::vector<std::string>{"Hint"}));
    EXPECT_EQ(Tags(Physics2D::OverlapPoint({0.9f, 0}, Layer::Mask(Layer::Default))), (std::vector<std::string>{"Tile"}))
        << "outside the circle, inside the scaled box";
    box.SetEnabled(false);
    EXPECT_EQ(Tags(Physics2D::OverlapPoint({0.9f, 0}, Layer::Mask(Layer::Default))), (std::vector<std::string>{}));

    // Through a camera ten units tall centred on the origin, drawing the lower half of the screen.
    auto& camera = board.AddChild("Camera").AddComponent<Camera>();
    camera.orthographicSize = 5.f;
    camera.cullingMask = Layer::Mask(Layer::Default);
    camera.viewport = {0, 0, 1, 0.5f};
    // Ten units over the lower 812 pixels make 81.2 pixels a unit, so the coin's centre lands near
    // (407, 406).
    const Vec2 coinOnScreen = Vec2(camera.WorldToScreenPoint({0.4f, 0, 0}));
    EXPECT_LT(coinOnScreen.y, 1624.f / 2);
    // The tile's box is still switched off here, which leaves the coin alone on the default layer.
    EXPECT_EQ(Tags(Physics2D::QueryScreenPoint(camera, coinOnScreen)), (std::vector<std::string>{"Coin"}))
        << "the camera's culling mask leaves out the guide layer";
    EXPECT_TRUE(Physics2D::QueryScreenPoint(camera, {375, 1200}).empty()) << "nothing outside its viewport";
}

TEST_F(UiFixture, PhysicsPressDragAndReleaseReachThePressedShapeUnlessTheUiCoversIt) {
    Node& board = World::Instance().Launcher().CreateRoot("Board");
    m_extraRoots.push_back(&board);
    Node& tile = Cell(board, "Tile", {0, 0}, Layer::Default, "Tile");
    auto& shape = tile.AddComponent<BoxCollider2D>();
    std::vector<std::string> log;
    shape.onPress.Add([&](const ColliderPointerEvent& e) { log.push_back("press"); });
    shape.onDrag.Add([&](const ColliderPointerEvent& e) { log.push_back(e.over ? "drag over" : "drag off"); });
    shape.onRelease.Add([&](const ColliderPointerEvent& e) { log.push_back(e.over ? "release over" : "release off"); });

    auto& camera = board.AddChild("Camera").AddComponent<Camera>();
    auto& input = ColliderInput::Instance();
    input.SetCamera(&camera);
    const Vec2 centre = Vec2(camera.WorldToScreenPoint({0, 0, 0}));
    const Vec2 away = Vec2(camera.WorldToScreenPoint({2, 0, 0}));
    Press(centre);
    MoveTo(centre + Vec2(10, 0));
    MoveTo(away);
    // The release still goes to the shape that took the press, though the pointer has left it;
    // e.over tells the two apart.
    Release(away);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "drag over", "drag off", "release off"}));

    // A dialog's hit area over the board takes the press instead.
    log.clear();
    Node& cover = AddRect(Root(), "Dim", {375, 812}, {750, 1624});
    cover.AddComponent<Box>().SetAlpha(0.f);
    Tap(centre);
    EXPECT_TRUE(log.empty());
    // ColliderInput outlives this test, so it must not keep a pointer to the board's camera.
    input.SetCamera(nullptr);
}
