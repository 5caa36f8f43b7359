// A sound as the game holds it: Ogg Vorbis bytes kept compressed in memory and decoded as they
// play, or plain 16-bit samples made at run time (a video's sound track). Any number of voices
// read one clip at once, each through its own reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

// Reads interleaved 16-bit frames from a clip, from a start frame onward.
class ClipReader {
public:
    virtual ~ClipReader() = default;
    // Fills up to `frames` frames; answers how many it wrote, 0 at the end of the clip.
    virtual int Read(int16_t* out, int frames) = 0;
    virtual bool Seek(int64_t frame) = 0;
};

class AudioClip {
public:
    // Null, with the reason in `error`, when the bytes are not Ogg Vorbis.
    static std::shared_ptr<const AudioClip> FromOggVorbis(std::string name, std::shared_ptr<const std::string> bytes,
                                                          std::string& error);
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> interleaved);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_rate; }
    int Channels() const { return m_channels; }
    int64_t Frames() const { return m_frames; }
    // Seconds at normal pitch.
    double Length() const { return m_rate > 0 ? double(m_frames) / m_rate : 0.0; }

    std::unique_ptr<ClipReader> OpenReader() const;

private:
    std::string m_name;
    int m_rate = 0;
    int m_channels = 0;
    int64_t m_frames = 0;
    std::shared_ptr<const std::string> m_ogg;                  // compressed source, or
    std::shared_ptr<const std::vector<int16_t>> m_samples;     // decoded samples
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace brindle
