/*
 * Adds small operations on nodes, plus conversions for colours and dates. The per-axis setters all
 * go through three templates that read the whole vector, change one component and write it back,
 * so the other two axes keep their values. Apart from TickTowards, which reads the frame time from
 * the clock, the value helpers depend only on their arguments.
 */
#include "game/core/EngineExtensions.h"

#include "game/core/TimeUtils.h"

#include "engine/core/Format.h"

#include <charconv>
#include <cmath>

namespace brindle {

Node* EngineExtensions::InstantiateAsChild(Node& parent, const std::shared_ptr<const Template>& prefab) {
    if (!prefab) return nullptr;
    const Node& proto = prefab->Prototype();
    Node& copy = prefab->Instantiate(&parent);
    // Scale and position are taken from the prototype again, so the copy sits under the new parent
    // with the same local values; a caller wanting it at the origin must move it.
    copy.SetLocalScale(proto.LocalScale());
    copy.SetLocalPosition(proto.LocalPosition());
    return &copy;
}

// Either way the children leave the list at once and their memory stays to the end of the frame,
// which is what the deferred form promises its callers.
void EngineExtensions::DestroyAllChildren(Node& trans) { trans.DestroyChildren(true); }
void EngineExtensions::DestroyAllChildrenImmediate(Node& trans) { trans.DestroyChildren(true); }

namespace {
template <int Axis> void SetWorld(Node& t, float v) {
    Vec3 p = t.WorldPosition();
    p[Axis] = v;
    t.SetWorldPosition(p);
}
// With `add` the value is an offset to the current local coordinate, otherwise it replaces it.
template <int Axis> void SetLocal(Node& t, float v, bool add) {
    Vec3 p = t.LocalPosition();
    p[Axis] = add ? p[Axis] + v : v;
    t.SetLocalPosition(p);
}
template <int Axis> void SetScale(Node& t, float v) {
    Vec3 s = t.LocalScale();
    s[Axis] = v;
    t.SetLocalScale(s);
}
int HexPair(std::string_view hex, size_t at) {
    int value = 0;
    // A pair that is cut off or does not start with a hex digit leaves the value at 0, since
    // from_chars does not write on failure.
    if (hex.size() >= at + 2) std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
    return value;
}
} // namespace

void EngineExtensions::SetPositionX(Node& t, float v) { SetWorld<0>(t, v); }
void EngineExtensions::SetPositionY(Node& t, float v) { SetWorld<1>(t, v); }
void EngineExtensions::SetPositionZ(Node& t, float v) { SetWorld<2>(t, v); }
void EngineExtensions::SetLocalPositionX(Node& t, float v) { SetLocal<0>(t, v, false); }
void EngineExtensions::SetLocalPositionY(Node& t, float v) { SetLocal<1>(t, v, false); }
void EngineExtensions::SetLocalPositionZ(Node& t, float v) { SetLocal<2>(t, v, false); }
void EngineExtensions::AddLocalPositionX(Node& t, float v) { SetLocal<0>(t, v, true); }
void EngineExtensions::AddLocalPositionY(Node& t, float v) { SetLocal<1>(t, v, true); }
void EngineExtensions::AddLocalPositionZ(Node& t, float v) { SetLocal<2>(t, v, true); }
void EngineExtensions::SetLocalScaleX(Node& t, float v) { SetScale<0>(t, v); }
void EngineExtensions::SetLocalScaleY(Node& t, float v) { SetScale<1>(t, v); }
void EngineExtensions::SetLocalScaleZ(Node& t, float v) { SetScale<2>(t, v); }

// The node itself is tested first, so it wins over a descendant of the same name.
Node* EngineExtensions::FindInChildren(Node& obj, std::string_view name) {
    if (obj.Name() == name) return &obj;
    return obj.FindDeep(name);
}

void EngineExtensions::SetParentActive(Node& trans, bool value) {
    if (Node* parent = trans.Parent()) parent->SetActive(value);
}

// The rates are used by magnitude, so their sign does not matter, and the result stops at the
// target: from 0.9 towards 1 at 2 per second, a frame of 0.1 s would reach 1.1 and gives 1. A rate
// of 0 holds the value.
float EngineExtensions::TickTowards(float val, float target, float perSecondUp, float perSecondDown) {
    if (val == target) return val;
    const float dt = Clock::Instance().DeltaTime();
    if (val < target) return std::min(target, val + std::fabs(perSecondUp) * dt);
    return std::max(target, val - std::fabs(perSecondDown) * dt);
}

std::string EngineExtensions::ToHexString(const Color& color) {
    // Channels are expected in 0 to 1 and are cut down, not rounded: 0.5 becomes 127, written 7F.
    // Alpha is left out.
    return Format("[{0:X2}{1:X2}{2:X2}]", static_cast<int>(color.r * 255.f), static_cast<int>(color.g * 255.f),
                  static_cast<int>(color.b * 255.f));
}

Color EngineExtensions::HexToColor(std::string_view hex) {
    // Digits are read from the first character, without a prefix: FF8000 gives red 1, green
    // 128/255 and blue 0. A shorter text leaves the missing channels at 0, and alpha is 1.
    return Color(HexPair(hex, 0) / 255.f, HexPair(hex, 2) / 255.f, HexPair(hex, 4) / 255.f, 1.f);
}

uint32_t EngineExtensions::UnixTimestamp(const LocalDateTime& t) {
    const int64_t days = TimeUtils::DaysFromCivil(t.year, t.month, t.day);
    // The fields are used as they stand, with no time zone applied: day number 1 at 01:02:03 gives
    // 90,123. The sum is 64-bit, because days is, and is narrowed to 32 bits only at the end.
    return static_cast<uint32_t>(((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second);
}

} // namespace brindle
