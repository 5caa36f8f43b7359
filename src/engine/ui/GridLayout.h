// Children in cells of one size, filling rows left to right from the top, or, with the vertical
// start axis, columns top to bottom; the start corner mirrors that order (a bar along the right
// edge fills from its top-right). The column count is fixed, follows from a fixed row count, or
// is as many cells as fit the inner width. Alignment places the whole block of cells; spacing may
// be negative.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace brindle {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridAxis { Horizontal, Vertical };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

class GridLayout : public LayoutGroup {
public:
    Vec2 cellSize{100.f};
    Vec2 spacing{0.f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    GridAxis startAxis = GridAxis::Horizontal;
    GridCorner startCorner = GridCorner::UpperLeft;

    float PreferredSize(int axis) override;
    // Columns and rows used for a number of children.
    int Columns(int childCount) const;
    int Rows(int childCount) const;
    // Columns that hold a child.
    int UsedColumns(int childCount) const;

    std::string_view TypeName() const override { return "GridLayout"; }

protected:
    void Arrange(const std::vector<Node*>& children) override;

private:
    BRINDLE_FIELDS(GridLayout);
};

} // namespace brindle
