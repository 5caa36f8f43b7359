/*
 * Measures and places children along one main axis, with the same code serving rows and columns by
 * indexing vectors with m_axis. Arrange works in two passes, because the length of the whole run
 * must be known before alignment can set the first child's position.
 */
#include "engine/ui/LinearLayout.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HorizontalLayout, "HorizontalLayout");
BRINDLE_REGISTER_COMPONENT(VerticalLayout, "VerticalLayout");

float LinearLayout::PreferredSize(int axis) {
    const std::vector<Node*> children = LaidOutChildren();
    const float pad = axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    float total = 0.f;
    for (Node* child : children) {
        // The namespace is needed: a bare PreferredSize would find this class's member, which
        // hides the free function.
        const float size = brindle::PreferredSize(*child, axis);
        // Sizes add up along the main axis, while across it the largest child decides.
        total = axis == m_axis ? total + size : std::max(total, size);
    }
    if (axis == m_axis && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return pad + total;
}

void LinearLayout::Arrange(const std::vector<Node*>& children) {
    const int main = m_axis, cross = 1 - m_axis;
    const Vec2 inner = InnerSize();
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float run = 0.f;
    for (Node* child : children) {
        Vec2 size = child->Size();
        if (Controls(main)) size[main] = brindle::PreferredSize(*child, main);
        if (Controls(cross)) size[cross] = inner[cross];
        sizes.push_back(size);
        run += size[main];
    }
    if (children.size() > 1) run += spacing * static_cast<float>(children.size() - 1);

    const Vec2 align = AlignmentFraction();
    // With 300 inside and a run of 200, centred children start at 50. A run that is too long gives
    // a negative start.
    float along = (inner[main] - run) * align[main];
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 topLeft;
        topLeft[main] = along;
        topLeft[cross] = (inner[cross] - sizes[i][cross]) * align[cross];
        Place(*children[i], topLeft, sizes[i]);
        along += sizes[i][main] + spacing;
    }
}

} // namespace brindle
