/*
 * Turns a number of children into a grid shape, measures the block that shape takes, and places
 * each child by its index in it. Columns is the base of the counts: Rows divides by it,
 * UsedColumns builds on both, and PreferredSize and Arrange use the results. Measuring and placing
 * therefore agree as long as they see the same children and the same inner width. No count is
 * stored, so a changed field takes effect at the next call.
 */
#include "engine/ui/GridLayout.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
constexpr EnumName kConstraintNames[] = {
    {"Flexible", int(GridConstraint::Flexible)}, {"FixedColumnCount", int(GridConstraint::FixedColumnCount)},
    {"FixedRowCount", int(GridConstraint::FixedRowCount)}};
constexpr EnumName kAxisNames[] = {{"Horizontal", int(GridAxis::Horizontal)}, {"Vertical", int(GridAxis::Vertical)}};
constexpr EnumName kCornerNames[] = {{"UpperLeft", int(GridCorner::UpperLeft)}, {"UpperRight", int(GridCorner::UpperRight)},
                                     {"LowerLeft", int(GridCorner::LowerLeft)}, {"LowerRight", int(GridCorner::LowerRight)}};
}

void GridLayout::Describe(FieldList<GridLayout>& f) {
    DescribeLayout(f);
    f.Add("cellSize", &GridLayout::cellSize)
        .Add("spacing", &GridLayout::spacing)
        .Add("constraint", &GridLayout::constraint, kConstraintNames)
        .Add("constraintCount", &GridLayout::constraintCount)
        .Add("startAxis", &GridLayout::startAxis, kAxisNames)
        .Add("startCorner", &GridLayout::startCorner, kCornerNames);
}

BRINDLE_REGISTER_COMPONENT(GridLayout, "GridLayout");

// Returns at least 1 whatever the fields hold, because Rows divides by the result.
int GridLayout::Columns(int childCount) const {
    const int n = std::max(childCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return std::max(constraintCount, 1);
    // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3
    // columns.
    case GridConstraint::FixedRowCount: return (n + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1);
    case GridConstraint::Flexible: break;
    }
    const float step = cellSize.x + spacing.x;
    // A row of k cells has k - 1 gaps, so one spacing is added to the width before dividing. Width
    // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a quotient that
    // float error left just under 3 from flooring to 2. A step of zero or less cannot be divided
    // by, so all children go in one row.
    const int fit = step > 0.f ? static_cast<int>(std::floor((InnerSize().x + spacing.x) / step + 0.001f)) : n;
    return std::clamp(fit, 1, n);
}

int GridLayout::Rows(int childCount) const {
    const int columns = Columns(childCount);
    return (std::max(childCount, 0) + columns - 1) / columns;
}

int GridLayout::UsedColumns(int childCount) const {
    const int n = std::max(childCount, 1);
    // Filling by column, the last columns of a fixed count may stay empty.
    if (startAxis == GridAxis::Vertical) {
        // With 4 fixed columns, 5 children make 2 rows, and filling by column then needs (5 + 2 -
        // 1) / 2 = 3 columns; the fourth stays empty.
        const int rows = std::max(Rows(n), 1);
        return (n + rows - 1) / rows;
    }
    return std::min(Columns(n), n);
}

float GridLayout::PreferredSize(int axis) {
    const int n = static_cast<int>(LaidOutChildren().size());
    const int count = axis == 0 ? UsedColumns(n) : Rows(n);
    const float pad = axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    // No children means 0 rows; going on would add a spacing times -1 to the height.
    if (count <= 0) return pad;
    return pad + cellSize[axis] * static_cast<float>(count) + spacing[axis] * static_cast<float>(count - 1);
}

void GridLayout::Arrange(const std::vector<Node*>& children) {
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int columns = Columns(n);
    const int usedColumns = UsedColumns(n);
    const int rows = Rows(n);
    const Vec2 block{cellSize.x * usedColumns + spacing.x * (usedColumns - 1), cellSize.y * rows + spacing.y * (rows - 1)};
    // A block larger than the inner size makes the free room negative, so a centred grid spills
    // over both sides equally.
    const Vec2 start = (InnerSize() - block) * AlignmentFraction();
    const bool byColumn = startAxis == GridAxis::Vertical;
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = byColumn ? i / rows : i % columns;
        int row = byColumn ? i % rows : i / columns;
        // Mirrors within the used columns, not the fixed count, so the children stay inside the
        // block that was aligned. With 3 used columns, column 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const Vec2 cell{static_cast<float>(column), static_cast<float>(row)};
        Place(*children[static_cast<size_t>(i)], start + cell * (cellSize + spacing), cellSize);
    }
}

} // namespace brindle
