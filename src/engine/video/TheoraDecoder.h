// Reads an Ogg file of Theora video with an optional Vorbis sound track. Opening demuxes the
// whole file into the two streams' packets and decodes the sound at once (a clip for the audio
// system); pictures are decoded one at a time by NextFrame, which the video player calls on a
// worker thread. One decoder is used by one thread at a time.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

// One plane of a decoded picture, rows from the top, one byte a sample.
struct VideoPlane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> samples;
};

struct VideoFrame {
    int index = 0;
    double time = 0;     // seconds from the start at which it shows
    VideoPlane planes[3];   // Y, Cb, Cr; the chroma planes may be smaller
};

class TheoraDecoder {
public:
    // Null, with the reason in `error`, when the bytes hold no Theora stream.
    static std::unique_ptr<TheoraDecoder> Open(std::shared_ptr<const std::string> bytes, std::string& error);
    TheoraDecoder();   // empty; use Open
    ~TheoraDecoder();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    double FramesPerSecond() const { return m_fps; }
    int FrameCount() const { return int(m_videoPackets.size()); }
    double Duration() const { return m_fps > 0 ? FrameCount() / m_fps : 0.0; }
    // The sound track; null when the file has none.
    const AudioClipPtr& Sound() const { return m_sound; }

    // Decodes the next picture; false at the end of the stream or on a damaged packet.
    bool NextFrame(VideoFrame& frame);

private:
    struct Packet {
        std::vector<uint8_t> data;
        int64_t granule = -1;
        bool bos = false, eos = false;
    };
    struct State;

    bool Demux(const std::string& bytes, std::string& error);
    bool SetUpVideo(std::string& error);
    void DecodeSound();

    std::unique_ptr<State> m_state;
    std::vector<Packet> m_videoPackets;    // data packets only, headers taken out
    std::vector<Packet> m_videoHeaders, m_soundPackets;
    size_t m_next = 0;
    int m_decoded = 0;
    int m_width = 0, m_height = 0;
    double m_fps = 0;
    AudioClipPtr m_sound;
};

} // namespace brindle
