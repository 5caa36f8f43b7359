// zstd compression of byte strings (saves sent to the server, cached downloads).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindle {

namespace Compression {
std::string Compress(std::string_view bytes, int level = 3);
// Null when the input is not zstd data or would inflate beyond `limit` bytes.
std::optional<std::string> Decompress(std::string_view bytes, size_t limit = size_t(256) << 20);
} // namespace Compression

} // namespace brindle
