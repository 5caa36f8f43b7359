/*
 * Walks the nodes in tree order, tests the enabled shapes on active nodes whose layer is in the
 * mask, and returns refs to those containing the point. A screen query turns its point into a
 * world point and hands it to the world query.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace brindle {

std::vector<ColliderHit> Physics2D::OverlapPoint(Vec2 world, unsigned layerMask, int maxHits) {
    std::vector<ColliderHit> hits;
    if (maxHits <= 0) return hits;
    std::vector<Collider2D*> colliders;
    World::Instance().ForEachNode([&](Node& node) {
        if (!node.ActiveInHierarchy() || !(Layer::Mask(node.GetLayer()) & layerMask)) return;
        colliders.clear();
        node.GetComponents(colliders);
        for (Collider2D* c : colliders)
            if (c->IsActiveAndEnabled() && c->OverlapPoint(world)) hits.push_back({Ref<Collider2D>(c), Ref<Node>(node), node.Tag()});
    });
    // Reversed before the cut, so the cut drops the lowest shapes: A, B, C found with maxHits 1
    // leaves C.
    std::reverse(hits.begin(), hits.end());
    if (hits.size() > static_cast<size_t>(maxHits)) hits.resize(static_cast<size_t>(maxHits));
    return hits;
}

std::vector<ColliderHit> Physics2D::QueryScreenPoint(const Camera& camera, Vec2 screen, unsigned layerMask, int maxHits) {
    if (!camera.PixelRect().Contains(screen)) return {};
    const Vec3 world = camera.ScreenToWorldPoint(Vec3(screen, 0.f));
    return OverlapPoint(Vec2(world), layerMask & camera.cullingMask, maxHits);
}

} // namespace brindle
