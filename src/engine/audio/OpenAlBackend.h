// Output through OpenAL. Every voice streams its clip through a short queue of buffers that is
// topped up once a frame, so music needs little memory and a loop wraps on the exact sample.
// The loopback form renders the mix into memory, which lets a test hear what would play.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace brindle {

class OpenAlBackend : public AudioBackend {
public:
    // The default output device; null when there is none (no sound card, no server).
    static std::unique_ptr<OpenAlBackend> OpenDevice();
    // A device with no output, rendered on demand by RenderSamples; null when unsupported.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, int channels);

    OpenAlBackend();   // closed; use OpenDevice or OpenLoopback
    ~OpenAlBackend() override;

    std::string_view Name() const override { return m_loopback ? "openal-loopback" : "openal"; }
    int VoiceCount() const override { return int(m_voices.size()); }
    void Start(int voice, const AudioClip& clip, int64_t startFrame, bool loop, float pitch, float gain) override;
    void SetGain(int voice, float gain) override;
    void SetPitch(int voice, float pitch) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    void Update() override;

    // Loopback only: mixes `frames` frames of interleaved 16-bit samples into `out`.
    void RenderSamples(int16_t* out, int frames);

private:
    struct Voice;
    struct Device;

    bool Open(bool loopback, int sampleRate, int channels);
    bool Fill(Voice& voice, unsigned buffer);

    std::unique_ptr<Device> m_device;
    std::vector<std::unique_ptr<Voice>> m_voices;
    std::vector<int16_t> m_scratch;
    bool m_loopback = false;
};

} // namespace brindle
