/*
 * Evaluates each curve at a given time and writes the result straight to the node it names.
 * Nothing is remembered between calls, and curves without keys or whose node is not found are
 * skipped.
 */
#include "engine/rig/AnimationClip.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

namespace {

// Needs at least one key, sorted by time; outside their range the end values hold. Keys of 10 at 1
// s and 20 at 3 s give 12.5 at 1.5 s.
Vec3 Sample(const ClipCurve& curve, float time) {
    const auto& keys = curve.keys;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // Also steps past keys sharing one time, so the division below never sees a zero span.
        if (time >= keys[i + 1].time) continue;
        if (curve.property == ClipProperty::Active) return keys[i].value;   // switches, never blends
        const float t = (time - keys[i].time) / (keys[i + 1].time - keys[i].time);
        return keys[i].value + (keys[i + 1].value - keys[i].value) * t;
    }
    return keys.back().value;
}

} // namespace

void AnimationClip::Apply(Node& root, float time) const {
    for (const auto& curve : curves) {
        if (curve.keys.empty()) continue;
        Node* node = curve.path.empty() ? &root : root.Find(curve.path);
        if (!node) continue;
        const Vec3 v = Sample(curve, time);
        switch (curve.property) {
        case ClipProperty::Position:
            if (node->IsRect()) node->SetAnchoredPosition({v.x, v.y});
            else node->SetLocalPosition(v);
            break;
        case ClipProperty::Scale:
            node->SetLocalScale(v);
            break;
        case ClipProperty::Rotation:
            // Sets x and y rotation to zero.
            node->SetLocalEuler({0.f, 0.f, v.x});
            break;
        case ClipProperty::Alpha: {
            std::vector<Graphic*> graphics;
            node->GetComponents<Graphic>(graphics);
            for (Graphic* g : graphics) g->SetAlpha(v.x);
            break;
        }
        case ClipProperty::Active:
            // The root's own active state is left alone.
            if (node != &root) node->SetActive(v.x > 0.5f);
            break;
        }
    }
}

} // namespace brindle
