// Immediate-mode debug text lives for the frame it is asked for.
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/DebugText.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}
std::vector<std::string> ShownLines() {
    std::vector<std::string> out;
    Node* root = World::Instance().Persistent().Find("DebugText");
    if (!root) return out;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        Node& line = root->Child(i);
        if (line.ActiveInHierarchy()) out.push_back(line.GetComponent<Label>()->Text());
    }
    return out;
}
} // namespace

TEST(TextDebugText, ALineShowsForTheFrameItIsAskedForOnly) {
    DebugText::Show("FPS: 60.00", {740, 1614}, Color::FromRgb(0xFF3030), 28.f, TextAlign::UpperRight);
    DebugText::Show("nodes: 12", {10, 1614});
    EXPECT_EQ(DebugText::ShownCount(), 2u);
    Node* root = World::Instance().Persistent().Find("DebugText");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"FPS: 60.00", "nodes: 12"}));
    EXPECT_EQ(root->Child(0).Pivot(), Vec2(1.f, 1.f)) << "upper right anchors the box's upper-right corner";
    Frame();

    // Asked again with one line: the first label is reused and the second hidden as the frame ends.
    DebugText::Show("FPS: 59.50", {740, 1614});
    Frame();
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"FPS: 59.50"}));
    // Not asked for: nothing shows after the frame.
    Frame();
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{}));
    EXPECT_EQ(root->ChildCount(), 2u) << "labels are pooled, not made anew each frame";
}
