// Films: the short video and the animated GIF the players' tests run, filmed from Toffee, and the
// story's clip, filmed from Pippa. rigview (built beside the compiler) films a rig's animation a
// picture at a time; the pictures are encoded here with Theora, beside a soft Vorbis tone as long
// as them, into the film's video, and every few pictures, halved, become its GIF, whose ground is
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

    struct Film {
        const char* rig;
        const char* animation;
        int width, height, fps, frames, gifEvery, gifFrames, gifDelayCentiseconds;
        float scale;
        const char* video;
        const char* gif;
    };
    static constexpr Film kFilms[] = {
        {kRig, kAnimation, kWidth, kHeight, kFps, kVideoFrames, kGifEvery, kGifFrames, kGifDelayCentiseconds, 0.5f, "Video/test.ogv", "Video/test.gif"},
        // Pippa's clip from the pier after the storm (episode 4).
        {"rigs/pippa/pippa.rig", "Idle", 400, 640, 24, 96, 4, 24, 16, 0.5f, "Video/pippa-pier.ogv", "Video/pippa-pier.gif"},
    };

    std::string_view Name() const override { return "TestMedia"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
