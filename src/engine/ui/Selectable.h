// The shared part of widgets a player presses (button, toggle, slider): the interactable flag,
// the visual state (normal, highlighted, pressed, disabled) and its feedback on a target: a
// colour tint over the target graphic's own colour, or a scale of the target node. The feedback
// eases towards the state's look over a short unscaled time, so it runs with drawing off too.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace brindle {

class Node;

enum class SelectState { Normal, Highlighted, Pressed, Disabled };
enum class PressFeedback { None, ColorTint, Scale };

inline constexpr EnumName kPressFeedbackNames[] = {
    {"None", int(PressFeedback::None)}, {"ColorTint", int(PressFeedback::ColorTint)}, {"Scale", int(PressFeedback::Scale)}};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // Own flag, and every hit group above allows interaction, and active.
    bool IsInteractable() const;

    SelectState State() const;
    bool IsPressed() const { return m_pointerDown && m_pointerInside; }

    PressFeedback feedback = PressFeedback::ColorTint;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;
    float feedbackSeconds = 0.1f;

    // The graphic tinted (default: a graphic on this node) and the node scaled (default: this one).
    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const;
    void SetTargetNode(Node* node);

    void OnPointerEnter(PointerEventData& e) override { m_pointerInside = true; }
    void OnPointerExit(PointerEventData& e) override { m_pointerInside = false; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override { m_pointerDown = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The fields every pressable widget lists (interactable, feedback and its look, targets).
    template <class T> static void DescribeSelectable(FieldList<T>& f) {
        f.Add("interactable", &Selectable::m_interactable)
            .Add("feedback", &Selectable::feedback, kPressFeedbackNames)
            .Add("normalColor", &Selectable::normalColor)
            .Add("highlightedColor", &Selectable::highlightedColor)
            .Add("pressedColor", &Selectable::pressedColor)
            .Add("disabledColor", &Selectable::disabledColor)
            .Add("pressedScale", &Selectable::pressedScale)
            .Add("feedbackSeconds", &Selectable::feedbackSeconds)
            .Add("targetGraphic", &Selectable::m_targetGraphic)
            .Add("targetNode", &Selectable::m_targetNode);
    }

    // Jumps the feedback to the current state at once.
    void SnapFeedback();

private:
    void ApplyFeedback(float fraction);
    Color TintFor(SelectState s) const;

    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    Ref<Graphic> m_targetGraphic;
    Ref<Node> m_targetNode;
    Color m_baseColor;          // the target graphic's own colour, under the tint
    Color m_writtenColor;
    Vec3 m_baseScale{1.f};
    Vec3 m_writtenScale{1.f};
    Color m_tint = Color::White();
    float m_scale = 1.f;
};

} // namespace brindle
