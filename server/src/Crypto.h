// Random identifiers and token hashing. Tokens are stored only as their SHA-256 digest, and
// digests are compared in constant time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindle::server {

class Crypto {
public:
    // Lower-case hexadecimal text of `byteCount` bytes from the system's secure generator.
    static std::string RandomHex(std::size_t byteCount);

    // The 32 raw bytes of the SHA-256 digest of `text`.
    static std::string Sha256(std::string_view text);

    // Byte-for-byte equality that takes the same time wherever the first difference is.
    static bool SameBytes(std::string_view a, std::string_view b);
};

} // namespace brindle::server
