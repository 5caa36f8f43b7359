// The music loops and interface sounds the content compiler renders from ABC load as clips and play on the
// silent back end: loops keep going past their length, effects end by themselves.
#include "AudioTestSupport.h"

#include "engine/asset/Assets.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace brindle;
using namespace brindle::test;

namespace {

struct ContentClip {
    const char* path;
    AudioGroup group;
    bool loop;
};

TEST(AudioContent, LoopsAndInterfaceSoundsPlay) {
    const ContentClip clips[] = {
        {"Sounds/home", AudioGroup::Music, true},     {"Sounds/boards", AudioGroup::Music, true},
        {"Sounds/story", AudioGroup::Music, true},    {"Sounds/tap.wav", AudioGroup::UISound, false},
        {"Sounds/open", AudioGroup::UISound, false},  {"Sounds/close", AudioGroup::UISound, false},
        {"Sounds/reward", AudioGroup::Sound, false},  {"Sounds/error", AudioGroup::UISound, false},
        {"Sounds/pop", AudioGroup::Sound, false},     {"Sounds/cascade-1", AudioGroup::Sound, false},
        {"Sounds/cascade-6", AudioGroup::Sound, false},
    };
    ASSERT_TRUE(ContentHas("Sounds/home.ogg"));
    Assets::Instance().SetPackageRoot(ContentFolder().string());
    AudioSystem& audio = AudioSystem::Instance();
    audio.UseBackend(std::make_unique<SilentAudioBackend>());

    for (const ContentClip& c : clips) {
        SCOPED_TRACE(c.path);
        const AudioClipPtr clip = AudioClips::Instance().LoadNow(c.path);
        ASSERT_TRUE(clip);
        const double length = clip->Length();
        // Loops last a few bars; effects are short.
        if (c.loop) EXPECT_GT(length, 8.0);
        else EXPECT_LT(length, 3.0);
        const int id = audio.Play(clip, {.group = c.group, .loop = c.loop});
        const int frames = int(length * 60.0) + 2;
        for (int i = 0; i < frames; ++i) AudioFrame();
        EXPECT_EQ(audio.IsPlaying(id), c.loop);
        audio.Stop(id);
    }
}

// A loop's last sample leads into its first as smoothly as any two neighbours inside it: the
// wrap makes no click.
TEST(AudioContent, MusicLoopsWrapWithoutAClick) {
    ASSERT_TRUE(ContentHas("Sounds/home.ogg"));
    Assets::Instance().SetPackageRoot(ContentFolder().string());
    for (const char* path : {"Sounds/home", "Sounds/boards", "Sounds/story"}) {
        SCOPED_TRACE(path);
        const AudioClipPtr clip = AudioClips::Instance().LoadNow(path);
        ASSERT_TRUE(clip);
        const int channels = clip->Channels();
        std::vector<int16_t> all(size_t(clip->Frames()) * size_t(channels));
        auto reader = clip->OpenReader();
        ASSERT_EQ(reader->Read(all.data(), int(clip->Frames())), clip->Frames());
        for (int c = 0; c < channels; ++c) {
            auto at = [&](size_t frame) { return int(all[frame * size_t(channels) + size_t(c)]); };
            int steepest = 0;
            for (size_t i = 1; i < size_t(clip->Frames()); ++i) steepest = std::max(steepest, std::abs(at(i) - at(i - 1)));
            EXPECT_LE(std::abs(at(0) - at(size_t(clip->Frames()) - 1)), steepest) << "channel " << c;
        }
    }
}

} // namespace
