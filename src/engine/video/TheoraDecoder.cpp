/*
 * Takes an Ogg file in memory apart with libogg and decodes its pictures with libtheora and its
 * sound with libvorbis. Open runs the steps in a fixed order: Demux copies the packets out,
 * SetUpVideo needs the headers it found, and DecodeSound turns the sound packets into one clip and
 * frees them. After that NextFrame walks through the video packets with m_next. It goes forward
 * only, since a picture may be built on earlier ones held in the decoder.
 */
#include "engine/video/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace brindle {

namespace {

ogg_packet AsOgg(const std::vector<uint8_t>& data, int64_t granule, bool bos, bool eos, int64_t number) {
    ogg_packet p{};
    // The packet borrows the vector's memory, so data must outlive the call the packet is passed
    // to. The cast is needed because ogg_packet has no const pointer.
    p.packet = const_cast<unsigned char*>(data.data());
    p.bytes = long(data.size());
    p.b_o_s = bos;
    p.e_o_s = eos;
    p.granulepos = granule;
    p.packetno = number;
    return p;
}

// The byte 0x80 followed by the codec name marks the first of the Theora headers. The length is
// tested first, because a packet may be shorter than those seven bytes.
bool IsTheoraHeader(const ogg_packet& p) {
    return p.bytes >= 7 && p.packet[0] == 0x80 && std::memcmp(p.packet + 1, "theora", 6) == 0;
}

bool IsVorbisHeader(const ogg_packet& p) {
    return p.bytes >= 7 && p.packet[0] == 0x01 && std::memcmp(p.packet + 1, "vorbis", 6) == 0;
}

} // namespace

struct TheoraDecoder::State {
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int picX = 0, picY = 0;
};

TheoraDecoder::TheoraDecoder() : m_state(std::make_unique<State>()) {
    th_info_init(&m_state->info);
    th_comment_init(&m_state->comment);
}

TheoraDecoder::~TheoraDecoder() {
    if (m_state->decoder) th_decode_free(m_state->decoder);
    if (m_state->setup) th_setup_free(m_state->setup);
    th_comment_clear(&m_state->comment);
    th_info_clear(&m_state->info);
}

std::unique_ptr<TheoraDecoder> TheoraDecoder::Open(std::shared_ptr<const std::string> bytes, std::string& error) {
    if (!bytes) {
        error = "no bytes";
        return nullptr;
    }
    auto decoder = std::make_unique<TheoraDecoder>();
    if (!decoder->Demux(*bytes, error) || !decoder->SetUpVideo(error)) return nullptr;
    decoder->DecodeSound();
    return decoder;
}

// Sorts every packet of the file into its stream, by the first packet of each.
bool TheoraDecoder::Demux(const std::string& bytes, std::string& error) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, long(bytes.size()));

    enum class Kind { Unknown, Video, Sound, Other };
    std::map<int, std::pair<ogg_stream_state, Kind>> streams;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        const int serial = ogg_page_serialno(&page);
        auto it = streams.find(serial);
        if (it == streams.end()) {
            it = streams.emplace(serial, std::make_pair(ogg_stream_state{}, Kind::Unknown)).first;
            ogg_stream_init(&it->second.first, serial);
        }
        auto& [stream, kind] = it->second;
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            if (kind == Kind::Unknown) {
                // The first packet of a stream fixes its kind. A second Theora or Vorbis stream
                // becomes Other, because the list for that kind is no longer empty, and its
                // packets are dropped.
                kind = IsTheoraHeader(packet) && m_videoHeaders.empty() ? Kind::Video
                       : IsVorbisHeader(packet) && m_soundPackets.empty() ? Kind::Sound
                                                                            : Kind::Other;
            }
            // The packet from libogg points into the stream's own buffer, which the next page may
            // overwrite, so the bytes are copied.
            Packet owned{std::vector<uint8_t>(packet.packet, packet.packet + packet.bytes), packet.granulepos,
                         packet.b_o_s != 0, packet.e_o_s != 0};
            if (kind == Kind::Video) {
                // Header packets have the top bit set; the first data packet ends the headers.
                if (m_videoPackets.empty() && packet.bytes > 0 && (packet.packet[0] & 0x80))
                    m_videoHeaders.push_back(std::move(owned));
                else
                    m_videoPackets.push_back(std::move(owned));
            } else if (kind == Kind::Sound) {
                m_soundPackets.push_back(std::move(owned));
            }
        }
    }
    for (auto& [serial, entry] : streams) ogg_stream_clear(&entry.first);
    ogg_sync_clear(&sync);
    if (m_videoHeaders.empty()) {
        error = "no Theora stream";
        return false;
    }
    return true;
}

