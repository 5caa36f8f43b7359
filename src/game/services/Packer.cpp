/*
 * Turns each value into a whole level and shifts the levels side by side into one number.
 */
#include "game/services/Packer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brindle {

namespace {
// Clamping keeps the cast from meeting a negative number; 0.5 at 255 levels gives 127.
uint32_t Quantise(float value, float levels) {
    return static_cast<uint32_t>(std::floor(std::clamp(value, 0.f, 1.f) * levels));
}
} // namespace

float Packer::ToFloat(float x, float y, float z, float w) {
    constexpr float kLevels = 63.f;
    // Each layout fills at most 24 bits, which a float holds exactly.
    return static_cast<float>((Quantise(w, kLevels) << 18) | (Quantise(z, kLevels) << 12) | (Quantise(y, kLevels) << 6) |
                              Quantise(x, kLevels));
}

float Packer::ToFloat(float x, float y, float z) {
    constexpr float kLevels = 255.f;
    return static_cast<float>((Quantise(z, kLevels) << 16) | (Quantise(y, kLevels) << 8) | Quantise(x, kLevels));
}

float Packer::ToFloat(float x, float y) {
    constexpr float kLevels = 4095.f;
    return static_cast<float>((Quantise(y, kLevels) << 12) | Quantise(x, kLevels));
}

} // namespace brindle
