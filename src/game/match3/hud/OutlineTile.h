// The frame drawn around the board's playable cells: each cell shows the edges that face a
// non-board neighbour, with rounded outer corners, filled inner corners where the frame turns
// inwards, and on a gatherer cell's bottom edge the two gatherer marks instead of a plain line.
// Positions and sizes are in board units (a cell is 1.28) from the cell's centre.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace brindle {

class Image;

class OutlineTile final : public Component {
public:
    BRINDLE_FIELDS(OutlineTile);
    static constexpr float B = 1.28f, R = 0.09f, L = 0.86f, L_POS = 0.685f, C_POS = 0.58f, C_OUT_POS = 0.79f;
    static constexpr float GATHERER_W = 0.64f, GATHERER_H = 0.71f, GATHERER_COMPLETE_W = 0.07f;

    // One picture of the frame and where it stands.
    struct Part {
        bool shown = false;
        Vec2 at{0.f};
        Vec2 size{0.f};
        std::string sprite;   // corners only: which corner picture
    };
    // The sixteen pictures of one cell.
    struct Parts {
        Part outlineLeft, outlineRight, outlineTop, outlineBottom;
        Part cornerLeftTop, cornerRightTop, cornerLeftBottom, cornerRightBottom;
        Part cornerFillLeftTop, cornerFillRightTop, cornerFillLeftBottom, cornerFillRightBottom;
        Part gathererOutlineLeft, gathererOutlineRight, gathererOutlineLeftComplete, gathererOutlineRightComplete;
    };
    // Each flag says the neighbour that way is not a board cell; the board gives a diagonal only
    // when one of its two sides is set.
    static Parts Layout(bool left, bool right, bool top, bool bottom, bool leftTop, bool rightTop, bool leftBottom,
                        bool rightBottom, bool isGatherer);

    // Board units to this node's units.
    float unitScale = 62.5f;
    std::string LeftTopSprite = "PuzzleTile/OutlineLeftTop", RightTopSprite = "PuzzleTile/OutlineRightTop",
                LeftBottomSprite = "PuzzleTile/OutlineLeftBottom", RightBottomSprite = "PuzzleTile/OutlineRightBottom";
    Ref<Image> outlineLeft, outlineRight, outlineTop, outlineBottom;
    Ref<Image> cornerLeftTop, cornerRightTop, cornerLeftBottom, cornerRightBottom;
    Ref<Image> cornerFillLeftTop, cornerFillRightTop, cornerFillLeftBottom, cornerFillRightBottom;
    Ref<Image> gathererOutlineLeft, gathererOutlineRight, gathererOutlineLeftComplete, gathererOutlineRightComplete;

    void Show(bool left, bool right, bool top, bool bottom, bool leftTop, bool rightTop, bool leftBottom, bool rightBottom,
              bool isGatherer);

private:
    void Apply(const Ref<Image>& image, const Part& part, bool corner, bool vertical);
};

} // namespace brindle
