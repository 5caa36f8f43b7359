// Shared fixture of the UI tests: an overlay canvas on a 750 x 1624 screen (scale 1 unless a test changes
// it), a plain quad graphic, and frames driven with pointer input the way the game loop does.
#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace brindle::uitest {

// A graphic filling its rect, so hit tests have something to land on.
class Box : public Graphic {
protected:
    void PopulateMesh(MeshBuffer& mesh) override {
        const Rect r = GetNode().GetRect();
        Vertex v;
        v.color = m_color;
        Vertex ll = v, ul = v, ur = v, lr = v;
        ll.position = {r.x, r.y, 0};
        ul.position = {r.x, r.y + r.height, 0};
        ur.position = {r.x + r.width, r.y + r.height, 0};
        lr.position = {r.x + r.width, r.y, 0};
        mesh.AddQuad(ll, ul, ur, lr);
    }
};

inline void Frame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// One frame of input: the edges of the previous frame cleared, then this frame's events.
inline void PointerFrame(Vec2 screen, int button /* -1 up, 0 unchanged, 1 down */) {
    Input::Instance().BeginFrame();
    Input::Instance().FeedPointerMove(screen);
    if (button != 0) Input::Instance().FeedPointerButton(button > 0);
    Frame();
}
inline void Press(Vec2 p) { PointerFrame(p, 1); }
inline void MoveTo(Vec2 p) { PointerFrame(p, 0); }
inline void Release(Vec2 p) { PointerFrame(p, -1); }
inline void Tap(Vec2 p) { Press(p); Release(p); }
// Moves in steps of at most 10 pixels, one frame each, as a finger would.
inline void DragTo(Vec2 from, Vec2 to) {
    const float length = glm::length(to - from);
    const int steps = std::max(1, static_cast<int>(length / 10.f));
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
}

// A rect node placed by its centre in canvas units.
inline Node& AddRect(Node& parent, std::string name, Vec2 centre, Vec2 size) {
    Node& n = parent.AddChild(std::move(name));
    n.SetRect(true);
    n.SetAnchors(Vec2(0.f), Vec2(0.f));
    n.SetPivot(Vec2(0.5f));
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(centre);
    return n;
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_errors = Log::UnexpectedErrorCount();
        Screen::SetSize(750, 1624);
        m_root = &World::Instance().Launcher().CreateRoot("Canvas");
        m_root->SetRect(true);
        m_scaler = &m_root->AddComponent<CanvasScaler>();
    }
    void TearDown() override {
        Input::Instance().BeginFrame();
        Input::Instance().FeedPointerButton(false);
        for (Node* n : m_extraRoots)
            if (!n->IsDestroyed()) n->Destroy();
        if (!m_root->IsDestroyed()) m_root->Destroy();
        Frame();
        Input::Instance().BeginFrame();
        Frame();
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << "an unexpected error was logged: " << Log::LastError();
    }
    Node& Root() { return *m_root; }
    Node& NewCanvas(std::string name, int sortOrder) {
        Node& n = World::Instance().Launcher().CreateRoot(std::move(name));
        n.SetRect(true);
        n.AddComponent<CanvasScaler>();
        n.GetComponent<Canvas>()->sortingOrder = sortOrder;
        m_extraRoots.push_back(&n);
        return n;
    }

    Node* m_root = nullptr;
    CanvasScaler* m_scaler = nullptr;
    std::vector<Node*> m_extraRoots;
    int m_errors = 0;
};

} // namespace brindle::uitest
