/*
 * Holds one end action between StartAnim and EndAnim. A second StartAnim before the end replaces
 * the waiting action, which then never runs.
 */
#include "game/ui/pool/AnimatorObj.h"

#include "engine/object/Fields.h"
#include "engine/rig/ClipAnimator.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(AnimatorObj, "AnimatorObj", [](FieldList<AnimatorObj>& f) {
    f.Add("animName", &AnimatorObj::animName).Add("animator", &AnimatorObj::animator);
});

void AnimatorObj::StartAnim(std::function<void()> endAction) { StartAnim(animName, std::move(endAction)); }

void AnimatorObj::StartAnim(const std::string& anim, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    if (ClipAnimator* a = animator.TryGet()) {
        // EndAnim leaves the animator disabled, so it must be enabled again before Play.
        a->SetEnabled(true);
        a->Play(anim);
    }
}

void AnimatorObj::EndAnim() {
    if (ClipAnimator* a = animator.TryGet()) a->SetEnabled(false);
    // Moved out first: the end action may start the next animation.
    auto done = std::move(m_endAction);
    // A moved-from std::function has an unspecified state; clearing it keeps a repeated EndAnim
    // from running the action twice.
    m_endAction = nullptr;
    if (done) done();
}

} // namespace brindle
