// zstd for packs and lists on the wire: a fixed level, one thread, so the same bytes always
// compress to the same bytes; inflation refuses to pass a given length.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindle::packs {

std::string Deflate(std::string_view bytes);
// Null when the input is not whole zstd data or inflates to more than `limit` bytes.
std::optional<std::string> Inflate(std::string_view bytes, size_t limit);

} // namespace brindle::packs
