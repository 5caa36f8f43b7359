// Test media: the short video and the animated GIF the players' tests run, filmed from Toffee.
// rigview (built beside the compiler) films her "happy" animation a picture at a time; the
// pictures are encoded here with Theora, beside a soft Vorbis tone as long as them, into
// Video/test.ogv, and every fourth picture, halved, becomes Video/test.gif, whose ground is
// transparent. No binary media is kept in the repository.
#pragma once

#include "Step.h"

namespace brindle {

class TestMediaStep : public Step {
public:
    // What the films hold, for the tests that play them.
    static constexpr const char* kRig = "rigs/toffee/toffee.rig";
    static constexpr const char* kAnimation = "happy";
    static constexpr int kWidth = 160, kHeight = 150;   // a height that is not a multiple of 16, on purpose
    static constexpr int kFps = 24, kVideoFrames = 36;  // a second and a half
    static constexpr int kGifEvery = 4, kGifFrames = 8, kGifDelayCentiseconds = 10;

    std::string_view Name() const override { return "TestMedia"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
