#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

#include <algorithm>

namespace brindle {

World& World::Instance() {
    static World world;
    return world;
}

World::World() {
    m_scenes.push_back(std::make_unique<Scene>("Launcher"));
    m_scenes.front()->m_loaded = true;
    m_scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    m_persistent = m_scenes.back().get();
    m_persistent->m_loaded = true;
}

World::~World() {
    // Scenes go first so that component hooks still find the world's systems.
    for (auto& scene : m_scenes) scene->m_roots.clear();
    m_graveyard.clear();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : m_scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : m_builders)
        if (n == name) { b = std::move(builder); return; }
    m_builders.emplace_back(std::move(name), std::move(builder));
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(m_builders.begin(), m_builders.end(), [&](const auto& b) { return b.first == name; });
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(name);
    if (!HasScene(load->name)) {
        Log::Error("no scene named '{}'", load->name);
        load->failed = true;
        load->done = true;
        return load;
    }
    m_loads.push_back(load);
    return load;
}

Scene* World::LoadSceneNow(std::string name) {
    const auto it = std::find_if(m_builders.begin(), m_builders.end(), [&](const auto& b) { return b.first == name; });
    if (it == m_builders.end()) {
        Log::Error("no scene named '{}'", name);
        return nullptr;
    }
    UnloadScene(name);
    TreeChanged();
    m_scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = m_scenes.back().get();
    // Create hooks run inside the builder; starts only run from the next update phase, so every
    // create hook of the scene runs before any start.
    Guarded("scene builder", [&] { it->second(*scene); });
    scene->m_loaded = true;
    return scene;
}

void World::StepSceneLoads() {
    // A load takes two frames: one at half progress, then the build.
    for (size_t i = 0; i < m_loads.size(); ++i) {
        auto load = m_loads[i];
        if (load->progress < 0.5f) {
            load->progress = 0.5f;
            continue;
        }
        Scene* scene = LoadSceneNow(load->name);
        load->failed = scene == nullptr;
        load->progress = 1.f;
        load->done = true;
    }
    std::erase_if(m_loads, [](const auto& l) { return l->done; });
}

void World::UnloadScene(std::string_view name) {
    for (size_t i = 2; i < m_scenes.size(); ++i) {
        if (m_scenes[i]->Name() != name) continue;
        Scene& scene = *m_scenes[i];
        scene.DestroyAll();
        scene.m_loaded = false;
        auto owned = std::move(m_scenes[i]);
        m_scenes.erase(m_scenes.begin() + static_cast<long>(i));
        TreeChanged();
        m_deadScenes.push_back(std::move(owned));
        return;
    }
}

Node* World::Find(std::string_view path) const {
    for (const auto& s : m_scenes)
        if (Node* n = s->Find(path)) return n;
    // Not from a root: find the first segment anywhere, then the rest below it.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& s : m_scenes) {
        for (const auto& root : s->Roots()) {
            if (root->IsDestroyed()) continue;
            Node* start = root->Name() == first ? root.get() : root->FindDeep(first);
            if (!start) continue;
            if (slash == std::string_view::npos) return start;
            if (Node* n = start->Find(path.substr(slash + 1))) return n;
        }
    }
    return nullptr;
}

void World::ForEachNode(const std::function<void(Node&)>& visit) const {
    std::function<void(Node&)> walk = [&](Node& n) {
        if (n.IsDestroyed()) return;
        visit(n);
        for (size_t i = 0; i < n.ChildCount(); ++i) walk(n.Child(i));
    };
    for (const auto& s : m_scenes)
        for (size_t i = 0; i < s->RootCount(); ++i) walk(s->Root(i));
}

void World::AddSystem(int order, System* system) {
    RemoveSystem(system);
    auto it = std::upper_bound(m_systems.begin(), m_systems.end(), order, [](int o, const auto& e) { return o < e.first; });
    m_systems.insert(it, {order, system});
}

void World::RemoveSystem(System* system) {
    std::erase_if(m_systems, [&](const auto& e) { return e.second == system; });
}

void World::CollectWalk() {
    m_walk.clear();
    m_walkStale = false;
    for (const auto& s : m_scenes)
        for (const auto& root : s->m_roots) root->CollectUpdatables(m_walk);
}

void World::RefreshWalk() {
    if (m_walkStale) {
        CollectWalk();
        return;
    }
    // Nothing was added, switched on or moved since the list was made (in this frame or an
    // earlier one), so the components a walk would find now are those of the list still active,
    // in the same order.
    std::erase_if(m_walk, [](const Component* c) { return c->m_destroyed || !c->m_effectiveActive; });
}

