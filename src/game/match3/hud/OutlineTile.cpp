/*
 * Works out which frame pictures a board cell shows, and where, then moves the scene's images to
 * match. Show calls Layout, which turns the neighbour and gatherer flags into a Parts value
 * without touching the scene, and then hands it part by part to Apply, which scales to node units.
 * Corners and fills belong to the horizontal edges, so LayVertical only lengthens or shortens its
 * line to meet them. The constants fit together around a half cell of 0.64, so changing one alone
 * opens a gap or an overlap at the joins.
 */
#include "game/match3/hud/OutlineTile.h"

#include "game/match3/hud/GameUiBase.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
// A corner of size 0.3 centred at C_POS 0.58 begins at 0.58 - 0.15 = 0.43, just where a plain edge
// of length 0.86 ends.
constexpr float kCornerSize = 0.3f, kFillSize = 0.3f;
// Each mark is 0.64 wide, so at x 0.32 it covers 0 to 0.64 and the pair spans the cell. The
// completing strip sits at 0.32 + 0.355 = 0.675 and covers 0.64 to 0.71 beyond it.
constexpr float kGathererX = 0.32f, kGathererY = -0.995f, kGathererCompleteShift = 0.355f;
constexpr float kRunOnWidth = 1.07f, kRunOnOffset = 0.105f, kInnerWidth = 0.77f, kInnerOffset = 0.045f, kInnerCornerX = 0.49f;

using Part = OutlineTile::Part;

// A default Part is hidden; one made here is marked shown.
Part At(Vec2 at, Vec2 size, std::string sprite = {}) { return Part{true, at, size, std::move(sprite)}; }

// One horizontal edge (top: dir +1, bottom: dir -1) with its corners; gatherer marks only on a
// gatherer cell's bottom edge.
struct Horizontal {
    // The parts refer into the caller's Parts, so a Horizontal must not outlive it.
    Part& edge;
    Part &cornerL, &cornerR, &fillL, &fillR;
    const std::string &ownL, &ownR, &mirrorL, &mirrorR;
};

// Each end is chosen on its own. Side and diagonal both off the board give an outer corner, the
// diagonal alone lets the line run on towards the next cell, and a board cell on the diagonal
// gives an inner corner with its fill. A gatherer edge gets marks instead of the line and no
// corners.
void LayHorizontal(const Horizontal& h, OutlineTile::Parts& p, bool side, bool leftSide, bool rightSide, bool leftDiag, bool rightDiag,
                   float dir, bool gatherer) {
    h.cornerL = h.cornerR = h.fillL = h.fillR = Part{};
    p.gathererOutlineLeft = p.gathererOutlineRight = Part{};
    if (!side) {
        h.edge = Part{};
        p.gathererOutlineLeftComplete = Part{};
        return;
    }
    p.gathererOutlineRightComplete = Part{};
    bool showEdge = true;
    if (gatherer) {
        showEdge = false;
        p.gathererOutlineLeft = At({-kGathererX, kGathererY}, {OutlineTile::GATHERER_W, OutlineTile::GATHERER_H});
        p.gathererOutlineRight = At({kGathererX, kGathererY}, {OutlineTile::GATHERER_W, OutlineTile::GATHERER_H});
    }
    // Starts as the plain line from -0.43 to 0.43. The left end sets width and offset outright and
    // the right end adjusts the result, so the left must come first.
    float width = OutlineTile::L, offset = 0.f;
    const Vec2 completeSize{OutlineTile::GATHERER_COMPLETE_W, OutlineTile::GATHERER_H};
    // The left end.
    if (leftSide && leftDiag) {
        if (gatherer) p.gathererOutlineLeftComplete = At({-kGathererX - kGathererCompleteShift, kGathererY}, completeSize);
        else h.cornerL = At({-OutlineTile::C_POS, OutlineTile::C_POS * dir}, {kCornerSize, kCornerSize}, h.ownL);
    } else if (leftDiag) {
        width = kRunOnWidth, offset = -kRunOnOffset;
    } else if (!gatherer) {
        h.cornerL = At({-kInnerCornerX, OutlineTile::C_OUT_POS * dir}, {kCornerSize, kCornerSize}, h.mirrorL);
        h.fillL = At({-kInnerCornerX, OutlineTile::C_OUT_POS * dir}, {kFillSize, kFillSize});
        width = kInnerWidth, offset = kInnerOffset;
    }
    // The right end.
    if (rightSide && rightDiag) {
        if (gatherer) p.gathererOutlineRightComplete = At({kGathererX + kGathererCompleteShift, kGathererY}, completeSize);
        else h.cornerR = At({OutlineTile::C_POS, OutlineTile::C_POS * dir}, {kCornerSize, kCornerSize}, h.ownR);
    } else if (rightDiag) {
        // Width and offset change together so that only the right end moves: a plain 0.86 becomes
        // 1.07 at offset 0.105, still starting at -0.43 but ending at 0.64. With both ends running
        // on, the line is 1.28, a whole cell.
        width += 2.f * kRunOnOffset, offset += kRunOnOffset;
    } else if (!gatherer) {
        h.cornerR = At({kInnerCornerX, OutlineTile::C_OUT_POS * dir}, {kCornerSize, kCornerSize}, h.mirrorR);
        h.fillR = At({kInnerCornerX, OutlineTile::C_OUT_POS * dir}, {kFillSize, kFillSize});
        width -= 2.f * kInnerOffset, offset -= kInnerOffset;
    }
    // A gatherer's edge still gets a place and size, but its shown flag is false and Apply
    // switches it off.
    h.edge = Part{showEdge, {offset, OutlineTile::L_POS * dir}, {width, OutlineTile::R}, {}};
}

