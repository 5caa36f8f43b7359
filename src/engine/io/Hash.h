// Digests of byte strings (content checks, cache names, server signatures of test data), and
// random version-4 UUIDs drawn from a seeded stream so that a run with one seed repeats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class RandomStream;

enum class HashKind { Sha1, Sha256, Md5 };

namespace Hash {
std::vector<uint8_t> Digest(HashKind kind, std::string_view bytes);
// Lower-case hexadecimal.
std::string Hex(HashKind kind, std::string_view bytes);
inline std::string Sha1(std::string_view bytes) { return Hex(HashKind::Sha1, bytes); }
inline std::string Sha256(std::string_view bytes) { return Hex(HashKind::Sha256, bytes); }
inline std::string Md5(std::string_view bytes) { return Hex(HashKind::Md5, bytes); }
std::string ToHex(const std::vector<uint8_t>& bytes);
} // namespace Hash

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case.
std::string NewUuid(RandomStream& random);

} // namespace brindle
