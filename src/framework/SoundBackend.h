// What the sound component needs of an audio device: start, stop, pause and re-level one
// playing sound by serial id. The silent back end plays nothing and only keeps the state, so
// the game runs the same without audio (tests, servers, a device with no output).
#pragma once
#include <map>
#include <memory>
#include <string>

namespace brindle {

struct PlaySoundParams {
    bool loop = false;
    float volumeInSoundGroup = 1.f;
    float fadeInSeconds = 0.f;
    float spatialBlend = 0.f;
    int priority = 0;
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // `volume` is the effective volume: the sound's own times its group's, 0 when muted.
    virtual void Play(int serialId, const std::string& assetName, std::shared_ptr<const std::string> data,
                      const PlaySoundParams& params, float volume) = 0;
    virtual void Stop(int serialId, float fadeOutSeconds) = 0;
    virtual void Pause(int serialId, float fadeOutSeconds) = 0;
    virtual void Resume(int serialId, float fadeInSeconds) = 0;
    virtual void SetVolume(int serialId, float volume) = 0;
};

class SilentSoundBackend final : public SoundBackend {
public:
    struct State {
        std::string assetName;
        float volume = 0.f;
        bool paused = false;
        bool loop = false;
    };
    void Play(int serialId, const std::string& assetName, std::shared_ptr<const std::string>, const PlaySoundParams& params,
              float volume) override {
        m_sounds[serialId] = {assetName, volume, false, params.loop};
    }
    void Stop(int serialId, float) override { m_sounds.erase(serialId); }
    void Pause(int serialId, float) override {
        if (auto it = m_sounds.find(serialId); it != m_sounds.end()) it->second.paused = true;
    }
    void Resume(int serialId, float) override {
        if (auto it = m_sounds.find(serialId); it != m_sounds.end()) it->second.paused = false;
    }
    void SetVolume(int serialId, float volume) override {
        if (auto it = m_sounds.find(serialId); it != m_sounds.end()) it->second.volume = volume;
    }
    const std::map<int, State>& Sounds() const { return m_sounds; }

private:
    std::map<int, State> m_sounds;
};

} // namespace brindle
