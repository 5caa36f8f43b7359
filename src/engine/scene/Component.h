// The base of behaviour attached to a node. Hooks, in the order they run:
//   OnCreate   when added to an active node (or at the node's first activation), inside that call
//   OnEnable   each time it becomes enabled and active in the hierarchy, inside that call
//   OnStart    once, before its first Update (all creates of a loaded scene run before any start)
//   Update, LateUpdate, OnEndOfFrame   every frame while enabled; tree order, then component order
//   OnDisable  each time it stops being enabled and active; its routines and timers stop
//   OnDestroy  once, when it or its node is destroyed
//   OnPause, OnFocus, OnQuit           application events, to every live component
#pragma once

#include "engine/object/Ref.h"

#include <string>
#include <string_view>

namespace brindle {

class Node;
class Routine;
struct RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *m_node; }
    Node* NodePtr() const { return m_node; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Destroys this component alone (Refs empty at once, memory freed after the frame).
    void Destroy();

    // Routines owned by this component: they run at once up to their first wait, and stop when
    // the component is disabled, its node deactivated, or either destroyed.
    RoutineHandle StartRoutine(Routine routine, std::string tag = {});
    // Stops any running routine with the tag, then starts this one under it.
    RoutineHandle ReplaceRoutine(std::string tag, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(std::string_view tag);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view tag) const;

    // Name of the concrete type as registered with the type registry (empty when unregistered).
    virtual std::string_view TypeName() const { return {}; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) {}
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}

private:
    friend class Node;
    friend class World;

    void RefreshActivation();    // runs create/enable/disable as the effective state changed
    void RunDestroy();
    void CallUpdate();
    void CallLateUpdate();
    void CallEndOfFrame();
    void CallStartIfNeeded();

    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_effectiveActive = false;
    bool m_destroyed = false;
};

} // namespace brindle