// One vertical edge (left: dir -1, right: dir +1).
Part LayVertical(bool side, bool topSide, bool bottomSide, bool topDiag, bool bottomDiag, float dir, bool gatherer) {
    if (!side) return Part{};
    float length = OutlineTile::L, offset = 0.f;
    // The top end sets the length and the bottom end then adjusts it, as with left and right in
    // LayHorizontal.
    if (topDiag && topSide) length = OutlineTile::L, offset = 0.f;
    else if (topDiag) length = kRunOnWidth, offset = kRunOnOffset;
    else length = kInnerWidth, offset = -kInnerOffset;
    // Beside a board cell on the diagonal the line stops at -0.34, leaving room for the inner
    // corner. A gatherer cell has no outer corner at the bottom, so its side line goes on to -0.64
    // instead of ending at -0.43.
    if (!bottomDiag) length -= 2.f * kInnerOffset, offset += kInnerOffset;
    else if (!bottomSide || gatherer) length += 2.f * kRunOnOffset, offset -= kRunOnOffset;
    return At({OutlineTile::L_POS * dir, offset}, {OutlineTile::R, length});
}
} // namespace

void OutlineTile::Describe(FieldList<OutlineTile>& f) {
    f.Add("unitScale", &OutlineTile::unitScale)
        .Add("outlineLeft", &OutlineTile::outlineLeft)
        .Add("outlineRight", &OutlineTile::outlineRight)
        .Add("outlineTop", &OutlineTile::outlineTop)
        .Add("outlineBottom", &OutlineTile::outlineBottom)
        .Add("cornerLeftTop", &OutlineTile::cornerLeftTop)
        .Add("cornerRightTop", &OutlineTile::cornerRightTop)
        .Add("cornerLeftBottom", &OutlineTile::cornerLeftBottom)
        .Add("cornerRightBottom", &OutlineTile::cornerRightBottom)
        .Add("cornerFillLeftTop", &OutlineTile::cornerFillLeftTop)
        .Add("cornerFillRightTop", &OutlineTile::cornerFillRightTop)
        .Add("cornerFillLeftBottom", &OutlineTile::cornerFillLeftBottom)
        .Add("cornerFillRightBottom", &OutlineTile::cornerFillRightBottom)
        .Add("gathererOutlineLeft", &OutlineTile::gathererOutlineLeft)
        .Add("gathererOutlineRight", &OutlineTile::gathererOutlineRight)
        .Add("gathererOutlineLeftComplete", &OutlineTile::gathererOutlineLeftComplete)
        .Add("gathererOutlineRightComplete", &OutlineTile::gathererOutlineRightComplete);
}
BRINDLE_REGISTER_COMPONENT(OutlineTile, "OutlineTile");

