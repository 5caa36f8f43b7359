// Point queries against the world's hit shapes. Hits come topmost first: the shape drawn last
// (later in tree order) first, so the piece on top of a stack is the one a tap finds.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Layers.h"

#include <string>
#include <vector>

namespace brindle {

class Camera;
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
    // The same through a camera: a screen point inside its viewport becomes a world point, and
    // its culling mask narrows the layer mask. Nothing is hit outside the viewport.
    static std::vector<ColliderHit> QueryScreenPoint(const Camera& camera, Vec2 screen,
                                                     unsigned layerMask = Layer::Everything, int maxHits = 16);
};

} // namespace brindle
