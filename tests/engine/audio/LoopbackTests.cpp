// OpenAL's loopback device renders the mix into memory: what plays is really heard, and what the
// audio system mutes is really silent.
#include "AudioTestSupport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace brindle;
using namespace brindle::test;

namespace {

// OpenAL dithers its 16-bit output, so silence reads as a step or two.
constexpr int kDither = 2;

int Loudest(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(AudioLoopback, RendersTheMixToMemory) {
    auto loopback = OpenAlBackend::OpenLoopback(44100, 2);
    ASSERT_TRUE(loopback) << "OpenAL has no loopback device";
    OpenAlBackend& device = *loopback;
    AudioSystem& audio = AudioSystem::Instance();
    audio.UseBackend(std::move(loopback));

    std::vector<int16_t> mix(4410 * 2);
    device.RenderSamples(mix.data(), 4410);
    EXPECT_LE(Loudest(mix), kDither);   // nothing plays yet

    const int id = audio.Play(ToneClip(1.f, 2), {.group = AudioGroup::Sound, .loop = true});
    AudioFrame();
    device.RenderSamples(mix.data(), 4410);
    EXPECT_GT(Loudest(mix), 3000);

    // A short looping clip keeps sounding past its end: the queue wraps to its start.
    const int blip = audio.Play(ToneClip(0.05f, 1), {.group = AudioGroup::UISound, .loop = true});
    audio.SetGroupMuted(AudioGroup::Sound, true);
    for (int i = 0; i < 6; ++i) {
        AudioFrame();
        device.RenderSamples(mix.data(), 4410 / 6);
    }
    device.RenderSamples(mix.data(), 4410);
    EXPECT_GT(Loudest(mix), 3000);

    audio.Stop(blip);
    AudioFrame();
    device.RenderSamples(mix.data(), 4410);   // OpenAL takes changes from its next mix on
    AudioFrame();
    device.RenderSamples(mix.data(), 4410);
    EXPECT_LE(Loudest(mix), kDither);   // the muted group is silent, the stopped sound gone
    EXPECT_TRUE(audio.IsPlaying(id));
}

TEST(AudioLoopback, ALoopWrapsOnTheExactSample) {
    auto loopback = OpenAlBackend::OpenLoopback(44100, 2);
    ASSERT_TRUE(loopback);
    OpenAlBackend& device = *loopback;
    AudioSystem& audio = AudioSystem::Instance();
    audio.UseBackend(std::move(loopback));

    // 88 whole periods of a 441 Hz sine: looped without a gap or a repeated sample it stays one
    // smooth sine; a dropped, doubled or silent stretch at the seam shows as a jump.
    constexpr int kPeriod = 100, kFrames = 88 * kPeriod;
    std::vector<int16_t> samples(kFrames);
    for (int i = 0; i < kFrames; ++i) samples[size_t(i)] = int16_t(12000.f * std::sin(6.2831853f * float(i) / kPeriod));
    audio.SetGroupMuted(AudioGroup::Sound, false);
    audio.Play(AudioClip::FromSamples("sine", 44100, 1, std::move(samples)), {.loop = true});

    std::vector<int16_t> heard;
    std::vector<int16_t> chunk(735 * 2);
    for (int frame = 0; frame < 60; ++frame) {   // a second: five times round the loop
        AudioFrame();
        device.RenderSamples(chunk.data(), 735);
        for (size_t i = 0; i < chunk.size(); i += 2) heard.push_back(chunk[i]);
    }
    int amplitude = 0, steepest = 0;
    for (size_t i = 1000; i < heard.size(); ++i) {
        amplitude = std::max(amplitude, std::abs(int(heard[i])));
        steepest = std::max(steepest, std::abs(int(heard[i]) - int(heard[i - 1])));
    }
    ASSERT_GT(amplitude, 4000);
    // A sine of this amplitude moves at most 2 pi A / period a sample.
    EXPECT_LE(steepest, int(6.2831853 * amplitude / kPeriod * 1.1) + 2);
}

} // namespace
