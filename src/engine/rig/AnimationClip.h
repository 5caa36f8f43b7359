// A clip for the clip animator: node properties (position, scale, rotation, graphic alpha,
// active) keyed over time on the animator's node or on a child by path, and named events
// (markers) that may also set one of the animator's parameters when they pass.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Node;

enum class ClipProperty { Position, Scale, Rotation, Alpha, Active };

struct ClipCurve {
    struct Key {
        float time = 0.f;
        Vec3 value{0.f};   // rotation keeps degrees about z in x; alpha and active use x
    };
    std::string path;      // child path below the animator's node; empty for the node itself
    ClipProperty property = ClipProperty::Position;
    std::vector<Key> keys;
};

struct ClipEvent {
    float time = 0.f;
    std::string name;
    // When set, passing the marker sets this parameter: a bool or int to `value`, a trigger fires.
    std::string parameter;
    int value = 0;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;   // sorted by time

    // Writes every curve's value at `time` onto the nodes below `root`.
    void Apply(Node& root, float time) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace brindle
