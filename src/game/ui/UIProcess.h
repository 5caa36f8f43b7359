// A progress bar that sets its fill's width: the fill's authored size is the full bar, and a
// value from 0 to 1 scales its width, at once or with a short linear tween.
#pragma once
#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace brindle {

class Node;

class UIProcess : public Component {
public:
    Ref<Node> m_ProcessFg;

    float Value() const { return m_ProcessValue; }
    // Tweens to the value over 0.2 s.
    void SetValue(float value);
    void SetValue(float value, bool anim, std::function<void()> OnCompleteCall);
    TweenHandle SeTweenValue(float value, float animationTime);

protected:
    void OnCreate() override;

private:
    Vec2 Target(float value);

    Vec2 m_ProcessInitSize{0.f};
    float m_ProcessValue = 0.f;
};

} // namespace brindle
