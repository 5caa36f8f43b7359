// A sound that belongs to a node: it plays through the audio system and stops when its node is
// disabled or destroyed, so a closed screen never leaves its sound behind.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

namespace brindle {

class AudioSource : public Component {
public:
    BRINDLE_FIELDS(AudioSource);
    std::string_view TypeName() const override { return "AudioSource"; }

    AssetRef clip;                 // "Sounds/tap"; ".mp3" and ".wav" name our Ogg file
    AudioGroup group = AudioGroup::Sound;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnEnable = false;
    bool fadeIn = false;
    int priority = AudioSystem::kDefaultPriority;
    float startOffset = 0.f;

    // Stops what this source was playing and starts its clip; answers the new serial id.
    int Play();
    void Stop(StopMode mode = StopMode::Now);
    void Pause();
    void Resume();

    int Serial() const { return m_serial; }
    SoundState State() const { return AudioSystem::Instance().State(m_serial); }
    bool IsPlaying() const { return State() == SoundState::Playing; }
    // Still loading, playing or paused.
    bool IsBusy() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    int m_serial = 0;
};

} // namespace brindle
