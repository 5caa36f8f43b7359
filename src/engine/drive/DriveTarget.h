// What a command aims at: a node path, a shown text (as written or by dictionary key), or a
// point on the design canvas; `#N` picks the Nth match (from 1) in tree order.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace brindle {

struct DriveWord;

struct TargetSpec {
    enum class Kind { Path, Text, TextKey, Point };
    Kind kind = Kind::Path;
    std::string value;     // the path, the text or the dictionary key
    Vec2 point{0.f};       // canvas units, y up
    int index = 1;         // the Nth match

    // As a script would write it, for messages.
    std::string Describe() const;
    bool operator==(const TargetSpec&) const = default;
};

namespace DriveTarget {
// Reads a target from words[next...], advancing next. Throws DriveError.
TargetSpec Parse(const std::vector<DriveWord>& words, size_t& next);
} // namespace DriveTarget

} // namespace brindle
