/*
 * Decodes a WAV file held in memory into interleaved float samples. ReadWav walks the RIFF chunks
 * in file order, takes the layout from the fmt chunk and returns at the first data chunk, so the
 * format must come first. Its numbers are read through Little. On failure `out` may already be
 * partly filled.
 */
#include "Wav.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

namespace brindle::soundc {

namespace {

// Starts at the highest byte, so the bytes 34 12 give 0x1234. The caller makes sure that `count`
// bytes exist at `at`.
uint32_t Little(std::string_view b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

} // namespace

bool ReadWav(std::string_view bytes, PcmAudio& out, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAV file";
        return false;
    }
    int format = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A cut-off chunk ends the walk, except for data, which is shortened below to the bytes
        // present.
        if (body + size > bytes.size() && id != "data") break;
        if (id == "fmt " && size >= 16) {
            format = int(Little(bytes, body, 2));
            out.channels = int(Little(bytes, body + 2, 2));
            out.sampleRate = int(Little(bytes, body + 4, 4));
            bits = int(Little(bytes, body + 14, 2));
            // The extensible header keeps the real format code in the first two bytes of its
            // subformat, 24 bytes into the chunk.
            if (format == 0xfffe && size >= 26) format = int(Little(bytes, body + 24, 2));   // extensible
        } else if (id == "data") {
            const size_t length = std::min(size, bytes.size() - body);
            if (format == 1 && bits == 16) {
                out.samples.resize(length / 2);
                for (size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = float(int16_t(Little(bytes, body + i * 2, 2))) / 32768.f;
            } else if (format == 3 && bits == 32) {
                out.samples.resize(length / 4);
                std::memcpy(out.samples.data(), bytes.data() + body, out.samples.size() * 4);
            } else {
                error = "only 16-bit and float PCM WAV is read";
                return false;
            }
            if (out.channels < 1) {
                error = "WAV data before its format";
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    error = "WAV file without data";
    return false;
}

} // namespace brindle::soundc
