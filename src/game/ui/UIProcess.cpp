/*
 * Derives each fill size from the width stored in m_ProcessInitSize, never from the current width,
 * so repeated calls do not shrink the bar step by step. Both setters and SeTweenValue go through
 * Target first.
 */
#include "game/ui/UIProcess.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIProcess, "UIProcess", [](FieldList<UIProcess>& f) { f.Add("fill", &UIProcess::m_ProcessFg); });

void UIProcess::OnCreate() {
    if (Node* fill = m_ProcessFg.TryGet()) m_ProcessInitSize = fill->SizeDelta();
}

// Stores the clamped value, stops tweens on the fill and returns the new size. With a full size of
// 200 x 20, 0.25 gives 50 x 20 and 1.5 gives 200 x 20.
Vec2 UIProcess::Target(float value) {
    m_ProcessValue = std::clamp(value, 0.f, 1.f);
    Node* fill = m_ProcessFg.TryGet();
    if (fill) {
        // Covers a call made before OnCreate has measured the fill; the size must be read before
        // anything resizes it.
        if (m_ProcessInitSize == Vec2(0.f)) m_ProcessInitSize = fill->SizeDelta();
        Tweens::KillTarget(*fill);
    }
    return {m_ProcessInitSize.x * m_ProcessValue, m_ProcessInitSize.y};
}

void UIProcess::SetValue(float value) {
    const Vec2 size = Target(value);
    if (Node* fill = m_ProcessFg.TryGet()) Tween::Size(Ref<Node>(*fill), size, 0.2f).SetEase(Ease::Linear);
}

void UIProcess::SetValue(float value, bool anim, std::function<void()> OnCompleteCall) {
    const Vec2 size = Target(value);
    Node* fill = m_ProcessFg.TryGet();
    if (anim && fill) {
        Tween::Size(Ref<Node>(*fill), size, 0.2f).SetEase(Ease::Linear).OnComplete(std::move(OnCompleteCall));
        return;
    }
    if (fill) fill->SetSizeDelta(size);
    // Without a tween the callback runs before this method returns, even when there is no fill.
    if (OnCompleteCall) OnCompleteCall();
}

TweenHandle UIProcess::SeTweenValue(float value, float animationTime) {
    const Vec2 size = Target(value);
    Node* fill = m_ProcessFg.TryGet();
    if (!fill) return {};
    return Tween::Size(Ref<Node>(*fill), size, animationTime).SetEase(Ease::Linear);
}

} // namespace brindle
