// A value between a minimum and a maximum, set by pressing or dragging along the slider's rect
// (or a chosen track). The fill node stretches from the start to the value and the handle node
// sits at the value, both by their anchors, so templates style them freely.
#pragma once

#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace brindle {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    CallbackList<float> onValueChanged;

    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    float Value() const { return m_value; }
    void SetValue(float value, bool notify = true);
    void SetValueWithoutNotify(float value) { SetValue(value, false); }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction, bool notify = true);

    void SetFillNode(Node* node) { m_fill = Ref<Node>(node); Show(); }
    void SetHandleNode(Node* node) { m_handle = Ref<Node>(node); Show(); }
    // The rect the pointer is measured against (default: the slider's own node).
    void SetTrackNode(Node* node) { m_track = Ref<Node>(node); }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;
    std::string_view TypeName() const override { return "Slider"; }

protected:
    void OnEnable() override;

private:
    BRINDLE_FIELDS(Slider);
    float Clamp(float value) const;
    void SetFromPointer(Vec2 screen);
    void Show();
    int Axis() const;
    bool Reversed() const;

    float m_min = 0.f, m_max = 1.f, m_value = 0.f;
    Ref<Node> m_fill, m_handle, m_track;
};

} // namespace brindle
