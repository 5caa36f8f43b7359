// Point queries against the world's hit shapes. Hits come topmost first: the shape drawn last
// (later in tree order) first, so the piece on top of a stack is the one a tap finds.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/physics/OrthoView.h"
#include "engine/scene/Layers.h"

#include <string>
#include <vector>

namespace brindle {

class Collider2D;
class Node;

struct ColliderHit {
    Ref<Collider2D> collider;
    Ref<Node> node;
    std::string tag;
};

class Physics2D {
public:
    // Shapes containing a world point on the layers of the mask, at most maxHits of them.
    static std::vector<ColliderHit> OverlapPoint(Vec2 world, unsigned layerMask = Layer::Everything, int maxHits = 16);
    // The same through a view: the screen point becomes a world point, and the view's culling
    // mask narrows the layer mask.
    static std::vector<ColliderHit> QueryScreenPoint(const OrthoView& view, Vec2 screen,
                                                     unsigned layerMask = Layer::Everything, int maxHits = 16);
};

} // namespace brindle
