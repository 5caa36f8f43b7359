/*
 * Turns float samples into a complete Ogg Vorbis stream held in a string. Encode feeds the samples
 * to libvorbis in chunks, passes the packets that come out to libogg, and appends each finished
 * page through AppendPage. The three header packets go first, and a write of zero samples ends the
 * stream.
 */
#include "engine/audio/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace brindle::VorbisEncoder {

namespace {

// The page's two parts point into memory owned by the ogg stream, so they are copied before the
// next call on it.
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

} // namespace

std::string Encode(const std::vector<float>& interleaved, int channels, int sampleRate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        // The info needs clearing even when the setup was refused.
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    // The flush below closes the header pages, because Vorbis audio has to begin on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Leftover samples that don't fill a frame are dropped: 7 floats in 2 channels make 3 frames.
    const size_t frames = interleaved.size() / size_t(channels);
    constexpr size_t kChunk = 4096;
    for (size_t at = 0;; at += kChunk) {
        // 10000 frames go in as 4096, 4096 and 1808, then a pass with 0 ends the stream. The test
        // of `at` keeps the unsigned subtraction from wrapping.
        const size_t count = at < frames ? std::min(kChunk, frames - at) : 0;
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);   // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(at + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&dsp, int(count));
        }
        // A chunk may complete no block or several, so blocks are drawn until none is ready.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
            }
        }
        // Leaves only after the loop above has drained the blocks released by the end of the
        // stream.
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace brindle::VorbisEncoder