OutlineTile::Parts OutlineTile::Layout(bool left, bool right, bool top, bool bottom, bool leftTop, bool rightTop, bool leftBottom,
                                       bool rightBottom, bool isGatherer) {
    // An inner corner takes the picture of the opposite vertical side: the top edge's left inner
    // corner wears kLB, the bottom edge's wears kLT.
    static const std::string kLT = "PuzzleTile/OutlineLeftTop", kRT = "PuzzleTile/OutlineRightTop", kLB = "PuzzleTile/OutlineLeftBottom",
                             kRB = "PuzzleTile/OutlineRightBottom";
    Parts p;
    // The top edge, then the bottom one; an inner corner shows the mirrored picture.
    LayHorizontal({p.outlineTop, p.cornerLeftTop, p.cornerRightTop, p.cornerFillLeftTop, p.cornerFillRightTop, kLT, kRT, kLB, kRB}, p, top,
                  left, right, leftTop, rightTop, 1.f, false);
    // The bottom edge must be laid last, because each LayHorizontal call clears the gatherer marks
    // first and only this one can set them.
    LayHorizontal({p.outlineBottom, p.cornerLeftBottom, p.cornerRightBottom, p.cornerFillLeftBottom, p.cornerFillRightBottom, kLB, kRB, kLT, kRT},
                  p, bottom, left, right, leftBottom, rightBottom, -1.f, isGatherer);
    p.outlineLeft = LayVertical(left, top, bottom, leftTop, leftBottom, -1.f, isGatherer);
    p.outlineRight = LayVertical(right, top, bottom, rightTop, rightBottom, 1.f, isGatherer);
    return p;
}

// An image the scene lacks is skipped. A hidden part only switches its node off; place and size
// are set afresh the next time it shows.
void OutlineTile::Apply(const Ref<Image>& image, const Part& part, bool corner, bool vertical) {
    Image* picture = image.TryGet();
    if (!picture) return;
    Node& node = picture->GetNode();
    node.SetActive(part.shown);
    if (!part.shown) return;
    node.SetAnchoredPosition(part.at * unitScale);
    // The edge picture runs across: a side edge is the same picture turned upright.
    node.SetSizeDelta((vertical ? Vec2{part.size.y, part.size.x} : part.size) * unitScale);
    // Goes with the swapped size above: a side edge of 0.09 by 0.86 is sized 0.86 by 0.09, and the
    // quarter turn stands it up.
    node.SetLocalEuler({0.f, 0.f, vertical ? 90.f : 0.f});
    if (corner && !part.sprite.empty()) SetHudSprite(picture, part.sprite);
}

void OutlineTile::Show(bool left, bool right, bool top, bool bottom, bool leftTop, bool rightTop, bool leftBottom, bool rightBottom,
                       bool isGatherer) {
    const Parts p = Layout(left, right, top, bottom, leftTop, rightTop, leftBottom, rightBottom, isGatherer);
    Apply(outlineLeft, p.outlineLeft, false, true);
    Apply(outlineRight, p.outlineRight, false, true);
    Apply(outlineTop, p.outlineTop, false, false);
    Apply(outlineBottom, p.outlineBottom, false, false);
    Apply(cornerLeftTop, p.cornerLeftTop, true, false);
    Apply(cornerRightTop, p.cornerRightTop, true, false);
    Apply(cornerLeftBottom, p.cornerLeftBottom, true, false);
    Apply(cornerRightBottom, p.cornerRightBottom, true, false);
    Apply(cornerFillLeftTop, p.cornerFillLeftTop, false, false);
    Apply(cornerFillRightTop, p.cornerFillRightTop, false, false);
    Apply(cornerFillLeftBottom, p.cornerFillLeftBottom, false, false);
    Apply(cornerFillRightBottom, p.cornerFillRightBottom, false, false);
    Apply(gathererOutlineLeft, p.gathererOutlineLeft, false, false);
    Apply(gathererOutlineRight, p.gathererOutlineRight, false, false);
    Apply(gathererOutlineLeftComplete, p.gathererOutlineLeftComplete, false, false);
    Apply(gathererOutlineRightComplete, p.gathererOutlineRightComplete, false, false);
}

} // namespace brindle