void World::StartPending() {
    RefreshWalk();
    for (size_t i = 0; i < m_walk.size(); ++i) {
        Component* c = m_walk[i];
        if (!c->IsDestroyed()) c->CallStartIfNeeded();
    }
}

void World::UpdatePhase() {
    ++m_frame;
    StepSceneLoads();
    StartPending();
    // m_walk holds this frame's components; one destroyed meanwhile is skipped, not freed, since
    // memory lives until EndFrame.
    for (size_t i = 0; i < m_walk.size(); ++i) {
        Component* c = m_walk[i];
        if (!c->IsDestroyed()) c->CallUpdate();
    }
    const auto systems = m_systems;
    for (auto& [order, system] : systems) Guarded("system update", [&] { system->Update(); });
}

void World::LateUpdatePhase() {
    RefreshWalk();
    for (size_t i = 0; i < m_walk.size(); ++i) {
        Component* c = m_walk[i];
        if (!c->IsDestroyed()) c->CallLateUpdate();
    }
    const auto systems = m_systems;
    for (auto& [order, system] : systems) Guarded("system late update", [&] { system->LateUpdate(); });
}

void World::EndFrame() {
    RefreshWalk();
    for (size_t i = 0; i < m_walk.size(); ++i) {
        Component* c = m_walk[i];
        if (!c->IsDestroyed()) c->CallEndOfFrame();
    }
    const auto systems = m_systems;
    for (auto& [order, system] : systems) Guarded("system end of frame", [&] { system->EndOfFrame(); });

    // Deferred removals: leave the owners' lists now; memory goes with the graveyard below.
    // Nodes removed while doing so may schedule more, so loop until quiet.
    while (!m_pendingNodes.empty() || !m_pendingComponentOwners.empty()) {
        auto owners = std::move(m_pendingComponentOwners);
        m_pendingComponentOwners.clear();
        for (Node* n : owners) n->RemoveDestroyedComponents();
        auto nodes = std::move(m_pendingNodes);
        m_pendingNodes.clear();
        for (Node* n : nodes) {
            std::unique_ptr<Node> owned;
            if (n->Parent()) owned = n->Parent()->DetachChild(*n);
            else if (n->GetScene()) owned = n->GetScene()->DetachRoot(*n);
            if (owned) m_graveyard.push_back(std::move(owned));
        }
    }
    // The list is kept for the next frame while the tree stays as it is; what was destroyed leaves
    // it before its memory goes below.
    if (m_walkStale) m_walk.clear();
    else std::erase_if(m_walk, [](const Component* c) { return c->m_destroyed || !c->m_effectiveActive; });
    m_graveyard.clear();
    m_deadScenes.clear();
}

void World::ScheduleRemoval(Node* node) { m_pendingNodes.push_back(node); }

void World::ScheduleRemoval(Component* component) {
    if (component->NodePtr()) m_pendingComponentOwners.push_back(component->NodePtr());
}

void World::Bury(std::unique_ptr<Object> object) { m_graveyard.push_back(std::move(object)); }

void World::Pause(bool paused) {
    ForEachNode([&](Node& n) {
        for (size_t i = 0; i < n.ComponentCount(); ++i) {
            Component& c = n.ComponentAt(i);
            if (!c.IsDestroyed()) Guarded("pause hook", [&] { c.OnPause(paused); });
        }
    });
    for (auto [order, system] : std::vector(m_systems)) Guarded("system pause", [&] { system->OnPause(paused); });
}

void World::Focus(bool focused) {
    ForEachNode([&](Node& n) {
        for (size_t i = 0; i < n.ComponentCount(); ++i) {
            Component& c = n.ComponentAt(i);
            if (!c.IsDestroyed()) Guarded("focus hook", [&] { c.OnFocus(focused); });
        }
    });
    for (auto [order, system] : std::vector(m_systems)) Guarded("system focus", [&] { system->OnFocus(focused); });
}

void World::Quit() {
    ForEachNode([&](Node& n) {
        for (size_t i = 0; i < n.ComponentCount(); ++i) {
            Component& c = n.ComponentAt(i);
            if (!c.IsDestroyed()) Guarded("quit hook", [&] { c.OnQuit(); });
        }
    });
    for (auto [order, system] : std::vector(m_systems)) Guarded("system quit", [&] { system->OnQuit(); });
}

} // namespace brindle
