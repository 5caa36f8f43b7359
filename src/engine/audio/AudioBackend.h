// What produces the sound of the playing voices. The audio system decides what plays, where a
// clip is and when it ends, by the game's clock; a back end only turns that into output. Two
// exist: OpenAL (a sound card, or a loopback device that renders into memory) and a silent one
// for machines without output.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string_view>

namespace brindle {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // How many voices can sound at once.
    virtual int VoiceCount() const = 0;

    // Starts voice `voice` (0 .. VoiceCount-1) on a clip from `startFrame`. A looping voice wraps
    // to the clip's first frame with no gap.
    virtual void Start(int voice, const AudioClip& clip, int64_t startFrame, bool loop, float pitch, float gain) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Stop(int voice) = 0;

    // Once a frame: keeps streamed voices fed.
    virtual void Update() {}
};

// Plays nothing: tests, servers and machines without a sound card.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr int kVoices = 32;

    std::string_view Name() const override { return "silent"; }
    int VoiceCount() const override { return kVoices; }
    void Start(int, const AudioClip&, int64_t, bool, float, float) override {}
    void SetGain(int, float) override {}
    void SetPitch(int, float) override {}
    void SetPaused(int, bool) override {}
    void Stop(int) override {}
};

} // namespace brindle
