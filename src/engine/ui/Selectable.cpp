/*
 * Derives a state from the interactable flag and the pointer flags, then eases a tint or a scale
 * on the target towards that state's look. Update moves it by a share of the remaining way, while
 * SnapFeedback goes the whole way. Base values hold the target's own colour and scale and written
 * values what was last put there, so a target that differs from the written value was changed from
 * elsewhere.
 */
#include "engine/ui/Selectable.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/CanvasGroup.h"

#include <algorithm>

namespace brindle {

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

// The order of the tests ranks the states: a press held while interaction is switched off shows
// Disabled. A press dragged off the widget shows Normal, and Pressed again if the pointer returns,
// since m_pointerDown stays set.
SelectState Selectable::State() const {
    if (!IsInteractable()) return SelectState::Disabled;
    if (IsPressed()) return SelectState::Pressed;
    if (m_pointerInside) return SelectState::Highlighted;
    return SelectState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) m_pointerDown = true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = Ref<Graphic>(graphic);
    if (graphic) m_baseColor = m_writtenColor = graphic->GetColor();
    m_tint = Color::White();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = m_targetGraphic.TryGet()) return g;
    return NodePtr() ? GetNode().GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetNode(Node* node) {
    m_targetNode = Ref<Node>(node);
    if (node) m_baseScale = m_writtenScale = node->LocalScale();
    m_scale = 1.f;
}

void Selectable::OnEnable() {
    EventSystem::Instance();
    if (!m_targetGraphic)
        if (Graphic* g = TargetGraphic()) SetTargetGraphic(g);
    if (!m_targetNode) SetTargetNode(&GetNode());
    SnapFeedback();
}

void Selectable::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    // Leaves the target as it was before any feedback.
    m_tint = Color::White();
    m_scale = 1.f;
    // With written equal to base, a colour or scale set while disabled is taken as the new base
    // after enabling.
    m_writtenColor = m_baseColor;
    m_writtenScale = m_baseScale;
    if (Graphic* g = m_targetGraphic.TryGet(); g && feedback == PressFeedback::ColorTint) g->SetColor(m_baseColor);
    if (Node* n = m_targetNode.TryGet(); n && feedback == PressFeedback::Scale) n->SetLocalScale(m_baseScale);
}

Color Selectable::TintFor(SelectState s) const {
    switch (s) {
    case SelectState::Normal: return normalColor;
    case SelectState::Highlighted: return highlightedColor;
    case SelectState::Pressed: return pressedColor;
    case SelectState::Disabled: return disabledColor;
    }
    return normalColor;
}

void Selectable::Update() {
    const float dt = Clock::Instance().UnscaledDeltaTime();
    // With 0.1 s and a 0.02 s frame the fraction is 0.2, so a tint going from 1 to 0.78 becomes
    // 0.956, then 0.9208. The cap at 1 keeps a long frame from overshooting.
    ApplyFeedback(feedbackSeconds > 0.f ? std::min(1.f, dt / feedbackSeconds) : 1.f);
}

void Selectable::SnapFeedback() { ApplyFeedback(1.f); }

void Selectable::ApplyFeedback(float fraction) {
    const SelectState s = State();
    if (feedback == PressFeedback::ColorTint) {
        Graphic* g = m_targetGraphic.TryGet();
        if (!g) return;
        const Color want = TintFor(s);
        m_tint = {m_tint.r + (want.r - m_tint.r) * fraction, m_tint.g + (want.g - m_tint.g) * fraction,
                  m_tint.b + (want.b - m_tint.b) * fraction, m_tint.a + (want.a - m_tint.a) * fraction};
        // A colour set by the game since our last write becomes the colour under the tint.
        if (g->GetColor() != m_writtenColor) m_baseColor = g->GetColor();
        m_writtenColor = m_baseColor * m_tint;
        if (g->GetColor() != m_writtenColor) g->SetColor(m_writtenColor);
    } else if (feedback == PressFeedback::Scale) {
        Node* n = m_targetNode.TryGet();
        if (!n) return;
        const float want = s == SelectState::Pressed ? pressedScale : 1.f;
        m_scale += (want - m_scale) * fraction;
        // Must precede the write below, which would hide an outside change. Base 2 at 0.92 is
        // written as 1.84; a scale of 3 found here becomes the base and gives 2.76.
        if (n->LocalScale() != m_writtenScale) m_baseScale = n->LocalScale();
        m_writtenScale = m_baseScale * m_scale;
        if (n->LocalScale() != m_writtenScale) n->SetLocalScale(m_writtenScale);
    }
}

} // namespace brindle
