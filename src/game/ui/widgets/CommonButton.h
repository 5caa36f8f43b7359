// A button that answers the primary pointer by fading its group: 0.7 while hovered, 0.6 while
// pressed, 1 when left or disabled.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerEvents.h"

namespace brindle {

class CanvasGroup;

class CommonButton : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;
    CallbackList<> m_OnHover, m_OnClick;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    std::string_view TypeName() const override { return "CommonButton"; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void FadeTo(float alpha);
    Ref<CanvasGroup> m_CanvasGroup;
    TweenHandle m_fade;
};

} // namespace brindle
