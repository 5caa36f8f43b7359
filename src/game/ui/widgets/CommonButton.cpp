/*
 * Hover fades and press changes both act on one CanvasGroup, found or added in OnCreate. Fades
 * share a single tween handle. A press or a disable kills that tween before setting alpha
 * directly, or the running fade would write over the new value.
 */
#include "game/ui/widgets/CommonButton.h"

#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CommonButton, "CommonButton", [](FieldList<CommonButton>&) {});

void CommonButton::OnCreate() {
    auto* group = GetNode().GetComponent<CanvasGroup>();
    m_CanvasGroup = group ? group : &GetNode().AddComponent<CanvasGroup>();
}

void CommonButton::FadeTo(float alpha) {
    m_fade.Kill();
    if (CanvasGroup* group = m_CanvasGroup.TryGet()) m_fade = Tween::Fade(Ref<CanvasGroup>(group), alpha, FadeTime).SetOwner(*this);
}

void CommonButton::OnPointerEnter(PointerEventData&) {
    FadeTo(OnHoverAlpha);
    m_OnHover.Invoke();
}

void CommonButton::OnPointerExit(PointerEventData&) { FadeTo(1.f); }

void CommonButton::OnPointerDown(PointerEventData& e) {
    if (e.pointerId != 0) return;   // only the primary button
    m_fade.Kill();
    if (CanvasGroup* group = m_CanvasGroup.TryGet()) group->alpha = OnClickAlpha;
    // The click fires on press, not on release, so sliding off the button afterwards does not
    // cancel it.
    m_OnClick.Invoke();
}

void CommonButton::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != 0) return;
    if (CanvasGroup* group = m_CanvasGroup.TryGet()) group->alpha = OnHoverAlpha;
}

// Restores full alpha at once, so a button disabled while hovered does not come back dimmed.
void CommonButton::OnDisable() {
    m_fade.Kill();
    if (CanvasGroup* group = m_CanvasGroup.TryGet()) group->alpha = 1.f;
}

} // namespace brindle
