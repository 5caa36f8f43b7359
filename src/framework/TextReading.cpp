/*
 * Parses trimmed text strictly: the whole remainder must be one value, or the result is empty. The
 * number readers use std::from_chars, which allocates nothing and takes '.' as the decimal point
 * in any locale.
 */
#include "framework/TextReading.h"

#include <charconv>
#include <cmath>

namespace brindle::TextReading {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Changes ASCII letters only; other bytes must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

} // namespace

// The result is a view into the caller's characters and lives no longer than they do.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> Int32(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars does not accept a leading plus, so it is removed here: " +42 " reads as 42.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters leave end short of the text's end, so "12px" is refused, as is a number
    // outside 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> Float(std::string_view text) {
    text = TrimBlanks(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // std::from_chars accepts "inf" and "nan", which the finite check turns away; "1.5e3" reads as
    // 1500.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> Bool(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

} // namespace brindle::TextReading
