// The plain text toast shows its line for its seconds (three by default) and then removes itself.
#include "game/liveops/LumoToast.h"

#include "engine/core/Log.h"
#include "engine/object/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace brindle::test {

namespace {

// Steps the world in frames of 1/60 s until the clock has moved by the given seconds. The small
// subtraction keeps rounding from adding a frame past the end.
void RunFor(double seconds) {
    const double end = Clock::Instance().RealTime() + seconds - 1e-6;
    while (Clock::Instance().RealTime() < end) {
        Clock::Instance().Advance(1.f / 60.f);
        World::Instance().UpdatePhase();
        World::Instance().LateUpdatePhase();
        World::Instance().EndFrame();
    }
}

} // namespace

TEST(LumoToastTest, ShowsItsTextForItsSecondsThenRemovesItself) {
    const int errors = Log::UnexpectedErrorCount();
    Node& root = World::Instance().Launcher().CreateRoot("LumoToast");
    Label& text = root.AddChild("Pill").AddChild("Text").AddComponent<Label>();
    LumoToast& toast = root.AddComponent<LumoToast>();
    RunFor(0.1);
    // A handle whose TryGet gives null once the node is gone; the plain reference root could not
    // be tested for that.
    const Ref<Node> shown(root);
    toast.Show("Saved to your album", LumoToast::kDefaultSeconds);
    EXPECT_EQ(text.Text(), "Saved to your album");
    // The two checks fall about 2.95 and 3.05 seconds after Show, on either side of the
    // three-second default.
    RunFor(2.95);
    EXPECT_NE(shown.TryGet(), nullptr) << "gone before its three seconds";
    RunFor(0.1);
    EXPECT_EQ(shown.TryGet(), nullptr) << "still shown past its three seconds";
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors) << Log::LastError();
}

} // namespace brindle::test
