/*
 * Samples keyed timelines at a given time and blends the result into a rig's current pose. A
 * timeline is read by finding the key at or before the time, then the progress towards the next
 * one. Because each call blends over what is there, the order in which animations are applied
 * matters. Only local bone transforms are written, so Rig::UpdateWorld has to follow.
 */
#include "engine/rig/RigAnimation.h"

#include "engine/rig/Rig.h"

#include <algorithm>

namespace brindle {

namespace {

// Index of the last key at or before `time` (0 when time precedes every key).
template <class Keys>
size_t KeyAt(const Keys& keys, float time) {
    // Keys must be sorted by time, and callers rule out an empty list first. With keys at 0, 1 and
    // 2, time 1.5 gives index 1.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return i;
}

// Progress between key i and the next, shaped by the curve.
template <class Keys>
float Progress(const Keys& keys, size_t i, float time, RigCurve curve) {
    // A result of 0 means that key i stands alone. Callers then do not read key i + 1, which may
    // not exist.
    if (i + 1 >= keys.size() || time <= keys[i].time) return 0.f;
    const float span = keys[i + 1].time - keys[i].time;
    // Two keys at the same time would otherwise divide by zero.
    if (span <= 0.f || curve == RigCurve::Stepped) return 0.f;
    const float t = std::clamp((time - keys[i].time) / span, 0.f, 1.f);
    // Smooth eases in and out: a quarter of the way, t = 0.25, gives about 0.16.
    return curve == RigCurve::Smooth ? t * t * (3.f - 2.f * t) : t;
}

Vec2 Sample(const RigBoneTimeline& tl, float time) {
    const size_t i = KeyAt(tl.keys, time);
    const float p = Progress(tl.keys, i, time, tl.curve);
    if (p <= 0.f) return tl.keys[i].value;
    return tl.keys[i].value + (tl.keys[i + 1].value - tl.keys[i].value) * p;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

// Bone and slot indices are used unchecked, so the animation must belong to this rig's layout.
// Alpha 1 replaces the keyed values and alpha 0 leaves them.
void RigAnimation::Apply(Rig& rig, float time, float alpha) const {
    const RigData& data = rig.Data();
    for (const auto& tl : bones) {
        if (tl.keys.empty()) continue;
        RigBone& bone = rig.Bones()[static_cast<size_t>(tl.bone)];
        const BoneData& setup = data.bones[static_cast<size_t>(tl.bone)];
        const Vec2 v = Sample(tl, time);
        switch (tl.property) {
        case RigBoneTimeline::Property::Translate:
            bone.position += (setup.position + v - bone.position) * alpha;
            break;
        case RigBoneTimeline::Property::Rotate:
            // With a setup of 10, a key of 20 and the bone at 50, alpha 0.5 gives 40. Degrees
            // blend as plain numbers, so keys from 0 to 720 make two full turns.
            bone.rotation += (setup.rotation + v.x - bone.rotation) * alpha;
            break;
        case RigBoneTimeline::Property::Scale:
            bone.scale += (setup.scale * v - bone.scale) * alpha;
            break;
        }
    }
    for (const auto& tl : colors) {
        if (tl.keys.empty()) continue;
        const size_t i = KeyAt(tl.keys, time);
        const float p = Progress(tl.keys, i, time, tl.curve);
        const Color keyed = p <= 0.f ? tl.keys[i].color : Mix(tl.keys[i].color, tl.keys[i + 1].color, p);
        RigSlot& slot = rig.Slots()[static_cast<size_t>(tl.slot)];
        slot.color = Mix(slot.color, keyed, alpha);
    }
    if (alpha < 0.5f) return;
    for (const auto& tl : attachments) {
        if (tl.keys.empty()) continue;
        const auto& key = tl.keys[KeyAt(tl.keys, time)];
        // Comparing names first spares a search of the skin on each frame in which nothing
        // switches.
        if (rig.Slots()[static_cast<size_t>(tl.slot)].attachmentName != key.attachment) rig.SetAttachment(tl.slot, key.attachment);
    }
    if (!drawOrder.keys.empty()) {
        const auto& key = drawOrder.keys[KeyAt(drawOrder.keys, time)];
        auto& order = rig.DrawOrder();
        // The setup order is slot i at place i. A key that is not empty replaces the whole list,
        // and BuildMesh draws just the slots listed in it.
        if (key.order.empty())
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        else
            order = key.order;
    }
}

bool RigAnimation::KeysAttachment(int slot) const {
    return std::any_of(attachments.begin(), attachments.end(), [slot](const auto& t) { return t.slot == slot; });
}

bool RigAnimation::KeysColor(int slot) const {
    return std::any_of(colors.begin(), colors.end(), [slot](const auto& t) { return t.slot == slot; });
}

} // namespace brindle
