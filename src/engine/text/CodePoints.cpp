#include "engine/text/CodePoints.h"

#include <utf8.h>

#include <iterator>

namespace brindle {

namespace {

// Reads one code point at `it`, replacing a malformed sequence by U+FFFD and skipping one byte,
// so a broken text still counts, cuts and shows.
char32_t NextCodePoint(std::string_view::const_iterator& it, std::string_view::const_iterator end) {
    auto probe = it;
    uint32_t codePoint = 0;
    if (utf8::internal::validate_next(probe, end, codePoint) != utf8::internal::UTF8_OK) {
        ++it;
        return kReplacementCharacter;
    }
    it = probe;
    return static_cast<char32_t>(codePoint);
}

// Byte offset of code point `index`, or the text's length when it has fewer.
size_t ByteOffset(std::string_view utf8, size_t index) {
    auto it = utf8.begin();
    for (size_t i = 0; i < index && it != utf8.end(); ++i) NextCodePoint(it, utf8.end());
    return static_cast<size_t>(it - utf8.begin());
}

} // namespace

size_t CountCodePoints(std::string_view utf8) {
    size_t count = 0;
    for (auto it = utf8.begin(); it != utf8.end(); ++count) NextCodePoint(it, utf8.end());
    return count;
}

std::string CutCodePoints(std::string_view utf8, size_t count) {
    return std::string(utf8.substr(0, ByteOffset(utf8, count)));
}

std::string SubCodePoints(std::string_view utf8, size_t start, size_t count) {
    const size_t from = ByteOffset(utf8, start);
    const std::string_view rest = utf8.substr(from);
    return std::string(rest.substr(0, ByteOffset(rest, count)));
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (auto it = utf8.begin(); it != utf8.end();) out.push_back(NextCodePoint(it, utf8.end()));
    return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
    utf8::unchecked::append(static_cast<uint32_t>(codePoint), std::back_inserter(out));
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

} // namespace brindle
