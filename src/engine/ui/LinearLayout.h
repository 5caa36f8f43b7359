// Children in a row (HorizontalLayout) or a column (VerticalLayout), first child at the left or
// the top, with a spacing between them that may be negative to overlap them. With the size
// controlled on the layout's own axis a child takes its preferred size; controlled across it a
// child fills the inner width (of a column) or height (of a row). Alignment places the whole run
// along the axis and each child across it.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace brindle {

class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    float PreferredSize(int axis) override;

protected:
    explicit LinearLayout(int axis) : m_axis(axis) {}
    template <class T> static void DescribeLinear(FieldList<T>& f) {
        DescribeLayout(f);
        f.Add("spacing", &LinearLayout::spacing)
            .Add("controlChildWidth", &LinearLayout::controlChildWidth)
            .Add("controlChildHeight", &LinearLayout::controlChildHeight);
    }
    void Arrange(const std::vector<Node*>& children) override;

private:
    bool Controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    int m_axis;   // 0 a row, 1 a column
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
    std::string_view TypeName() const override { return "HorizontalLayout"; }

private:
    BRINDLE_FIELDS(HorizontalLayout) { DescribeLinear(fields); }
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
    std::string_view TypeName() const override { return "VerticalLayout"; }

private:
    BRINDLE_FIELDS(VerticalLayout) { DescribeLinear(fields); }
};

} // namespace brindle
