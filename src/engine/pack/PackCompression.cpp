/*
 * Compresses a byte string into one zstd frame and expands it again, in memory. Deflate works in a
 * single call, while Inflate streams through a fixed chunk so that its length limit is checked
 * before the output grows.
 */
#include "engine/pack/PackCompression.h"

#include <zstd.h>

#include <memory>
#include <stdexcept>

namespace brindle::packs {

std::string Deflate(std::string_view bytes) {
    // The bound is the worst case for this input size, so one call has room to finish; the string
    // is cut to the real length afterwards.
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> ctx(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    if (!ctx) throw std::runtime_error("zstd: no context");
    ZSTD_CCtx_setParameter(ctx.get(), ZSTD_c_compressionLevel, 6);
    ZSTD_CCtx_setParameter(ctx.get(), ZSTD_c_checksumFlag, 0);
    ZSTD_CCtx_setParameter(ctx.get(), ZSTD_c_contentSizeFlag, 1);
    const size_t n = ZSTD_compress2(ctx.get(), out.data(), out.size(), bytes.data(), bytes.size());
    if (ZSTD_isError(n)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(n));
    out.resize(n);
    return out;
}

std::optional<std::string> Inflate(std::string_view bytes, size_t limit) {
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream(ZSTD_createDStream(), &ZSTD_freeDStream);
    if (!stream) return std::nullopt;
    std::string out;
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    char chunk[16384];
    // Starting nonzero makes empty input enter the loop and fail as cut short instead of giving an
    // empty result.
    size_t last = 1;
    while (in.pos < in.size || last != 0) {
        ZSTD_outBuffer o{chunk, sizeof chunk, 0};
        last = ZSTD_decompressStream(stream.get(), &o, &in);
        if (ZSTD_isError(last)) return std::nullopt;
        // The output never exceeds the limit, so this subtraction cannot wrap. With a limit of
        // 20000, a full first chunk of 16384 leaves room for 3616 more.
        if (o.pos > limit - out.size()) return std::nullopt;
        out.append(chunk, o.pos);
        // No progress with input left and nothing more to flush: the data is cut short.
        if (o.pos == 0 && in.pos == in.size && last != 0) return std::nullopt;
    }
    return out;
}

} // namespace brindle::packs
