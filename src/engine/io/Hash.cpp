/*
 * Runs OpenSSL's EVP digests over a byte string, turns the result into hex text, and shapes
 * sixteen random bytes into UUID text.
 */
#include "engine/io/Hash.h"

#include "engine/random/Random.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <memory>

namespace brindle {

namespace Hash {

// Any failing OpenSSL step yields an empty vector, which Hex turns into an empty string, so
// callers see a failure as an empty result.
std::vector<uint8_t> Digest(HashKind kind, std::string_view bytes) {
    const EVP_MD* md = kind == HashKind::Sha1 ? EVP_sha1() : kind == HashKind::Sha256 ? EVP_sha256() : EVP_md5();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::vector<uint8_t> out(static_cast<size_t>(EVP_MD_get_size(md)));
    unsigned length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1)
        return {};
    // Keeps just the bytes the final step reports as written.
    out.resize(length);
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) out += fmt::format("{:02x}", b);
    return out;
}

std::string Hex(HashKind kind, std::string_view bytes) { return ToHex(Digest(kind, bytes)); }

} // namespace Hash

std::string NewUuid(RandomStream& random) {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = random.NextU32();
        // Takes the low byte first by shifting, so a seed gives the same UUID on any byte order:
        // 0x11223344 becomes 44 33 22 11.
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);   // version 4
    // Keeps the low six bits, so this byte lies in 0x80 to 0xBF: 0xFF becomes 0xBF.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);   // RFC 4122 variant
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

} // namespace brindle
