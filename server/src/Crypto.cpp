/*
 * Wraps OpenSSL's random generator, digest and comparison in calls that take and return C++
 * strings. The functions share no state and can be used in any order.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace brindle::server {

std::string Crypto::RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // RAND_bytes reports success only as 1. Throwing on anything else keeps a buffer of zeros from
    // becoming an identifier.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the secure random generator failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(byteCount * 2);
    // The high half of a byte comes first: 0xa7 gives "a7", and 12 bytes give 24 characters.
    for (unsigned char b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0f]);
    }
    return text;
}

std::string Crypto::Sha256(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool Crypto::SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace brindle::server
