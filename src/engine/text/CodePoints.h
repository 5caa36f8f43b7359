// UTF-8 text measured and cut by code point, never by byte: a name typed by a player or a text
// from the server is cut between characters, whatever the script. Malformed bytes read as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindle {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// Stands for an inline picture in text to shape and break, as the line breaker expects.
constexpr char32_t kObjectReplacementCharacter = 0xFFFC;
constexpr char32_t kEllipsisCharacter = 0x2026;

size_t CountCodePoints(std::string_view utf8);
// The first `count` code points (all of the text when it has fewer).
std::string CutCodePoints(std::string_view utf8, size_t count);
// `count` code points from code point `start` (clamped to the text).
std::string SubCodePoints(std::string_view utf8, size_t start, size_t count);

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace brindle
