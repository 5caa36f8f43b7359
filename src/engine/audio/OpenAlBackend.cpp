/*
 * Streams clips through OpenAL sources: each voice has one source, four buffers and the reader it
 * decodes from. Open creates the device, the context and the voices, and has to succeed before a
 * voice can start. Start resets a voice and fills its queue; from then on Update must be called
 * regularly, because it takes back the buffers that have played and has Fill decode more into
 * them. All voices share m_scratch for decoding, which works because alBufferData copies the
 * samples out before the next Fill.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace brindle {

namespace {

constexpr int kVoices = 32;
constexpr int kBuffersPerVoice = 4;
// A fifth of a second a buffer: four of them ride out a long frame.
constexpr int kBufferDivisor = 5;

} // namespace

// The pointers stay null until Open gets that far, so the destructor can clean up after an Open
// that stopped halfway.
struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

struct OpenAlBackend::Voice {
    ALuint source = 0;
    ALuint buffers[kBuffersPerVoice] = {};
    std::unique_ptr<ClipReader> reader;
    int channels = 1;
    int rate = 44100;
    bool loop = false;
    bool paused = false;
    // Set by Start and cleared only by Stop: a voice whose clip has played out still counts as
    // active.
    bool active = false;
    bool drained = false;   // the reader has nothing more
};

OpenAlBackend::OpenAlBackend() : m_device(std::make_unique<Device>()) {}

OpenAlBackend::~OpenAlBackend() {
    if (m_device->context) {
        // The sources are this context's; another back end may be current by now (a new
        // device is opened before the old one is dropped).
        ALCcontext* current = alcGetCurrentContext();
        alcMakeContextCurrent(m_device->context);
        for (auto& v : m_voices) {
            alSourceStop(v->source);
            // A buffer still attached to a source cannot be deleted, so the source lets go of its
            // queue first.
            alSourcei(v->source, AL_BUFFER, 0);
            alDeleteSources(1, &v->source);
            alDeleteBuffers(kBuffersPerVoice, v->buffers);
        }
        // A context must not be current when it is destroyed. If ours was current before, none is
        // afterwards; otherwise the other one is put back.
        alcMakeContextCurrent(current == m_device->context ? nullptr : current);
        alcDestroyContext(m_device->context);
    }
    if (m_device->device) alcCloseDevice(m_device->device);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->Open(false, 0, 0)) return nullptr;
    return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, int channels) {
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->Open(true, sampleRate, channels)) return nullptr;
    return backend;
}

bool OpenAlBackend::Open(bool loopback, int sampleRate, int channels) {
    m_loopback = loopback;
    Device& d = *m_device;
    if (loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        d.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !d.render) return false;
        d.device = openLoopback(nullptr);
        if (!d.device) return false;
        // The list ends with a zero, as ALC requires. The short sample type matches the int16_t
        // output of RenderSamples, and a channel count other than 1 means stereo.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                     ALC_FREQUENCY, sampleRate,
                                     0};
        d.context = alcCreateContext(d.device, attributes);
    } else {
        // Where ALSA loads without a card this fails rather than falling back; the caller then
        // runs silent.
        d.device = alcOpenDevice(nullptr);
        if (!d.device) return false;
        d.context = alcCreateContext(d.device, nullptr);
    }
    if (!d.context || !alcMakeContextCurrent(d.context)) return false;

    for (int i = 0; i < kVoices; ++i) {
        auto v = std::make_unique<Voice>();
        // Clears an older error, so that the check below sees only the result of alGenSources.
        alGetError();
        alGenSources(1, &v->source);
        if (alGetError() != AL_NO_ERROR) break;   // the device has fewer voices
        alGenBuffers(kBuffersPerVoice, v->buffers);
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);   // no placement in space: plain stereo
        m_voices.push_back(std::move(v));
    }
    return !m_voices.empty();
}

// Decodes up to a fifth of a second into the buffer and queues it; false when the clip had nothing
// left to give. At 44100 Hz a full buffer is 8820 frames, so a clip of 10000 frames without a loop
// gives buffers of 8820 and 1180 frames, and the third call returns false.
bool OpenAlBackend::Fill(Voice& v, unsigned buffer) {
    const int frames = v.rate / kBufferDivisor;
    m_scratch.resize(size_t(frames) * v.channels);
    int done = 0;
    while (done < frames && !v.drained) {
        const int got = v.reader->Read(m_scratch.data() + size_t(done) * v.channels, frames - done);
        done += got;
        if (got > 0) continue;
        // The end of the clip: a loop goes on from its first frame in the same buffer.
        if (v.loop && done > 0 && v.reader->Seek(0)) continue;
        // The previous buffer ended exactly on the clip's last frame. Reading a single frame after
        // the seek proves the clip has any; without this test an empty looping clip would never
        // leave the loop.
        if (v.loop && done == 0 && v.reader->Seek(0) && v.reader->Read(m_scratch.data(), 1) == 1) {
            done = 1;
            continue;
        }
        v.drained = true;
    }
    if (done == 0) return false;
    alBufferData(buffer, v.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_scratch.data(),
                 ALsizei(size_t(done) * v.channels * sizeof(int16_t)), v.rate);
    alSourceQueueBuffers(v.source, 1, &buffer);
    return true;
}

void OpenAlBackend::Start(int index, const AudioClip& clip, int64_t startFrame, bool loop, float pitch, float gain) {
    // Frees the buffers from the old queue: alBufferData fails on a buffer that is still attached
    // to a source.
    Stop(index);
    Voice& v = *m_voices.at(size_t(index));
    v.reader = clip.OpenReader();
    v.channels = clip.Channels();
    v.rate = clip.SampleRate();
    v.loop = loop;
    v.paused = false;
    v.drained = false;
    v.active = true;
    // A start past the end is clamped to the clip's length, and a failed seek falls back to the
    // beginning.
    if (startFrame > 0 && !v.reader->Seek(std::min(startFrame, clip.Frames()))) v.reader->Seek(0);
    // OpenAL wants a pitch above zero, so zero and negative values become 0.01.
    alSourcef(v.source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcef(v.source, AL_GAIN, gain);
    for (ALuint buffer : v.buffers)
        if (!Fill(v, buffer)) break;
    alSourcePlay(v.source);
}

void OpenAlBackend::SetGain(int index, float gain) { alSourcef(m_voices.at(size_t(index))->source, AL_GAIN, gain); }

void OpenAlBackend::SetPitch(int index, float pitch) {
    alSourcef(m_voices.at(size_t(index))->source, AL_PITCH, std::max(pitch, 0.01f));
}

void OpenAlBackend::SetPaused(int index, bool paused) {
    Voice& v = *m_voices.at(size_t(index));
    // The check for an unchanged state matters: alSourcePlay on a source that is already playing
    // would start its queue over.
    if (!v.active || v.paused == paused) return;
    v.paused = paused;
    if (paused) alSourcePause(v.source);
    else alSourcePlay(v.source);
}

void OpenAlBackend::Stop(int index) {
    Voice& v = *m_voices.at(size_t(index));
    // The order counts: OpenAL refuses to change AL_BUFFER while the source is playing or paused.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);   // unqueues every buffer
    v.reader.reset();
    v.active = false;
}

void OpenAlBackend::Update() {
    for (auto& owned : m_voices) {
        Voice& v = *owned;
        if (!v.active || v.paused) continue;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        // Buffers come back oldest first and go to the end of the queue again, which keeps the
        // clip in order.
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(v.source, 1, &buffer);
            Fill(v, buffer);   // a drained voice leaves the buffer idle
        }
        // A starved source stops by itself; with data queued again it picks up where it was.
        ALint state = 0, queued = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED && queued > 0) alSourcePlay(v.source);
    }
}

// On a normal device this does nothing and leaves `out` as it was. `out` must hold `frames` times
// the channel count given to OpenLoopback.
void OpenAlBackend::RenderSamples(int16_t* out, int frames) {
    if (m_loopback && m_device->render) m_device->render(m_device->device, out, frames);
}

} // namespace brindle
