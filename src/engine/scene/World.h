// The world runs the frame over every scene: component hooks in tree order, the engine's
// systems (routines, timers, tweens, rigs, particles) in their fixed order, and the freeing of
// destroyed objects after the frame. It also loads and unloads scenes by name.
#pragma once

#include "engine/scene/Scene.h"

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// A per-frame engine service. Systems run in ascending order within each phase.
class System {
public:
    virtual ~System() = default;
    virtual void Update() {}       // after components' Update
    virtual void LateUpdate() {}   // after components' LateUpdate
    virtual void EndOfFrame() {}   // after drawing
    virtual void OnPause(bool paused) {}   // after components' pause hooks (stores flush here)
    virtual void OnFocus(bool focused) {}  // after components' focus hooks (saves flush on focus loss)
    virtual void OnQuit() {}               // after components' quit hooks
};

namespace SystemOrder {
constexpr int Routines = 100;
constexpr int Timers = 200;
constexpr int Tweens = 300;
constexpr int Animation = 400;
constexpr int Particles = 500;
constexpr int Audio = 600;
constexpr int Network = 700;
} // namespace SystemOrder

// Progress of an asynchronous scene load; `done` is set on the frame the scene is ready.
struct SceneLoad {
    std::string name;
    float progress = 0.f;
    bool done = false;
    bool failed = false;
};

class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static World& Instance();

    World();
    ~World();

    Scene& Launcher() { return *m_scenes.front(); }
    Scene& Persistent() { return *m_persistent; }
    Scene* FindScene(std::string_view name) const;
    size_t SceneCount() const { return m_scenes.size(); }
    Scene& SceneAt(size_t index) const { return *m_scenes.at(index); }

    // Scenes are built by named builders (code or a template the content compiler made).
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Loads beside the launcher scene; the builder runs over the next frames, progress rises, and
    // every create hook of the new scene runs before any of its start hooks.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
    Scene* LoadSceneNow(std::string name);
    void UnloadScene(std::string_view name);

    // Finds "Root/Child" across all scenes, launcher first.
    Node* Find(std::string_view path) const;

    // The frame, in order: Update phase (starts, updates, systems), LateUpdate phase, then the
    // caller draws, then EndFrame (end-of-frame hooks and systems, destroyed objects freed).
    void UpdatePhase();
    void LateUpdatePhase();
    void EndFrame();

    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

    void AddSystem(int order, System* system);
    void RemoveSystem(System* system);

    // Deferred destruction: the node or component leaves its owner's list at the end of the frame.
    void ScheduleRemoval(Node* node);
    void ScheduleRemoval(Component* component);

    // Keeps an object's memory until the end of the frame.
    void Bury(std::unique_ptr<Object> object);

    // Visits every live node depth-first in tree order (scenes in order).
    void ForEachNode(const std::function<void(Node&)>& visit) const;

    uint64_t FrameCount() const { return m_frame; }

    // Called by the tree when the list of components to run may have changed: a component added,
    // one switched on, a node moved, added or taken out. Until then the late update and
    // end-of-frame phases reuse the update phase's list instead of walking the tree again.
    void TreeChanged() { m_walkStale = true; }

private:
    void StartPending();
    void StepSceneLoads();
    void CollectWalk();
    // The components to run in a later phase of the frame, as a walk of the tree would find them.
    void RefreshWalk();

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_persistent = nullptr;
    std::vector<std::pair<std::string, SceneBuilder>> m_builders;
    std::vector<std::shared_ptr<SceneLoad>> m_loads;
    std::vector<std::pair<int, System*>> m_systems;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    std::vector<std::unique_ptr<Scene>> m_deadScenes;
    std::vector<Component*> m_walk;
    bool m_walkStale = true;
    std::vector<Node*> m_pendingNodes;
    std::vector<Node*> m_pendingComponentOwners;
    uint64_t m_frame = 0;
};

} // namespace brindle
