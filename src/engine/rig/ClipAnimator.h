// The clip animator of pieces and buttons: named states, each playing a clip from its start;
// transitions between them on triggers, bool and int parameters, or the end of a clip; hooks
// when a state is left (which may reset int parameters, such as a "State" that must not
// linger); and clip events. It advances on the game clock while enabled, drawing or not.
//
//   animator.SetTrigger("Pressed");      // the next update moves Idle -> Pressed
//   animator.SetInteger("State", 3);
#pragma once

#include "engine/rig/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct AnimatorParameter {
    enum class Kind { Trigger, Bool, Int };
    std::string name;
    Kind kind = Kind::Trigger;
    int value = 0;
};

struct AnimatorCondition {
    enum class Test { IsSet, IsClear, Equals, NotEquals, Greater, Less };
    std::string parameter;
    Test test = Test::IsSet;
    int value = 0;
};

struct AnimatorTransition {
    std::string from;          // empty: from any state (but never into itself)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool afterClipEnd = false; // also waits for the state's clip to reach its end
};

struct AnimatorStateData {
    std::string name;
    AnimationClipPtr clip;     // may be null: the state only waits
    std::vector<std::string> resetOnExit;   // int and bool parameters put back to 0 on leaving
};

struct AnimatorController {
    std::vector<AnimatorStateData> states;   // the first is the entry state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    const AnimatorStateData* FindState(std::string_view name) const;
};

class ClipAnimator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Plays the named state from its start; a missing state logs an error and changes nothing.
    bool Play(std::string_view state);
    const std::string& CurrentState() const { return m_state; }
    float StateTime() const { return m_time; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Also sets or clears a trigger of that name.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // Advances by seconds (Update does this with the frame's delta).
    void Advance(float seconds);

    // Called with the name of the state being left, before the next one starts.
    CallbackList<const std::string&> onStateExit;
    CallbackList<const ClipEvent&> onClipEvent;

protected:
    void OnEnable() override;
    void Update() override;

private:
    AnimatorParameter* Find(std::string_view name, AnimatorParameter::Kind kind, bool logMissing = true);
    const AnimatorParameter* Find(std::string_view name) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(const AnimatorStateData& state);
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusive);
    bool TakeTransition();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<AnimatorParameter> m_parameters;
    std::string m_state;
    float m_time = 0.f;
    bool m_stepped = false;
};

} // namespace brindle
