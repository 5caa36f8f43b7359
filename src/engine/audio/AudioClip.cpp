/*
 * Turns Ogg Vorbis bytes or raw samples into a clip and hands out readers that decode or copy from
 * it. FromOggVorbis opens the stream once just to check it and learn its rate, channels and
 * length, then keeps the compressed bytes; each VorbisReader opens them again with a position of
 * its own. Readers share ownership of the data, so one stays usable after its clip is gone.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace brindle {

namespace {

// Vorbisfile reads through these callbacks from bytes already in memory.
struct MemorySource {
    std::shared_ptr<const std::string> bytes;
    size_t position = 0;
};

// Answers whole items, as fread does. The position never passes the end, because MemorySeek
// refuses such targets, so the subtraction for left cannot wrap.
size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto& s = *static_cast<MemorySource*>(source);
    const size_t wanted = size * count;
    const size_t left = s.bytes->size() - s.position;
    const size_t taken = std::min(wanted, left);
    std::memcpy(out, s.bytes->data() + s.position, taken);
    s.position += taken;
    return size ? taken / size : 0;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto& s = *static_cast<MemorySource*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(s.position) : int64_t(s.bytes->size());
    const int64_t target = base + offset;
    // The end itself is a valid target: vorbisfile seeks there to find the length of the stream.
    if (target < 0 || target > int64_t(s.bytes->size())) return -1;
    s.position = size_t(target);
    return 0;
}

long MemoryTell(void* source) { return long(static_cast<MemorySource*>(source)->position); }

// There is no close callback: the bytes belong to the shared pointer, so ov_clear leaves them
// alone.
constexpr ov_callbacks kMemoryCallbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};

// While open, m_file keeps a pointer to m_source, so a reader must stay at one address; OpenReader
// builds it on the heap. If opening failed, Read answers 0 and Seek answers false.
class VorbisReader : public ClipReader {
public:
    explicit VorbisReader(std::shared_ptr<const std::string> bytes, int channels)
        : m_source{std::move(bytes)}, m_channels(channels) {
        m_open = ov_open_callbacks(&m_source, &m_file, nullptr, 0, kMemoryCallbacks) == 0;
    }
    ~VorbisReader() override {
        if (m_open) ov_clear(&m_file);
    }

    int Read(int16_t* out, int frames) override {
        if (!m_open) return 0;
        const int frameBytes = 2 * m_channels;
        int done = 0;
        // ov_read may give fewer bytes than asked for, so the loop goes on until the buffer is
        // full or the stream ends. A stereo frame is 4 bytes, so 4096 bytes count as 1024 frames.
        while (done < frames) {
            int section = 0;
            const long got = ov_read(&m_file, reinterpret_cast<char*>(out + size_t(done) * m_channels),
                                     (frames - done) * frameBytes, 0, 2, 1, &section);
            if (got <= 0) break;   // end of stream, or a damaged page we stop at
            done += int(got / frameBytes);
        }
        return done;
    }

    bool Seek(int64_t frame) override { return m_open && ov_pcm_seek(&m_file, frame) == 0; }

private:
    MemorySource m_source;
    OggVorbis_File m_file{};
    int m_channels;
    bool m_open = false;
};

class SampleReader : public ClipReader {
public:
    SampleReader(std::shared_ptr<const std::vector<int16_t>> samples, int channels)
        : m_samples(std::move(samples)), m_channels(channels) {}

    int Read(int16_t* out, int frames) override {
        const int64_t total = int64_t(m_samples->size()) / m_channels;
        // Near the end only the rest is given: at frame 900 of 1000, a request for 256 yields 100,
        // and the next one 0.
        const int taken = int(std::min<int64_t>(frames, total - m_frame));
        if (taken <= 0) return 0;
        std::memcpy(out, m_samples->data() + m_frame * m_channels, size_t(taken) * m_channels * sizeof(int16_t));
        m_frame += taken;
        return taken;
    }

    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > int64_t(m_samples->size()) / m_channels) return false;
        m_frame = frame;
        return true;
    }

private:
    std::shared_ptr<const std::vector<int16_t>> m_samples;
    int m_channels;
    int64_t m_frame = 0;
};

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromOggVorbis(std::string name, std::shared_ptr<const std::string> bytes,
                                                          std::string& error) {
    if (!bytes) {
        error = "no bytes";
        return nullptr;
    }
    MemorySource source{bytes};
    OggVorbis_File file{};
    if (ov_open_callbacks(&source, &file, nullptr, 0, kMemoryCallbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_rate = info ? int(info->rate) : 0;
    clip->m_channels = info ? info->channels : 0;
    // ov_pcm_total answers a negative code on failure, which becomes a length of 0 here.
    clip->m_frames = frames > 0 ? frames : 0;
    clip->m_ogg = std::move(bytes);
    ov_clear(&file);
    if (clip->m_channels < 1 || clip->m_channels > 2 || clip->m_rate <= 0) {
        error = "only mono and stereo Vorbis are played";
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> interleaved) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_rate = sampleRate;
    // Clamped, so the divisions by the channel count below and in SampleReader never divide by 0.
    clip->m_channels = std::clamp(channels, 1, 2);
    // A trailing partial frame is cut off: 7 stereo samples make 3 frames, and the vector shrinks
    // to 6.
    clip->m_frames = int64_t(interleaved.size()) / clip->m_channels;
    interleaved.resize(size_t(clip->m_frames) * clip->m_channels);
    clip->m_samples = std::make_shared<const std::vector<int16_t>>(std::move(interleaved));
    return clip;
}

std::unique_ptr<ClipReader> AudioClip::OpenReader() const {
    if (m_samples) return std::make_unique<SampleReader>(m_samples, m_channels);
    return std::make_unique<VorbisReader>(m_ogg, m_channels);
}

} // namespace brindle
