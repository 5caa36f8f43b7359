#include "engine/io/Compression.h"

#include <zstd.h>

#include <memory>

namespace brindle::Compression {

std::string Compress(std::string_view bytes, int level) {
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    const size_t n = ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), level);
    if (ZSTD_isError(n)) return {};
    out.resize(n);
    return out;
}

std::optional<std::string> Decompress(std::string_view bytes, size_t limit) {
    // Streamed, so a frame that claims (or hides) a huge size cannot make us allocate it up front.
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream(ZSTD_createDStream(), &ZSTD_freeDStream);
    if (!stream || ZSTD_isError(ZSTD_initDStream(stream.get()))) return std::nullopt;
    std::string out;
    std::string chunk(ZSTD_DStreamOutSize(), '\0');
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    size_t last = 1;
    while (in.pos < in.size) {
        ZSTD_outBuffer o{chunk.data(), chunk.size(), 0};
        last = ZSTD_decompressStream(stream.get(), &o, &in);
        if (ZSTD_isError(last)) return std::nullopt;
        if (out.size() + o.pos > limit) return std::nullopt;
        out.append(chunk.data(), o.pos);
        if (o.pos == 0 && last != 0 && in.pos == in.size) break;
    }
    // Flush whatever output is still buffered once the input is consumed.
    while (last != 0) {
        ZSTD_outBuffer o{chunk.data(), chunk.size(), 0};
        last = ZSTD_decompressStream(stream.get(), &o, &in);
        if (ZSTD_isError(last)) return std::nullopt;
        if (o.pos == 0) break;
        if (out.size() + o.pos > limit) return std::nullopt;
        out.append(chunk.data(), o.pos);
    }
    if (last != 0 || bytes.empty()) return std::nullopt;   // truncated frame
    return out;
}

} // namespace brindle::Compression
