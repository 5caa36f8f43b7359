// The canvas scaler: scale factors by width-or-height match, and anchored templates that hold
// on tall and less tall screens.
#include "UiTestKit.h"

#include "engine/ui/Button.h"

#include <cmath>

using namespace brindle;
using namespace brindle::uitest;

TEST_F(UiFixture, UiCanvasScalerMatchesWidthOrHeight) {
    struct Case {
        const char* name;
        Vec2 screen;
        float match;
        float scale;
    };
    const Case kCases[] = {
        {"9:16 by width", {1080, 1920}, 0.f, 1.44f},
        {"9:21 by width", {1080, 2520}, 0.f, 1.44f},
        {"9:16 by height", {1080, 1920}, 1.f, 1920.f / 1624.f},
        {"9:21 halfway", {1080, 2520}, 0.5f, std::sqrt(1.44f * 2520.f / 1624.f)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(int(c.screen.x), int(c.screen.y));
        m_scaler->SetMatch(c.match);
        EXPECT_NEAR(m_scaler->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(Root().Size().x * c.scale, c.screen.x, 0.01f) << "the canvas covers the screen";
        EXPECT_NEAR(Root().Size().y * c.scale, c.screen.y, 0.01f);
        EXPECT_FLOAT_EQ(Root().GetComponent<Canvas>()->ScaleFactor(), m_scaler->ScaleFactor());
    }
}

TEST_F(UiFixture, UiCanvasScalerKeepsAnAnchoredButtonOnScreenFrom9By16To9By21) {
    // A close button anchored to the top right, a play button to the bottom centre.
    Node& close = Root().AddChild("Close");
    close.SetAnchors({1, 1}, {1, 1});
    close.SetPivot({1, 1});
    close.SetAnchoredPosition({-24, -24});
    close.SetSizeDelta({96, 96});
    close.AddComponent<Box>();
    int closes = 0;
    close.AddComponent<Button>().onClick.Add([&] { ++closes; });
    Node& play = Root().AddChild("Play");
    play.SetAnchors({0.5f, 0}, {0.5f, 0});
    play.SetPivot({0.5f, 0});
    play.SetAnchoredPosition({0, 120});
    play.SetSizeDelta({420, 140});
    play.AddComponent<Box>();

    const Vec2 kScreens[] = {{1080, 1920}, {1080, 2520}};
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(screen.y);
        Screen::SetSize(int(screen.x), int(screen.y));
        Frame();
        for (Node* n : {&close, &play}) {
            Vec3 corners[4];
            n->WorldCorners(corners);   // world space of a canvas is screen pixels
            for (const Vec3& p : corners) {
                EXPECT_GE(p.x, 0.f) << n->Name();
                EXPECT_LE(p.x, screen.x) << n->Name();
                EXPECT_GE(p.y, 0.f) << n->Name();
                EXPECT_LE(p.y, screen.y) << n->Name();
            }
        }
        // Its top-right corner keeps 24 canvas units from the screen's corner.
        Vec3 corners[4];
        close.WorldCorners(corners);
        EXPECT_NEAR(corners[2].x, screen.x - 24 * m_scaler->ScaleFactor(), 0.01f);
        EXPECT_NEAR(corners[2].y, screen.y - 24 * m_scaler->ScaleFactor(), 0.01f);
        // And a tap at its centre on screen reaches it.
        const Vec2 centre = Vec2(corners[0] + corners[2]) * 0.5f;
        const int before = closes;
        Tap(centre);
        EXPECT_EQ(closes, before + 1);
    }
}
