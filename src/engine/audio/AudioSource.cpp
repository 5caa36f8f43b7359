/*
 * Drives one sound in AudioSystem through the serial id that Play returns. OnEnable may start it,
 * Update passes on volume and pitch, and OnDisable and OnDestroy cut it off. The id stays after a
 * sound ends by itself, and calls with it then find nothing to act on.
 */
#include "engine/audio/AudioSource.h"

namespace brindle {

namespace {

constexpr EnumName kGroupNames[] = {
    {"Music", int(AudioGroup::Music)}, {"Sound", int(AudioGroup::Sound)}, {"UISound", int(AudioGroup::UISound)}};

} // namespace

void AudioSource::Describe(FieldList<AudioSource>& f) {
    f.Add("clip", &AudioSource::clip)
        .Add("group", &AudioSource::group, kGroupNames)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("loop", &AudioSource::loop)
        .Add("playOnEnable", &AudioSource::playOnEnable)
        .Add("fadeIn", &AudioSource::fadeIn)
        .Add("priority", &AudioSource::priority)
        .Add("startOffset", &AudioSource::startOffset);
}

BRINDLE_REGISTER_COMPONENT(AudioSource, "AudioSource");

int AudioSource::Play() {
    // Cuts off the previous sound, even one still fading out, so a source has one sound at a time.
    Stop();
    m_serial = AudioSystem::Instance().Play(clip.path, PlayOptions{.group = group,
                                                                   .volume = volume,
                                                                   .pitch = pitch,
                                                                   .loop = loop,
                                                                   .startOffset = startOffset,
                                                                   .priority = priority,
                                                                   .fadeIn = fadeIn});
    return m_serial;
}

void AudioSource::Stop(StopMode mode) {
    if (m_serial != 0) AudioSystem::Instance().Stop(m_serial, mode);
    // A fading sound keeps its id, so State still reports it and a later Stop can cut it short.
    if (mode == StopMode::Now) m_serial = 0;
}

void AudioSource::Pause() { AudioSystem::Instance().Pause(m_serial); }
void AudioSource::Resume() { AudioSystem::Instance().Resume(m_serial); }

bool AudioSource::IsBusy() const {
    const SoundState state = State();
    return state == SoundState::Loading || state == SoundState::Playing || state == SoundState::Paused;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// Settings changed while playing reach the sound.
void AudioSource::Update() {
    // An id of 0 means nothing was started or it was stopped at once. Only volume and pitch are
    // passed on; the other fields take effect at the next Play.
    if (m_serial == 0) return;
    AudioSystem& audio = AudioSystem::Instance();
    audio.SetVolume(m_serial, volume);
    audio.SetPitch(m_serial, pitch);
}

} // namespace brindle
