// Plain value types of table cells beyond numbers and text: vectors, rectangles and colours
// as the row readers produce them. Kept free of any maths library so the tables stand alone.
#pragma once

#include <cstdint>

namespace brindle {

struct RowVector2 {
    float x = 0, y = 0;
    bool operator==(const RowVector2&) const = default;
};

struct RowVector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const RowVector3&) const = default;
};

struct RowVector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const RowVector4&) const = default;
};

using RowQuaternion = RowVector4;

struct RowRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RowRect&) const = default;
};

struct RowColor {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RowColor&) const = default;
};

struct RowColor32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RowColor32&) const = default;
};

} // namespace brindle
