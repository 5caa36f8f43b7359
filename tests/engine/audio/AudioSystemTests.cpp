// Sounds by serial id on the silent back end: groups, pause and resume, clip ends by the game's
// clock, fades, voices given by priority, loading from the package and node-owned sources.
#include "AudioTestSupport.h"

#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace brindle;
using namespace brindle::test;

namespace {

// AudioSystem is one instance shared by all the tests, so SetUp puts back whatever an earlier one
// may have changed; a group left muted would otherwise bring wrong gains into the next test.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Instance().UseBackend(std::make_unique<SilentAudioBackend>());
        // Undoes the limit of 2 set by the voice test. With 0, the three sounds of the group test
        // can play together.
        AudioSystem::Instance().SetVoiceLimit(0);
        for (AudioGroup g : {AudioGroup::Music, AudioGroup::Sound, AudioGroup::UISound}) {
            AudioSystem::Instance().SetGroupVolume(g, 1.f);
            AudioSystem::Instance().SetGroupMuted(g, false);
        }
    }
    // Advances in whole steps until the time is covered, so a length that is no multiple of step
    // overshoots: Run(0.3f) moves the clock 0.5 s. The small margin keeps a rounding error in t
    // from adding a step.
    void Run(float seconds, float step = 0.25f) {
        for (float t = 0.f; t < seconds - 1e-4f; t += step) AudioFrame(step);
    }
    // Each turn lets the workers finish and then runs a frame, in which the audio system can take
    // up the result. The limit of 20 turns makes a sound stuck in Loading fail the caller's next
    // check instead of looping forever.
    void WaitWhileLoading(int serial) {
        for (int i = 0; i < 20 && audio.State(serial) == SoundState::Loading; ++i) {
            WorkerPool::Instance().WaitForWorkers();
            AudioFrame();
        }
    }
    AudioSystem& audio = AudioSystem::Instance();
    // One second long, so at normal pitch the clip position equals the seconds played.
    AudioClipPtr clip = ToneClip(1.f);
};

