// Values that change over a particle's life or along a trail: a number curve and a colour
// gradient, each a short list of keys at positions 0..1 with straight lines between them. An
// empty list reads as its neutral value (1 and white), so an effect names only what it changes.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"

#include <vector>

namespace brindle {

struct FloatKey {
    BRINDLE_FIELDS(FloatKey);
    float t = 0.f;
    float value = 1.f;
};

struct ColorKey {
    BRINDLE_FIELDS(ColorKey);
    float t = 0.f;
    Color color;
};

namespace FxCurve {
// Keys are read in the order written, which must be rising in t; before the first key and after
// the last the end value holds.
float Evaluate(const std::vector<FloatKey>& keys, float t, float neutral = 1.f);
Color Evaluate(const std::vector<ColorKey>& keys, float t);
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
} // namespace FxCurve


} // namespace brindle
