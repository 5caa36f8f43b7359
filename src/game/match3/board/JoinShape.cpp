/*
 * Chooses, from which of a cell's eight neighbours hold the same shape, the pieces that cell
 * draws, and returns them as a bit mask.
 */
#include "game/match3/board/JoinShape.h"

namespace brindle {

const std::array<std::string_view, JoinShape::kPieceCount> JoinShape::kPieceNames = {
    "leftTop", "rightTop", "leftBottom", "rightBottom", "left", "right", "top",
    "bottom", "middle", "roundLeftTop", "roundRightTop", "roundLeftBottom", "roundRightBottom"};

int JoinShape::Pieces(const Around& a) {
    // Entry i decides bit i and belongs to kPieceNames[i], so both lists must change together. A
    // cell alone shows the four corners, 1 + 2 + 4 + 8 = 15; with only a right neighbour it shows
    // pieces 0, 2, 6 and 7, which is 197.
    const bool shown[kPieceCount] = {
        !a.left && !a.top,                        // the four outer corners
        !a.right && !a.top,
        !a.left && !a.bottom,
        !a.right && !a.bottom,
        !a.left && a.bottom && !a.leftBottom,     // straight edges along a join
        !a.right && a.bottom && !a.rightBottom,
        !a.top && a.right && !a.rightTop,
        !a.bottom && a.right && !a.rightBottom,
        a.right && a.bottom && a.rightBottom,     // the middle of four cells
        a.right && a.bottom && !a.rightBottom,    // inner corners, rounded
        a.left && a.bottom && !a.leftBottom,
        a.right && a.top && !a.rightTop,
        a.left && a.top && !a.leftTop,
    };
    int bits = 0;
    for (int i = 0; i < kPieceCount; ++i)
        if (shown[i]) bits |= 1 << i;
    return bits;
}

} // namespace brindle
