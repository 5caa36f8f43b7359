/*
 * Computes the pack hash through OpenSSL's digest interface, applies the repeating four-byte key,
 * and builds file names that carry the hash.
 */
#include "engine/pack/PackHash.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <memory>

namespace brindle::packs {

// Gives 0 when any digest step fails, so a result of 0 does not by itself tell a failure from a
// real hash.
uint32_t Hash32(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1 ||
        length < 4)
        return 0;
    return uint32_t(digest[0]) | uint32_t(digest[1]) << 8 | uint32_t(digest[2]) << 16 | uint32_t(digest[3]) << 24;
}

void XorWithKey(std::string& bytes, uint32_t key) {
    const unsigned char k[4] = {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                                static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)};
    // Works in place and keeps the length. Key 0x04030201 gives the bytes 01 02 03 04, and the
    // fifth data byte meets 01 again.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ k[i % 4]);
}

// The hash is padded to eight lowercase hex digits: "map", "bin" and 0xBEEF give
// "map.0000beef.bin".
std::string HashedFileName(std::string_view nameWithoutExtension, std::string_view extension, uint32_t hash) {
    return fmt::format("{}.{:08x}.{}", nameWithoutExtension, hash, extension);
}

} // namespace brindle::packs
