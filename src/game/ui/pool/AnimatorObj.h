// Plays one animation state on demand and reports its end: StartAnim enables the animator and
// plays the state from its start; EndAnim (called by the clip's end event) disables it and runs
// the end action.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace brindle {

class ClipAnimator;

class AnimatorObj : public Component {
public:
    std::string animName;
    Ref<ClipAnimator> animator;

    void StartAnim(std::function<void()> endAction);
    void StartAnim(const std::string& anim, std::function<void()> endAction);
    void EndAnim();
    std::string_view TypeName() const override { return "AnimatorObj"; }

private:
    std::function<void()> m_endAction;
};

} // namespace brindle
