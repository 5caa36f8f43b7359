// UTF-8 text measured and cut by code point, never by byte, so that a name limit or a
// typewriter reveal never splits a character. Invalid input never throws: each byte of a
// malformed sequence counts as one code point (it would be drawn as one replacement mark).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindle::Utf8 {

bool IsValid(std::string_view text);
size_t CodePointCount(std::string_view text);
// Up to `count` code points starting at code point `start` (clamped to the text).
std::string Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);
// Byte offset of code point `index`, or text.size() when the text is shorter.
size_t ByteOffset(std::string_view text, size_t index);

} // namespace brindle::Utf8
