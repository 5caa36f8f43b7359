/*
 * Builds the offset lists once at program start and hands them out by const reference. The blast
 * shapes are centred on (0, 0), while the scan shapes start at the top left of their bounding box
 * and hold no negative offsets. Lines of 3 to 7 cells come from one helper and are looked up by
 * length.
 */
#include "game/match3/board/Shape.h"

namespace brindle::Shape {

const OffsetList BombShape = {{-1, 2},  {0, 2},  {1, 2},  {-2, 1}, {-1, 1}, {0, 1},  {1, 1},
                              {2, 1},   {-2, 0}, {-1, 0}, {0, 0},  {1, 0},  {2, 0},  {-2, -1},
                              {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {-1, -2}, {0, -2}, {1, -2}};
const OffsetList CrossShape = {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}};
const OffsetList Horizontal5Shape = {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}};
const OffsetList Vertical5Shape = {{0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}};

// The same plus as CrossShape moved by (1, 1), so its centre comes first and (0, 0) is not one of
// its cells.
const OffsetList ShiShape = {{1, 1}, {1, 0}, {0, 1}, {2, 1}, {1, 2}};
const OffsetList T1Shape = {{1, 0}, {0, 0}, {2, 0}, {1, 1}, {1, 2}};
const OffsetList T3Shape = {{1, 2}, {1, 0}, {1, 1}, {0, 2}, {2, 2}};
const OffsetList T2Shape = {{0, 1}, {0, 0}, {0, 2}, {1, 1}, {2, 1}};
const OffsetList T4Shape = {{2, 1}, {0, 1}, {1, 1}, {2, 0}, {2, 2}};
const OffsetList L1Shape = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
const OffsetList L2Shape = {{0, 2}, {0, 0}, {0, 1}, {1, 2}, {2, 2}};
const OffsetList L3Shape = {{2, 0}, {0, 0}, {1, 0}, {2, 1}, {2, 2}};
const OffsetList L4Shape = {{2, 2}, {0, 2}, {1, 2}, {2, 1}, {2, 0}};
const OffsetList TianShape = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

namespace {
// Starts at (0, 0) and grows right or down: Line(3, false) gives (0, 0), (0, 1), (0, 2).
OffsetList Line(int n, bool across) {
    OffsetList list;
    for (int i = 0; i < n; ++i) list.push_back(across ? Offset{i, 0} : Offset{0, i});
    return list;
}
const std::array<OffsetList, 5> kH = {Line(3, true), Line(4, true), Line(5, true), Line(6, true), Line(7, true)};
const std::array<OffsetList, 5> kV = {Line(3, false), Line(4, false), Line(5, false), Line(6, false), Line(7, false)};
} // namespace

// Length 3 is index 0 and length 7 is index 4. The index has no range check, so the caller must
// keep to 3 to 7.
const OffsetList& HShape(int length) { return kH[size_t(length - 3)]; }
const OffsetList& VShape(int length) { return kV[size_t(length - 3)]; }

} // namespace brindle::Shape
