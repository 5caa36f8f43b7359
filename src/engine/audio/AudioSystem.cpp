/*
 * Keeps a table of sounds by serial id and lends them the back end's limited voices. Play enters a
 * sound through Add; Begin gives it a voice and starts output, at once for a ready clip or from
 * Update when its load is done. Update then moves the fade and position of playing sounds by the
 * clock, sends their gain, and removes the stopped ones. Positions are computed here and not read
 * from the back end, so a sound ends even with silent output.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace brindle {

struct AudioSystem::Sound {
    int serial = 0;
    AudioClipPtr clip;
    std::shared_ptr<ClipLoad> load;
    PlayOptions options;
    SoundState state = SoundState::Loading;
    double position = 0;
    // Index in the back end, or -1 without one. While it is set, m_voiceOwner at that index holds
    // this serial.
    int voice = -1;
    float fade = 1.f;
    float fadeDirection = 0.f;   // +1 fading in, -1 fading out, 0 steady
    bool stopWhenSilent = false;
    uint64_t beganFrame = 0;
};

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::Install() {
    if (m_installed) return;
    m_installed = true;
    World::Instance().AddSystem(SystemOrder::Audio, this);
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Voice numbers belong to the old back end, so its voices are stopped before the table is
    // cleared; the dropped ids report Stopped from then on.
    for (auto& [serial, sound] : m_sounds) {
        if (sound->voice >= 0 && m_backend) m_backend->Stop(sound->voice);
    }
    m_sounds.clear();
    m_backend = std::move(backend);
    // An owner of 0 marks a free voice. The new back end must not be null.
    m_voiceOwner.assign(size_t(m_backend->VoiceCount()), 0);
    Install();
}

AudioBackend& AudioSystem::Backend() {
    if (!m_backend) {
        std::unique_ptr<AudioBackend> device = OpenAlBackend::OpenDevice();
        if (!device) {
            Log::Info("No sound output on this machine: sounds play silently");
            device = std::make_unique<SilentAudioBackend>();
        }
        UseBackend(std::move(device));
    }
    return *m_backend;
}

void AudioSystem::SetVoiceLimit(int voices) { m_voiceLimit = std::max(voices, 0); }

int AudioSystem::Play(std::string_view path, const PlayOptions& options) {
    if (path.empty()) return 0;
    auto load = AudioClips::Instance().Load(path);
    // A clip already in memory starts at once. Otherwise the sound gets its id now and a voice
    // only when Update sees the load done, and it can still be refused one then.
    if (load->done) return load->clip ? Play(load->clip, options) : 0;
    auto sound = std::make_unique<Sound>();
    sound->load = std::move(load);
    sound->options = options;
    return Add(std::move(sound));
}

int AudioSystem::Play(AudioClipPtr clip, const PlayOptions& options) {
    if (!clip) return 0;
    auto sound = std::make_unique<Sound>();
    sound->clip = std::move(clip);
    sound->options = options;
    Sound& s = *sound;
    const int serial = Add(std::move(sound));
    if (!Begin(s)) {
        m_sounds.erase(serial);
        return 0;
    }
    return serial;
}

int AudioSystem::Add(std::unique_ptr<Sound> sound) {
    // Must come before the insert: the first call opens a back end through UseBackend, which
    // clears the table.
    Backend();
    Install();
    sound->serial = ++m_lastSerial;
    sound->options.pitch = std::max(sound->options.pitch, 0.f);
    sound->position = std::max(sound->options.startOffset, 0.f);
    if (sound->options.fadeIn) {
        sound->fade = 0.f;
        sound->fadeDirection = 1.f;
    }
    const int serial = sound->serial;
    m_sounds[serial] = std::move(sound);
    return serial;
}

// Gives a ready sound a voice and starts its output; false when none was free for it.
bool AudioSystem::Begin(Sound& sound) {
    const int voice = FindVoice(sound.options.priority);
    if (voice < 0) {
        sound.state = SoundState::Stopped;
        return false;
    }
    sound.voice = voice;
    m_voiceOwner[size_t(voice)] = sound.serial;
    sound.state = SoundState::Playing;
    sound.beganFrame = Clock::Instance().FrameCount();
    const double length = sound.clip->Length();
    // A looped 3 s clip with a startOffset of 7 s begins at 1 s. Without loop the position stays
    // past the end, and the next Advance finishes the sound.
    if (sound.options.loop && length > 0) sound.position = std::fmod(sound.position, length);
    const auto startFrame = int64_t(std::llround(sound.position * sound.clip->SampleRate()));
    m_backend->Start(voice, *sound.clip, startFrame, sound.options.loop, sound.options.pitch, GainOf(sound));
    return true;
}

int AudioSystem::FindVoice(int priority) {
    // A limit of 0 means all voices. It counts only for new sounds; those already on a higher
    // voice play on.
    const size_t usable = m_voiceLimit > 0 ? std::min(size_t(m_voiceLimit), m_voiceOwner.size()) : m_voiceOwner.size();
    for (size_t i = 0; i < usable; ++i)
        if (m_voiceOwner[i] == 0) return int(i);
    // All busy: the least important sound gives way, the oldest first among equals.
    Sound* weakest = nullptr;
    for (size_t i = 0; i < usable; ++i) {
        Sound* s = Find(m_voiceOwner[i]);
        if (s && (!weakest || s->options.priority > weakest->options.priority ||
                  (s->options.priority == weakest->options.priority && s->serial < weakest->serial)))
            weakest = s;
    }
    // A larger number is less important, and the newcomer must be strictly more important: with
    // 200 as the weakest, a 100 takes its voice and another 200 gets -1.
    if (!weakest || weakest->options.priority <= priority) return -1;
    const int voice = weakest->voice;
    Finish(*weakest);
    return voice;
}

// Ends a sound for good; it leaves the table at the end of the update.
void AudioSystem::Finish(Sound& sound) {
    // The entry is only marked, not erased, because this can run while Update is walking m_sounds,
    // either from Advance or when Begin takes another sound's voice.
    if (sound.voice >= 0) {
        m_backend->Stop(sound.voice);
        m_voiceOwner[size_t(sound.voice)] = 0;
        sound.voice = -1;
    }
    sound.state = SoundState::Stopped;
}

AudioSystem::Sound* AudioSystem::Find(int serial) const {
    auto it = m_sounds.find(serial);
    return it == m_sounds.end() || it->second->state == SoundState::Stopped ? nullptr : it->second.get();
}

void AudioSystem::Pause(int serial) {
    Sound* s = Find(serial);
    if (!s || s->state != SoundState::Playing) return;
    s->state = SoundState::Paused;
    m_backend->SetPaused(s->voice, true);
}

void AudioSystem::Resume(int serial) {
    Sound* s = Find(serial);
    if (!s || s->state != SoundState::Paused) return;
    s->state = SoundState::Playing;
    m_backend->SetPaused(s->voice, false);
}

void AudioSystem::Stop(int serial, StopMode mode) {
    Sound* s = Find(serial);
    if (!s) return;
    // A loading sound has no output to fade, so it is removed at once.
    if (mode == StopMode::FadeOut && s->state != SoundState::Loading) {
        s->fadeDirection = -1.f;
        s->stopWhenSilent = true;
        return;
    }
    Finish(*s);
    m_sounds.erase(serial);
}

void AudioSystem::StopGroup(AudioGroup group, StopMode mode) {
    // Ids are collected first, because Stop can erase from the map being walked.
    std::vector<int> serials;
    for (const auto& [serial, sound] : m_sounds)
        if (sound->options.group == group) serials.push_back(serial);
    for (int serial : serials) Stop(serial, mode);
}

void AudioSystem::SetVolume(int serial, float volume) {
    if (Sound* s = Find(serial)) s->options.volume = std::max(volume, 0.f);
}

void AudioSystem::SetPitch(int serial, float pitch) {
    Sound* s = Find(serial);
    if (!s) return;
    s->options.pitch = std::max(pitch, 0.f);
    // Sent at once, since Update resends only the gain. A loading sound has no voice yet, and
    // Begin passes the stored value on.
    if (s->voice >= 0) m_backend->SetPitch(s->voice, s->options.pitch);
}

SoundState AudioSystem::State(int serial) const {
    if (const Sound* s = Find(serial)) return s->state;
    // An id given out before but no longer live reports Stopped; 0 or one never given reports
    // None.
    return serial > 0 && serial <= m_lastSerial ? SoundState::Stopped : SoundState::None;
}

double AudioSystem::Position(int serial) const {
    const Sound* s = Find(serial);
    return s ? s->position : 0.0;
}

double AudioSystem::ClipLength(int serial) const {
    const Sound* s = Find(serial);
    return s && s->clip ? s->clip->Length() : 0.0;
}

float AudioSystem::Gain(int serial) const {
    const Sound* s = Find(serial);
    return s ? GainOf(*s) : 0.f;
}

float AudioSystem::GainOf(const Sound& sound) const {
    const Group& g = m_groups[size_t(sound.options.group)];
    // A volume of 0.8, half faded in, in a group at 0.5 gives 0.8 * 0.5 * 0.5 = 0.2.
    return g.muted ? 0.f : sound.options.volume * sound.fade * g.volume;
}

int AudioSystem::SoundingCount() const {
    // Paused sounds count too, as they keep their voice.
    return int(std::count_if(m_voiceOwner.begin(), m_voiceOwner.end(), [](int serial) { return serial != 0; }));
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    m_groups[size_t(group)].volume = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::SetGroupMuted(AudioGroup group, bool muted) { m_groups[size_t(group)].muted = muted; }

// One frame of a playing sound: its fade, then its place in the clip.
void AudioSystem::Advance(Sound& sound, float seconds) {
    if (sound.fadeDirection != 0.f) {
        // A frame lasting a quarter of kFadeSeconds moves the fade by 0.25. The clamp lands
        // exactly on 0 or 1, so the equality tests below can hold.
        sound.fade = std::clamp(sound.fade + sound.fadeDirection * seconds / kFadeSeconds, 0.f, 1.f);
        if (sound.fade == 1.f && sound.fadeDirection > 0.f) sound.fadeDirection = 0.f;
        if (sound.fade == 0.f && sound.stopWhenSilent) {
            Finish(sound);
            return;
        }
    }
    const double length = sound.clip->Length();
    sound.position += double(seconds) * sound.options.pitch;
    if (sound.position < length) return;
    // At 3.1 s in a 3 s loop the position becomes 0.1 s. A clip of length 0 finishes even when
    // looped, as fmod by 0 gives no number.
    if (sound.options.loop && length > 0) sound.position = std::fmod(sound.position, length);
    else Finish(sound);
}

void AudioSystem::Update() {
    if (!m_backend) return;
    const Clock& clock = Clock::Instance();
    // Sound follows real time: a slowed or frozen game still has its music.
    const float seconds = clock.UnscaledDeltaTime();
    for (auto& [serial, owned] : m_sounds) {
        Sound& sound = *owned;
        if (sound.state == SoundState::Loading && sound.load->done) {
            sound.clip = sound.load->clip;
            sound.load.reset();
            if (!sound.clip || !Begin(sound)) sound.state = SoundState::Stopped;
            continue;
        }
        if (sound.state != SoundState::Playing) continue;
        // A sound begun this frame is not moved yet, because the frame's delta covers time before
        // it started.
        if (sound.beganFrame != clock.FrameCount()) Advance(sound, seconds);
        // The voice is checked because Advance may just have finished the sound.
        if (sound.voice >= 0) m_backend->SetGain(sound.voice, GainOf(sound));
    }
    std::erase_if(m_sounds, [](const auto& entry) { return entry.second->state == SoundState::Stopped; });
    m_backend->Update();
}

} // namespace brindle
