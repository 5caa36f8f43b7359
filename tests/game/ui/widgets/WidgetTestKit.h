// Shared bits of the widget tests: frames driven the way the game loop drives them, a canvas
// on the 750 x 1624 screen, and a check that no unexpected error was logged.
#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace brindle::widgettest {

inline void Frame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

inline void PointerFrame(Vec2 screen, int button /* -1 up, 0 unchanged, 1 down */, float seconds = 1.f / 60.f) {
    Input::Instance().BeginFrame();
    Input::Instance().FeedPointerMove(screen);
    if (button != 0) Input::Instance().FeedPointerButton(button > 0);
    Frame(seconds);
}

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_errors = Log::UnexpectedErrorCount();
        Screen::SetSize(750, 1624);
        m_root = &World::Instance().Launcher().CreateRoot("Canvas");
        m_root->SetRect(true);
        m_root->AddComponent<Canvas>().SetScaleFactor(1.f);
    }
    void TearDown() override {
        Input::Instance().BeginFrame();
        Input::Instance().FeedPointerButton(false);
        if (!m_root->IsDestroyed()) m_root->Destroy();
        Frame();
        Input::Instance().BeginFrame();
        Frame();
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << "an unexpected error was logged: " << Log::LastError();
    }
    // A rect node of a fixed size, centred in its parent.
    Node& AddRect(Node& parent, std::string name, Vec2 size) {
        Node& n = parent.AddChild(std::move(name));
        n.SetRect(true);
        n.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        n.SetSizeDelta(size);
        return n;
    }
    Node& Root() { return *m_root; }

    Node* m_root = nullptr;
    int m_errors = 0;
};

} // namespace brindle::widgettest
