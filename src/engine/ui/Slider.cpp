/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle nodes.
 * Pointer presses and drags become a fraction of the track, then a value, and pass through
 * SetValue, which clamps, stores, redraws and then notifies. Direction is reduced to an axis index
 * and a reversed flag, which both the pointer reading and the drawing use, so the handle follows
 * the pointer.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Math.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
constexpr EnumName kDirectionNames[] = {
    {"LeftToRight", int(SliderDirection::LeftToRight)}, {"RightToLeft", int(SliderDirection::RightToLeft)},
    {"BottomToTop", int(SliderDirection::BottomToTop)}, {"TopToBottom", int(SliderDirection::TopToBottom)}};
}

void Slider::Describe(FieldList<Slider>& f) {
    DescribeSelectable(f);
    f.Add("direction", &Slider::direction, kDirectionNames)
        .Add("wholeNumbers", &Slider::wholeNumbers)
        .Add("minValue", &Slider::m_min)
        .Add("maxValue", &Slider::m_max)
        .Add("value", &Slider::m_value)
        .Add("fill", &Slider::m_fill)
        .Add("handle", &Slider::m_handle)
        .Add("track", &Slider::m_track);
}

BRINDLE_REGISTER_COMPONENT(Slider, "Slider");

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetRange(float min, float max) {
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    // Silent even if the value has to move into the new range. Show runs also for an unchanged
    // value, because its fraction may differ: 5 is at 0.5 in 0..10 but at 0.25 in 0..20.
    SetValue(m_value, false);
}

float Slider::Clamp(float value) const {
    float v = std::clamp(value, m_min, m_max);
    if (wholeNumbers) v = std::nearbyint(v);   // the default rounding mode: half to even
    return v;
}

void Slider::SetValue(float value, bool notify) {
    const float v = Clamp(value);
    // Compared after clamping and rounding, so dragging from 3 to 3.2 with whole numbers tells no
    // listener.
    if (v == m_value) {
        Show();
        return;
    }
    m_value = v;
    Show();
    if (notify) onValueChanged.Invoke(m_value);
}

// An empty range counts as fraction 0, which avoids dividing by zero.
float Slider::NormalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.f; }

void Slider::SetNormalizedValue(float fraction, bool notify) {
    SetValue(m_min + (m_max - m_min) * std::clamp(fraction, 0.f, 1.f), notify);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screen) {
    Node& track = m_track ? *m_track : GetNode();
    const Rect r = track.GetRect();
    const int axis = Axis();
    const Vec2 local = Vec2(track.InverseTransformPoint(Vec3(screen, 0.f)));
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0.f) return;
    // Subtracting the rect's origin allows for one that is not at 0: with r.x -100, width 200 and
    // local.x 50 the fraction is 0.75, or 0.25 when reversed. A pointer beyond either end is
    // clamped in SetNormalizedValue.
    float fraction = ((axis == 0 ? local.x - r.x : local.y - r.y)) / length;
    if (Reversed()) fraction = 1.f - fraction;
    SetNormalizedValue(fraction, true);
}

void Slider::Show() {
    const int axis = Axis();
    const float f = NormalizedValue();
    const bool reversed = Reversed();
    if (Node* fill = m_fill.TryGet()) {
        Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // At fraction 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The other axis keeps
        // the anchors it had.
        min[axis] = reversed ? 1.f - f : 0.f;
        max[axis] = reversed ? 1.f : f;
        fill->SetAnchors(min, max);
    }
    if (Node* handle = m_handle.TryGet()) {
        Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.f - f : f;
        handle->SetAnchors(min, max);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Values read from a template are held to the range like any other.
    m_value = Clamp(m_value);
    // The fields may have been filled without the setters, so the nodes are brought in line here.
    Show();
}

} // namespace brindle
