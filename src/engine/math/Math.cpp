/*
 * Converts colours between float channels and hex text, reading 6 or 8 digits with an optional '#'
 * and writing '#' with 8.
 */
#include "engine/math/Math.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool Color::Parse(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // With six digits the fourth channel stays at 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHex() const {
    // Clamping keeps each channel to two digits; 0.5 becomes 127.5, rounded to 128, "80".
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

} // namespace brindle
