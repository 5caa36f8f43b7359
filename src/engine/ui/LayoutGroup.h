// The base of the layouts that place a node's active children: padding, child alignment and
// whether the layout sets its children's sizes. A layout arranges its children every late update
// while enabled (switching it off leaves them where they are); ForceRebuild lays out a subtree
// at once, in the same frame, parents before children. Fitters on the layout's own node are
// applied before it arranges, so a list grows to its content and places its rows in one pass.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutSize.h"

#include <vector>

namespace brindle {

class Node;

enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

inline constexpr EnumName kChildAlignmentNames[] = {
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public ILayoutSize {
public:
    float paddingLeft = 0.f, paddingRight = 0.f, paddingTop = 0.f, paddingBottom = 0.f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    Padding GetPadding() const { return {paddingLeft, paddingRight, paddingTop, paddingBottom}; }
    void SetPadding(const Padding& p) {
        paddingLeft = p.left;
        paddingRight = p.right;
        paddingTop = p.top;
        paddingBottom = p.bottom;
    }

    // Places the children now (when enabled and active).
    void Rebuild();
    // Applies every fitter and layout in the subtree now, parents first.
    static void ForceRebuild(Node& root);

protected:
    void LateUpdate() override { Rebuild(); }
    virtual void Arrange(const std::vector<Node*>& children) = 0;

    std::vector<Node*> LaidOutChildren() const;
    // Fraction of free room before the children: x from the left, y from the top.
    Vec2 AlignmentFraction() const;
    Vec2 InnerSize() const;
    // Places a child by its top-left corner, measured from the node's inner top-left corner
    // (x right, y down), with the given size.
    void Place(Node& child, Vec2 topLeft, Vec2 size) const;

    // The fields every layout lists: padding and alignment.
    template <class T> static void DescribeLayout(FieldList<T>& f) {
        f.Add("paddingLeft", &LayoutGroup::paddingLeft)
            .Add("paddingRight", &LayoutGroup::paddingRight)
            .Add("paddingTop", &LayoutGroup::paddingTop)
            .Add("paddingBottom", &LayoutGroup::paddingBottom)
            .Add("childAlignment", &LayoutGroup::childAlignment, kChildAlignmentNames);
    }
};

// Applies the content-size and aspect fitters found on one node.
void ApplyFitters(Node& node);

} // namespace brindle
