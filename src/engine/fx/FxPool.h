// Copies of authored effects kept for reuse by name. Spawn takes an idle copy (or makes one from
// the effect's template, "fx/<name>" under the template folder), places it under a parent and
// activates it, which starts its particle systems; Despawn stops it and puts it away. A copy
// spawned with auto-despawn comes back by itself once every particle system in it has played and
// has no particle left. Reload re-reads an effect's file at its next spawn; Clear frees the idle
// copies.
#pragma once

#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Node;
class Template;

class FxPool {
public:
    static FxPool& Instance();

    // The folder effect templates are read from (default: the template library's).
    void SetRoot(std::string folder) { m_root = std::move(folder); }
    const std::string& Root() const;

    // An active copy of the effect under `parent` (null: a root of the persistent scene) at its
    // local origin, unrotated, scale one; null (logged) when the effect has no valid template.
    Node* Spawn(std::string_view name, Node* parent = nullptr, bool autoDespawn = true);
    // Stops a spawned copy, clears it and puts it away; a node the pool did not make is left alone
    // (false).
    bool Despawn(Node& effect);

    // The next spawn of that effect (of every effect) reads its file again; idle copies made from
    // the old file are freed, spawned ones are freed when they come back.
    void Reload(std::string_view name);
    void ReloadAll();
    // Frees every idle copy.
    void Clear();

    size_t IdleCount(std::string_view name) const;
    size_t SpawnedCount() const;

private:
    struct Entry {
        std::string name;
        Ref<Node> node;
        uint32_t generation = 0;     // the template version it was made from
        bool spawned = false;
        bool autoDespawn = false;
        bool wasAlive = false;       // auto-despawn waits until something has played
    };
    struct Effect {
        std::shared_ptr<const Template> source;
        uint32_t generation = 0;
    };

    FxPool();
    Effect* Find(std::string_view name);
    Node& Holder();
    void Step();
    void Put(Entry& entry);
    void Prune();

    std::string m_root;
    std::map<std::string, Effect, std::less<>> m_effects;
    std::vector<Entry> m_entries;
    Ref<Node> m_holder;
    uint32_t m_generation = 0;
};

} // namespace brindle
