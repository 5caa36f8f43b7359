// Plays sounds by serial id. It decides everything a player hears by the game's clock: where each
// clip is, when it ends or loops, fades, groups and who gets a voice when they run short. The
// back end only produces the output, so a run with drawing and sound off behaves the same.
//
//   const int id = AudioSystem::Instance().Play("Sounds/tap", {.group = AudioGroup::UISound});
//   AudioSystem::Instance().Stop(id, StopMode::FadeOut);
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/scene/World.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>

namespace brindle {

enum class AudioGroup { Music, Sound, UISound };
constexpr int kAudioGroupCount = 3;

// Loading: waiting for its clip; a stopped or finished sound, or one refused a voice, is Stopped.
enum class SoundState { None, Loading, Playing, Paused, Stopped };

enum class StopMode { Now, FadeOut };

struct PlayOptions {
    AudioGroup group = AudioGroup::Sound;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    float startOffset = 0.f;   // seconds into the clip
    // 0 is the most important, 256 the least: when voices run short the least important
    // playing sound gives way to a more important one; among equals the new one is refused.
    int priority = 128;
    bool fadeIn = false;
};

class AudioSystem : public System {
public:
    static constexpr float kFadeSeconds = 1.f;
    static constexpr int kDefaultPriority = 128;

    static AudioSystem& Instance();
    ~AudioSystem() override;

    // Replaces the output; what was playing stops. Without a call the first sound opens the
    // default device, or the silent back end when there is no output.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend();
    // Fewer voices than the back end has (0: all of them).
    void SetVoiceLimit(int voices);

    // A serial id above 0, or 0 when the sound was refused a voice or its path is empty.
    int Play(std::string_view path, const PlayOptions& options = {});
    int Play(AudioClipPtr clip, const PlayOptions& options = {});

    void Pause(int serial);
    void Resume(int serial);
    void Stop(int serial, StopMode mode = StopMode::Now);
    void StopGroup(AudioGroup group, StopMode mode = StopMode::Now);
    void SetVolume(int serial, float volume);
    void SetPitch(int serial, float pitch);

    SoundState State(int serial) const;
    bool IsPlaying(int serial) const { return State(serial) == SoundState::Playing; }
    // Seconds into the clip by the game's clock; 0 for an unknown sound.
    double Position(int serial) const;
    // Seconds the clip lasts at normal pitch; 0 while loading.
    double ClipLength(int serial) const;
    // What the output hears: volume x fade x group volume, 0 when the group is muted.
    float Gain(int serial) const;
    int SoundingCount() const;

    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const { return m_groups[size_t(group)].volume; }
    void SetGroupMuted(AudioGroup group, bool muted);
    bool GroupMuted(AudioGroup group) const { return m_groups[size_t(group)].muted; }

    void Update() override;

private:
    struct Sound;
    struct Group {
        float volume = 1.f;
        bool muted = false;
    };

    AudioSystem();
    void Install();
    int Add(std::unique_ptr<Sound> sound);
    bool Begin(Sound& sound);
    int FindVoice(int priority);
    void Finish(Sound& sound);
    void Advance(Sound& sound, float seconds);
    float GainOf(const Sound& sound) const;
    Sound* Find(int serial) const;

    std::unique_ptr<AudioBackend> m_backend;
    std::map<int, std::unique_ptr<Sound>> m_sounds;   // by serial, so in the order they began
    std::vector<int> m_voiceOwner;                    // serial on each voice, 0 when free
    std::array<Group, kAudioGroupCount> m_groups{};
    int m_lastSerial = 0;
    int m_voiceLimit = 0;
    bool m_installed = false;
};

} // namespace brindle
