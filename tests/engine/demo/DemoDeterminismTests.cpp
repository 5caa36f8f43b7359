// The demonstration scene plays the same way every time: the same taps give the same frames,
// drawn or not, and on two runs with one seed. A frame's state is a digest of every node's
// placement and activity, every label's text and the counter's tweened value.
#include "DemoTestKit.h"

#include "engine/random/Random.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

using namespace brindle;
using namespace brindle::demotest;

namespace {

constexpr int kFrames = 150;

void Digest(const Node& node, std::string& out) {
    const Vec3 p = node.LocalPosition(), s = node.LocalScale();
    const Vec2 a = node.AnchoredPosition(), d = node.SizeDelta();
    out += fmt::format("{}|{}|{:.5f},{:.5f},{:.5f}|{:.5f},{:.5f},{:.5f}|{:.5f},{:.5f}|{:.5f},{:.5f}", node.Name(),
                       node.ActiveInHierarchy(), p.x, p.y, p.z, s.x, s.y, s.z, a.x, a.y, d.x, d.y);
    if (const auto* label = node.GetComponent<Label>()) out += "|" + label->Text();
    out += "\n";
    for (const auto& child : node.Children()) Digest(*child, out);
}

// Plays the same taps at the same frames and keeps one digest a frame.
std::vector<std::string> Play(bool drawing, uint64_t seed) {
    Random::SetSeed(seed);
    DemoRun run(375, 812, drawing);
    EXPECT_TRUE(run.opened);
    if (!run.opened || !run.controller) return {};
    const std::vector<std::pair<int, const char*>> taps = {
        {20, "Footer/Go"}, {50, "Footer/Style"}, {56, "Footer/Style"}, {90, "Footer/Cover"}, {110, "Footer/Go"}};
    std::vector<std::string> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (const auto& [at, path] : taps)
            if (at == frame) EXPECT_TRUE(run.At(path).GetComponent<Button>()->Click()) << path;
        run.Step();
        std::string state = fmt::format("coins {} shown {}\n", run.controller->Coins(), run.controller->ShownCoins());
        Digest(*run.root, state);
        frames.push_back(std::move(state));
    }
    return frames;
}

// The first frame where two runs part, or -1.
int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(DemoDeterminism, SameFramesDrawnOrNotAndOnTwoRunsWithOneSeed) {
    BRINDLE_REQUIRE_DEMO_CONTENT();
    const auto silent = Play(false, 7);
    ASSERT_EQ(silent.size(), size_t(kFrames));
    EXPECT_NE(silent[10], silent[40]) << "the counter and the star move, so frames differ";
    EXPECT_NE(silent.back().find("coins 490 shown 490"), std::string::npos) << silent.back().substr(0, 40);

    EXPECT_EQ(FirstDifference(silent, Play(true, 7)), -1) << "first frame that differs with drawing on";
    EXPECT_EQ(FirstDifference(silent, Play(false, 7)), -1) << "first frame that differs on a second run";

    // The star's shake draws from the effects stream: another seed shakes it otherwise, so the
    // digest does see what the seed decides.
    const int split = FirstDifference(silent, Play(false, 8));
    EXPECT_GE(split, 50) << "nothing random happens before the first shake";
    EXPECT_LT(split, 60);
}
