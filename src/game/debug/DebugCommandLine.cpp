/*
 * Splits the input line into views, copies up to three of them into a command, and reads numbers
 * strictly, so a half-numeric text counts as no number.
 */
#include "game/debug/DebugCommandLine.h"

#include <charconv>

namespace brindle {

namespace {
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
} // namespace

// N separators give N + 1 parts, empty ones included, so the result is never empty and Parse may
// read parts[0]. The parts point into the caller's text.
std::vector<std::string_view> DebugCommandLine::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

DebugCommandLine DebugCommandLine::Parse(std::string_view line) {
    const auto parts = Split(line, ':');
    DebugCommandLine parsed;
    parsed.name = std::string(parts[0]);
    if (parts.size() > 1) parsed.first = std::string(parts[1]);
    if (parts.size() > 2) parsed.second = std::string(parts[2]);
    return parsed;
}

std::optional<int> DebugCommandLine::ReadNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars refuses a leading plus and reports overflow; "12x" stops at the x, short of the
    // end, and is refused too.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace brindle