bool TheoraDecoder::SetUpVideo(std::string& error) {
    State& s = *m_state;
    int64_t number = 0;
    for (const Packet& p : m_videoHeaders) {
        ogg_packet op = AsOgg(p.data, p.granule, p.bos, p.eos, number++);
        if (th_decode_headerin(&s.info, &s.comment, &s.setup, &op) < 0) {
            error = "damaged Theora header";
            return false;
        }
    }
    // setup stays null until the setup header has been read, so a file without one ends in the
    // error below.
    s.decoder = s.setup ? th_decode_alloc(&s.info, s.setup) : nullptr;
    if (!s.decoder) {
        error = "incomplete Theora headers";
        return false;
    }
    m_width = int(s.info.pic_width);
    m_height = int(s.info.pic_height);
    s.picX = int(s.info.pic_x);
    s.picY = int(s.info.pic_y);
    // The rate is a fraction: 30000 over 1001 gives about 29.97. Zero is refused, as NextFrame
    // divides by m_fps.
    m_fps = s.info.fps_denominator ? double(s.info.fps_numerator) / s.info.fps_denominator : 0.0;
    return m_fps > 0;
}

void TheoraDecoder::DecodeSound() {
    // A Vorbis stream opens with three header packets; with fewer there is nothing to decode and
    // m_sound stays null.
    if (m_soundPackets.size() < 3) return;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    int64_t number = 0;
    bool ok = true;
    for (size_t i = 0; i < 3 && ok; ++i) {
        const Packet& p = m_soundPackets[i];
        ogg_packet op = AsOgg(p.data, p.granule, p.bos, p.eos, number++);
        ok = vorbis_synthesis_headerin(&info, &comment, &op) == 0;
    }
    if (ok && info.channels >= 1 && info.channels <= 2) {
        vorbis_dsp_state dsp;
        vorbis_block block;
        vorbis_synthesis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        std::vector<int16_t> samples;
        for (size_t i = 3; i < m_soundPackets.size(); ++i) {
            const Packet& p = m_soundPackets[i];
            ogg_packet op = AsOgg(p.data, p.granule, p.bos, p.eos, number++);
            if (vorbis_synthesis(&block, &op) == 0) vorbis_synthesis_blockin(&dsp, &block);
            float** pcm = nullptr;
            int frames = 0;
            // pcm holds one array per channel, while the clip's samples are interleaved, left then
            // right for stereo. Values are clamped before the conversion, so 1.5 becomes 32767 and
            // does not overflow.
            while ((frames = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
                for (int f = 0; f < frames; ++f)
                    for (int c = 0; c < info.channels; ++c)
                        samples.push_back(int16_t(std::clamp(pcm[c][f], -1.f, 1.f) * 32767.f));
                // Marks the samples as taken; without it the loop would be given the same ones for
                // ever.
                vorbis_synthesis_read(&dsp, frames);
            }
        }
        m_sound = AudioClip::FromSamples("video sound", int(info.rate), info.channels, std::move(samples));
        // Cleared in the reverse order of setting up, since the block refers to dsp and dsp refers
        // to info.
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    m_soundPackets.clear();
    m_soundPackets.shrink_to_fit();
}

bool TheoraDecoder::NextFrame(VideoFrame& frame) {
    State& s = *m_state;
    if (m_next >= m_videoPackets.size()) return false;
    const Packet& p = m_videoPackets[m_next];
    ogg_packet op = AsOgg(p.data, p.granule, p.bos, p.eos, int64_t(m_videoHeaders.size() + m_next));
    ++m_next;
    ogg_int64_t granule = 0;
    const int result = th_decode_packetin(s.decoder, &op, &granule);
    // TH_DUPFRAME means the picture repeats the last one. It still counts as a frame, so that the
    // times of later ones stay right.
    if (result != 0 && result != TH_DUPFRAME) return false;
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(s.decoder, planes) != 0) return false;

    // The index counts decoded pictures from 0, so at 30 a second picture 45 shows at 1.5 seconds.
    frame.index = m_decoded++;
    frame.time = frame.index / m_fps;
    // The picture region of each plane, chroma scaled by the plane's subsampling.
    for (int i = 0; i < 3; ++i) {
        const th_img_plane& src = planes[i];
        // With chroma halved and a picture 321 wide, w is (321 + 1) >> 1 = 161, so the odd last
        // column keeps its chroma; an offset of 16 becomes 8.
        const int xShift = planes[0].width > src.width ? 1 : 0;
        const int yShift = planes[0].height > src.height ? 1 : 0;
        const int x0 = s.picX >> xShift, y0 = s.picY >> yShift;
        const int w = (m_width + xShift) >> xShift, h = (m_height + yShift) >> yShift;
        VideoPlane& out = frame.planes[i];
        out.width = w;
        out.height = h;
        out.samples.resize(size_t(w) * size_t(h));
        // Copied row by row, as the stride may differ from w; it is signed, hence ptrdiff_t.
        for (int y = 0; y < h; ++y)
            std::memcpy(out.samples.data() + size_t(y) * size_t(w), src.data + ptrdiff_t(y0 + y) * src.stride + x0, size_t(w));
    }
    return true;
}

} // namespace brindle
