// Scrolls a scroll view so that an item lines up with its viewport, at once or over 0.6 s.
// pivotType picks the item's reference point: 0 half its height above its pivot, 1 its
// centre, 2 its centre x at half its height above the pivot.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>

namespace brindle {

class ScrollRect;

class ScrollViewNevigation : public Component {
public:
    Ref<ScrollRect> scrollRect;
    Ref<Node> viewport, content;

    void Init();
    void Nevigate(Node& item, int pivotType, std::function<void()> complete = {});
    void NevigateImmediate(Node& item, int pivotType);
    void Nevigate(float offset, float scrollInterval, std::function<void()> complete = {});
    static Vec3 ConvertLocalPosToWorldPos(const Node& target, int pivotType);
    // The normalized position that lines the item up (unchanged along an axis that cannot scroll).
    Vec2 Target(const Node& item, int pivotType) const;
    std::string_view TypeName() const override { return "ScrollViewNevigation"; }
};

} // namespace brindle
