// Frames, clips made in memory and a package folder for the audio tests.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisEncoder.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace brindle::test {

inline void AudioFrame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// A soft sine tone as Ogg Vorbis bytes.
inline std::string ToneOgg(float seconds, int channels = 1, int rate = 44100, float hz = 440.f) {
    const size_t frames = size_t(seconds * float(rate));
    std::vector<float> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] = 0.4f * std::sin(6.2831853f * hz * float(i) / float(rate));
    return VorbisEncoder::Encode(samples, channels, rate);
}

inline AudioClipPtr ToneClip(float seconds, int channels = 1) {
    std::string error;
    return AudioClip::FromOggVorbis("tone", std::make_shared<const std::string>(ToneOgg(seconds, channels)), error);
}

// The package the game loads, build/content of the source tree, which the content compiler
// writes (sounds and test media included). Without it the tests that play it fail, saying so.
inline std::filesystem::path ContentFolder() {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "build" / "content";
}

inline ::testing::AssertionResult ContentHas(const std::string& relative) {
    if (std::filesystem::exists(ContentFolder() / relative)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (ContentFolder() / relative).string()
                                         << " is missing: run build/release/bin/contentc from the source tree";
}

} // namespace brindle::test
