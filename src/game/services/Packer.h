// Packs small values in [0, 1] into the integer part of one float, the last value in the highest
// bits: four at 6 bits, three at 8 bits or two at 12 bits each.
#pragma once

#include "engine/math/Math.h"

namespace brindle {

class Packer {
public:
    static float ToFloat(float x, float y, float z, float w);
    static float ToFloat(float x, float y, float z);
    static float ToFloat(float x, float y);
    static float ToFloat(const Vec4& v) { return ToFloat(v.x, v.y, v.z, v.w); }
};

} // namespace brindle
