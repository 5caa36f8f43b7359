/*
 * Walks text one code point at a time through SequenceLength, which returns at least 1, so every
 * loop here advances even over malformed bytes. Substring finds its start with ByteOffset and
 * steps on from there.
 */
#include "engine/core/Utf8.h"

#include <utf8.h>

namespace brindle::Utf8 {

namespace {

// Length in bytes of the code point starting at `at`: the whole sequence when valid, else 1.
size_t SequenceLength(std::string_view text, size_t at) {
    auto it = text.begin() + static_cast<std::ptrdiff_t>(at);
    const auto start = it;
    try {
        utf8::next(it, text.end());
        return static_cast<size_t>(it - start);
    } catch (const utf8::exception&) {
        return 1;
    }
}

} // namespace

bool IsValid(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

size_t CodePointCount(std::string_view text) {
    // The library's count throws on malformed text, so it is used only after the check.
    if (IsValid(text)) return static_cast<size_t>(utf8::distance(text.begin(), text.end()));
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += SequenceLength(text, at)) ++count;
    return count;
}

size_t ByteOffset(std::string_view text, size_t index) {
    size_t at = 0;
    for (size_t i = 0; i < index && at < text.size(); ++i) at += SequenceLength(text, at);
    return at < text.size() ? at : text.size();
}

std::string Substring(std::string_view text, size_t start, size_t count) {
    const size_t from = ByteOffset(text, start);
    size_t to = from;
    // Stops at the end of the text, so a count of npos means the rest. In "aéb", start 1 and count
    // 1 cover bytes 1 to 3, the two bytes of "é".
    for (size_t i = 0; i < count && to < text.size(); ++i) to += SequenceLength(text, to);
    return std::string(text.substr(from, to - from));
}

} // namespace brindle::Utf8
