/*
 * Spawn hands out a copy of an effect, reusing an idle one when it can, and Put takes it back
 * under an inactive holder node. Copies come back through Despawn, or through Step once an
 * autoDespawn effect has played out. Each loaded effect gets a generation number that its copies
 * carry, so copies made before a reload are told apart from new ones. Entries refer to nodes that
 * may be destroyed at other times, and Prune drops those entries.
 */
#include "engine/fx/FxPool.h"

#include "engine/core/Log.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace brindle {

FxPool& FxPool::Instance() {
    static FxPool pool;
    return pool;
}

FxPool::FxPool() {
    // Hooked up on the first call of Instance; the pool is a static, so `this` outlives normal
    // play.
    FxSystem::Instance().SetAfterStep([this] { Step(); });
}

const std::string& FxPool::Root() const { return m_root.empty() ? TemplateLibrary::Instance().Root() : m_root; }

FxPool::Effect* FxPool::Find(std::string_view name) {
    auto it = m_effects.find(name);
    if (it != m_effects.end() && it->second.source) return &it->second;
    // A library of its own, made for this one read, so a reload never sees an old copy of the file.
    TemplateLibrary library;
    library.SetRoot(Root());
    auto source = library.Load("fx/" + std::string(name));
    // Nothing is stored for a failed load, so the next Spawn tries the file again.
    if (!source) return nullptr;   // the library logged why
    Effect& effect = m_effects[std::string(name)];
    effect.source = std::move(source);
    // The counter is shared by all effects and only rises, so a reloaded effect cannot get its old
    // number back.
    effect.generation = ++m_generation;
    return &effect;
}

Node& FxPool::Holder() {
    if (!m_holder) {
        Node& holder = World::Instance().Persistent().CreateRoot("FxPool");
        holder.SetActive(false);   // idle copies are inactive in the hierarchy: nothing of them runs
        m_holder = Ref<Node>(holder);
    }
    return *m_holder;
}

Node* FxPool::Spawn(std::string_view name, Node* parent, bool autoDespawn) {
    // Pruning first means the search below meets no entry whose node is gone.
    Prune();
    Effect* effect = Find(name);
    if (!effect) {
        Log::Error("no effect '{}'", name);
        return nullptr;
    }
    Entry* entry = nullptr;
    for (Entry& e : m_entries)
        if (!e.spawned && e.name == name && e.generation == effect->generation) {
            entry = &e;
            break;
        }
    if (!entry) {
        Node& copy = effect->source->Instantiate(&Holder());
        m_entries.push_back({std::string(name), Ref<Node>(copy), effect->generation});
        // Taken after push_back, as adding an entry may move the others.
        entry = &m_entries.back();
    }
    entry->spawned = true;
    entry->autoDespawn = autoDespawn;
    entry->wasAlive = false;

    Node& node = *entry->node;
    node.SetParent(parent, false);   // null: a root of the persistent scene, beside the pool's holder
    // A reused copy still has the placement of its last use, so it is reset to the parent's
    // origin, unrotated and at scale 1.
    node.SetLocalPosition(Vec3(0.f));
    node.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    node.SetLocalScale(Vec3(1.f));
    node.SetActive(true);   // enables its particle systems (which play on awake) and clears its trails
    return &node;
}

// Returns false for a node the pool did not spawn or has already taken back. Put may destroy the
// copy, hence the Prune after it.
bool FxPool::Despawn(Node& effect) {
    for (Entry& e : m_entries)
        if (e.spawned && e.node.TryGet() == &effect) {
            Put(e);
            Prune();
            return true;
        }
    return false;
}

// The entry's node must still exist. Systems are stopped and trails cleared before the copy goes
// idle, so the next Spawn does not start with remains of this use.
void FxPool::Put(Entry& entry) {
    entry.spawned = false;
    Node& node = *entry.node;
    std::vector<ParticleSystem*> systems;
    node.GetComponentsInChildren(systems, true);
    for (ParticleSystem* s : systems) s->Stop(true);
    std::vector<TrailRenderer*> trails;
    node.GetComponentsInChildren(trails, true);
    for (TrailRenderer* t : trails) t->Clear();
    node.SetParent(&Holder(), false);
    // A copy of an older file is not used again.
    const auto it = m_effects.find(entry.name);
    // After Reload the name is missing until the next Spawn loads it under a higher number; in
    // both cases the old copy is destroyed.
    if (it == m_effects.end() || it->second.generation != entry.generation) node.Destroy();
}

void FxPool::Step() {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (!e.spawned || !e.autoDespawn || !e.node) continue;
        std::vector<ParticleSystem*> systems;
        e.node->GetComponentsInChildren(systems);
        const bool alive = std::any_of(systems.begin(), systems.end(), [](ParticleSystem* s) { return s->IsAlive(); });
        // A copy must have been alive once before it can be taken back, otherwise one that has not
        // yet emitted would vanish at its first step. An effect without particle systems never
        // gets that far and stays out until Despawn.
        if (alive) e.wasAlive = true;
        else if (e.wasAlive) Put(e);
    }
    // Done after the loop, since erasing inside it would shift the entries being indexed.
    Prune();
}

void FxPool::Prune() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.node; });
}

// Forgets the loaded source and destroys idle copies. Spawned copies play on and are destroyed
// when Put takes them back.
void FxPool::Reload(std::string_view name) {
    if (auto it = m_effects.find(name); it != m_effects.end()) m_effects.erase(it);
    for (Entry& e : m_entries)
        if (!e.spawned && e.name == name && e.node) e.node->Destroy();
    Prune();
}

void FxPool::ReloadAll() {
    m_effects.clear();
    Clear();
}

// Loaded sources are kept, so the next Spawn makes a new copy without reading the file.
void FxPool::Clear() {
    for (Entry& e : m_entries)
        if (!e.spawned && e.node) e.node->Destroy();
    Prune();
}

size_t FxPool::IdleCount(std::string_view name) const {
    // The node check leaves out copies already destroyed but not yet pruned.
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [&](const Entry& e) { return !e.spawned && e.name == name && e.node; }));
}

size_t FxPool::SpawnedCount() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.spawned && e.node; }));
}

} // namespace brindle
