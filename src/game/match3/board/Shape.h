// The board's constant cell shapes as (column, row) offsets, rows counting downwards: blast areas,
// the scan shapes of the match detectors, and the lines the refill's colour choice looks at.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace brindle {

struct Offset {
    int dx = 0, dy = 0;
};
using OffsetList = std::vector<Offset>;

namespace Shape {
extern const OffsetList BombShape;         // 21 cells: a 5 x 5 square without its corners
extern const OffsetList CrossShape;        // the cell and its four neighbours
extern const OffsetList Horizontal5Shape;
extern const OffsetList Vertical5Shape;
// Scan shapes: plus, T and L (first offset the junction or corner), the square, lines of 3 to 7.
extern const OffsetList ShiShape, T1Shape, T2Shape, T3Shape, T4Shape, L1Shape, L2Shape, L3Shape, L4Shape;
extern const OffsetList TianShape;
const OffsetList& HShape(int length);   // 3 to 7
const OffsetList& VShape(int length);
} // namespace Shape

} // namespace brindle