// A package root of its own for one test, put back afterwards.
class PackageFolder {
public:
    // The process id in the name keeps test processes running side by side out of each other's
    // folder. The old root is read in the initializer list, before the body replaces it.
    PackageFolder()
        : m_folder(std::filesystem::temp_directory_path() / ("brindle-audio-" + std::to_string(::getpid()))),
          m_oldRoot(Assets::Instance().PackageRoot()) {
        std::filesystem::create_directories(m_folder);
        Assets::Instance().SetPackageRoot(m_folder.string());
    }
    // The root is put back before the folder goes, so Assets is not left pointing at a deleted
    // path.
    ~PackageFolder() {
        Assets::Instance().SetPackageRoot(m_oldRoot);
        std::filesystem::remove_all(m_folder);
    }
    // A file stream does not create folders, so the parents are made first. The temporary stream
    // closes at the end of its statement, so the file is complete when Add returns.
    void Add(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((m_folder / path).parent_path());
        std::ofstream(m_folder / path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_folder;
    std::string m_oldRoot;
};

TEST_F(AudioSystemTest, GroupsSetVolumeAndMuteOnlyTheirOwnSounds) {
    ASSERT_TRUE(clip);
    const int music = audio.Play(clip, {.group = AudioGroup::Music, .volume = 0.8f, .loop = true});
    const int effect = audio.Play(clip, {.group = AudioGroup::Sound});
    const int tap = audio.Play(clip, {.group = AudioGroup::UISound, .volume = 0.5f});

    audio.SetGroupVolume(AudioGroup::Music, 0.5f);
    audio.SetGroupMuted(AudioGroup::Sound, true);
    // Gain is the sound's own volume times its group's: 0.8 * 0.5 = 0.4. The tap keeps 0.5 because
    // its group is still at 1.
    EXPECT_FLOAT_EQ(audio.Gain(music), 0.4f);
    EXPECT_FLOAT_EQ(audio.Gain(effect), 0.f);
    EXPECT_FLOAT_EQ(audio.Gain(tap), 0.5f);
    // Muted sounds still run on the clock; unmuting brings them back where they would be.
    AudioFrame(0.25f);
    EXPECT_TRUE(audio.IsPlaying(effect));
    EXPECT_NEAR(audio.Position(effect), 0.25, 1e-6);
    audio.SetGroupMuted(AudioGroup::Sound, false);
    EXPECT_FLOAT_EQ(audio.Gain(effect), 1.f);
}

TEST_F(AudioSystemTest, PauseResumeAndStopBySerialId) {
    const int a = audio.Play(clip);
    const int b = audio.Play(clip);
    ASSERT_GT(a, 0);
    ASSERT_NE(a, b);
    AudioFrame(0.25f);
    audio.Pause(a);
    Run(0.5f);
    EXPECT_EQ(audio.State(a), SoundState::Paused);
    EXPECT_NEAR(audio.Position(a), 0.25, 1e-6);   // a paused sound keeps its place
    EXPECT_NEAR(audio.Position(b), 0.75, 1e-6);   // and the other one was not touched
    audio.Resume(a);
    // Takes a from 0.25 to 0.5 s and b from 0.75 to 1 s, the end of its clip.
    AudioFrame(0.25f);
    EXPECT_EQ(audio.State(a), SoundState::Playing);
    EXPECT_NEAR(audio.Position(a), 0.5, 1e-6);
    audio.Stop(a);
    EXPECT_EQ(audio.State(a), SoundState::Stopped);
    EXPECT_EQ(audio.State(b), SoundState::Stopped);   // ran past its end meanwhile
    // A serial that was not handed out reads None, while one whose sound has ended still reads
    // Stopped.
    EXPECT_EQ(audio.State(b + 100), SoundState::None);
    EXPECT_EQ(audio.SoundingCount(), 0);
}

// Times are clock seconds since Play, while positionThen is a place within the clip, so the two
// differ once pitch, offset or looping comes in.
struct EndCase {
    const char* name;
    PlayOptions options;
    float stillPlayingAt;   // seconds
    // Values from 100 up mean the sound does not end by itself, and the check for the end is
    // skipped.
    float stoppedAt;
    double positionThen;    // at stillPlayingAt
};

TEST_F(AudioSystemTest, ClipEndsFollowTheClock) {
    // The position is the start offset plus pitch times elapsed time: half pitch gives 0.5 * 1.75
    // = 0.875, and the offset case 0.5 + 0.25 = 0.75. A loop wraps at the clip's length, so 2.25 s
    // reads as 0.25.
    const EndCase cases[] = {
        {"plain", {}, 0.75f, 1.f, 0.75},
        {"double pitch", {.pitch = 2.f}, 0.25f, 0.5f, 0.5},
        {"half pitch", {.pitch = 0.5f}, 1.75f, 2.f, 0.875},
        {"start offset", {.startOffset = 0.5f}, 0.25f, 0.5f, 0.75},
        {"loop", {.loop = true}, 2.25f, 1e9f, 0.25},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = audio.Play(clip, c.options);
        EXPECT_NEAR(audio.ClipLength(id), 1.0, 1e-3);
        Run(c.stillPlayingAt);
        EXPECT_TRUE(audio.IsPlaying(id));
        EXPECT_NEAR(audio.Position(id), c.positionThen, 1e-3);
        if (c.stoppedAt < 100.f) {
            // Only the remaining time is run: for the plain case 1 - 0.75 = 0.25 s, a single step.
            Run(c.stoppedAt - c.stillPlayingAt);
            EXPECT_EQ(audio.State(id), SoundState::Stopped);
        }
        audio.Stop(id);
    }
}

TEST_F(AudioSystemTest, FadesTakeOneSecond) {
    // Looping matters here: the clip is as long as the fade, and without it the sound would end
    // just as it reached full gain.
    const int in = audio.Play(clip, {.loop = true, .fadeIn = true});
    EXPECT_FLOAT_EQ(audio.Gain(in), 0.f);
    AudioFrame(0.5f);
    EXPECT_NEAR(audio.Gain(in), 0.5f, 1e-5);
    AudioFrame(0.5f);
    EXPECT_NEAR(audio.Gain(in), 1.f, 1e-5);

    audio.Stop(in, StopMode::FadeOut);
    AudioFrame(0.75f);
    EXPECT_TRUE(audio.IsPlaying(in));
    // The fade is linear, 1 - 0.75 = 0.25, and the sound counts as playing until the gain reaches
    // zero.
    EXPECT_NEAR(audio.Gain(in), 0.25f, 1e-5);
    AudioFrame(0.25f);
    EXPECT_EQ(audio.State(in), SoundState::Stopped);
}

TEST_F(AudioSystemTest, LessImportantSoundsGiveWayWhenVoicesRunShort) {
    audio.SetVoiceLimit(2);
    const int first = audio.Play(clip, {.priority = 128});
    const int second = audio.Play(clip, {.priority = 128});
    EXPECT_EQ(audio.Play(clip, {.priority = 128}), 0);   // equal: the new one is refused
    EXPECT_EQ(audio.Play(clip, {.priority = 200}), 0);
    // A lower number is more important, so 10 takes a voice where 128 and 200 were refused with
    // serial 0. Both holders have 128, so age decides and the count stays at 2.
    const int urgent = audio.Play(clip, {.priority = 10});
    ASSERT_GT(urgent, 0);
    EXPECT_EQ(audio.State(first), SoundState::Stopped);   // the oldest of the least important
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_EQ(audio.SoundingCount(), 2);
}

TEST_F(AudioSystemTest, ClipsLoadFromThePackageWhileTheSoundWaits) {
    PackageFolder package;
    package.Add("Sounds/chime.ogg", ToneOgg(0.5f, 2));

    // Content names ".mp3" and ".wav" files; both mean our Ogg file.
    const int id = audio.Play("Sounds/chime.mp3", {.group = AudioGroup::UISound});
    // Play hands out the serial before the file is read; until the clip is there its length reads
    // 0.
    EXPECT_EQ(audio.State(id), SoundState::Loading);
    EXPECT_EQ(audio.ClipLength(id), 0.0);
    WaitWhileLoading(id);
    EXPECT_EQ(audio.State(id), SoundState::Playing);
    EXPECT_NEAR(audio.ClipLength(id), 0.5, 1e-3);
    // Once loaded it stays loaded, so later plays start at once, even after it ended.
    EXPECT_EQ(audio.State(audio.Play("Sounds/chime.wav")), SoundState::Playing);
    // 40 frames are about 0.67 s, enough for the half-second clip to end.
    for (int i = 0; i < 40; ++i) AudioFrame();
    EXPECT_EQ(audio.SoundingCount(), 0);
    EXPECT_EQ(audio.State(audio.Play("Sounds/chime")), SoundState::Playing);
    // The play just above still uses the clip, so it is stopped before UnloadUnused; the next play
    // then has to load the file again.
    audio.StopGroup(AudioGroup::Sound);
    EXPECT_EQ(AudioClips::Instance().UnloadUnused(), 1u);
    EXPECT_EQ(audio.State(audio.Play("Sounds/chime")), SoundState::Loading);

    // A missing clip is one logged content error, and its sound ends.
    Log::ExpectErrors(1);
    const int missing = audio.Play("Sounds/never");
    WaitWhileLoading(missing);
    // The serial stays known after the failed load: it reads Stopped, not None.
    EXPECT_EQ(audio.State(missing), SoundState::Stopped);
}

TEST_F(AudioSystemTest, ASourcePlaysOnEnableAndStopsWithItsNode) {
    PackageFolder package;
    package.Add("Sounds/hum.ogg", ToneOgg(0.5f));
    ASSERT_TRUE(AudioClips::Instance().LoadNow("Sounds/hum"));   // loaded: plays at once

    Node& node = World::Instance().Launcher().CreateRoot("speaker");
    // Kept inactive while the fields are filled in, so the first enable already finds the path and
    // options. Until then nothing has played and Serial is 0.
    node.SetActive(false);
    auto& source = node.AddComponent<AudioSource>();
    source.clip.path = "Sounds/hum";
    source.loop = true;
    source.playOnEnable = true;
    source.group = AudioGroup::Music;
    EXPECT_EQ(source.Serial(), 0);

    node.SetActive(true);
    const int first = source.Serial();
    EXPECT_TRUE(source.IsPlaying());
    source.volume = 0.25f;   // a change while playing reaches the sound
    // The new volume is passed on during a frame, so one has to run before the gain is read.
    AudioFrame();
    EXPECT_FLOAT_EQ(audio.Gain(first), 0.25f);

    node.SetActive(false);
    EXPECT_EQ(audio.State(first), SoundState::Stopped);
    node.SetActive(true);
    const int second = source.Serial();
    // Enabling again starts a new sound under a new serial; the stopped one is not resumed.
    EXPECT_NE(second, first);
    // The source is not touched after this, as its memory goes with the frame; the saved serial is
    // enough to ask for the state.
    node.Destroy();
    AudioFrame();
    EXPECT_EQ(audio.State(second), SoundState::Stopped);
}

} // namespace
