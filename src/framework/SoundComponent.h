// Sounds played by asset path in named groups ("Music", "Sound", "UISound"), each group with
// its own mute and volume. The sound is loaded on the next update and handed to the back end;
// until an audio device is attached the silent back end keeps the state.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/SoundBackend.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class EventComponent;
class ResourceComponent;

class SoundComponent {
public:
    SoundComponent(EventComponent& events, ResourceComponent& resources);
    ~SoundComponent();

    void SetBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& Backend() const { return *m_backend; }

    bool AddSoundGroup(std::string name);
    bool HasSoundGroup(std::string_view name) const { return m_groups.find(name) != m_groups.end(); }
    // Unknown groups: nothing happens, false and 0 are read.
    void SetMute(std::string_view group, bool mute);
    bool IsMuted(std::string_view group) const;
    void SetVolume(std::string_view group, float volume);
    float GetVolume(std::string_view group) const;

    // A serial id at once; PlaySoundSuccess or Failure follows once it was loaded.
    int PlaySound(std::string assetName, std::string groupName, PlaySoundParams params = {}, UserData userData = {});
    bool IsLoadingSound(int serialId) const;
    bool IsPlaying(int serialId) const;
    // Stops a playing sound, or drops a loading one. False when the id is neither.
    bool StopSound(int serialId, float fadeOutSeconds = 0.f);
    void StopAllLoadedSounds(float fadeOutSeconds = 0.f);
    void PauseSound(int serialId, float fadeOutSeconds = 0.f);
    void ResumeSound(int serialId, float fadeInSeconds = 0.f);

private:
    struct Group {
        bool mute = false;
        float volume = 1.f;
    };
    struct Playing {
        std::string assetName;
        std::string group;
        PlaySoundParams params;
        bool loading = true;
    };
    float EffectiveVolume(const Playing& sound) const;
    void Relevel(std::string_view group);

    EventComponent& m_events;
    ResourceComponent& m_resources;
    std::unique_ptr<SoundBackend> m_backend;
    std::map<std::string, Group, std::less<>> m_groups;
    std::map<int, Playing> m_sounds;
    int m_nextSerial = 0;
};

} // namespace brindle
