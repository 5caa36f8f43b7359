// One rig animation: keyed bone transforms, slot attachments, slot colours, draw order and named
// events over time. Bone keys are relative to the setup pose (translate and rotate add to it,
// scale multiplies it), so one animation fits every rig built on the same bones.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Rig;

enum class RigCurve { Linear, Smooth, Stepped };

struct RigBoneTimeline {
    enum class Property { Translate, Rotate, Scale };
    struct Key {
        float time = 0.f;
        Vec2 value{0.f};    // rotate keeps its degrees in x
    };
    int bone = 0;
    Property property = Property::Rotate;
    RigCurve curve = RigCurve::Linear;
    std::vector<Key> keys;
};

struct RigAttachmentTimeline {
    struct Key {
        float time = 0.f;
        std::string attachment;   // empty hides the slot
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct RigColorTimeline {
    struct Key {
        float time = 0.f;
        Color color;
    };
    int slot = 0;
    RigCurve curve = RigCurve::Linear;
    std::vector<Key> keys;
};

struct RigDrawOrderTimeline {
    struct Key {
        float time = 0.f;
        std::vector<int> order;   // slot indices back to front; empty means the setup order
    };
    std::vector<Key> keys;
};

struct RigEventKey {
    float time = 0.f;
    std::string name;
};

class RigAnimation {
public:
    std::string name;
    float duration = 0.f;
    std::vector<RigBoneTimeline> bones;
    std::vector<RigAttachmentTimeline> attachments;
    std::vector<RigColorTimeline> colors;
    RigDrawOrderTimeline drawOrder;
    std::vector<RigEventKey> events;   // sorted by time

    // Poses the rig at `time` (seconds into the animation), blended over what is there by alpha.
    // Attachments and draw order switch when alpha reaches one half.
    void Apply(Rig& rig, float time, float alpha) const;

    bool KeysAttachment(int slot) const;
    bool KeysColor(int slot) const;
    bool KeysDrawOrder() const { return !drawOrder.keys.empty(); }
};

} // namespace brindle
