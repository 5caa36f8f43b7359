/*
 * Keeps a scene's ordered list of root nodes, which owns them and through them the whole tree.
 * Roots enter through AdoptRoot and leave either to a new owner or to the world's graveyard.
 * Adopting and detaching mark the world's component list stale, so its next phase walks the tree
 * again.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace brindle {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) {
    auto node = std::make_unique<Node>(std::move(name));
    Node& ref = *node;
    AdoptRoot(std::move(node));
    return ref;
}

void Scene::AdoptRoot(std::unique_ptr<Node> node, int index) {
    Node& ref = *node;
    World::Instance().TreeChanged();
    ref.m_parent = nullptr;
    ref.AttachToScene(this);
    if (index < 0 || index > static_cast<int>(m_roots.size())) m_roots.push_back(std::move(node));
    else m_roots.insert(m_roots.begin() + index, std::move(node));
    // Comes last, so that the node already has its scene and its place among the roots when its
    // components become active.
    ref.UpdateActiveInHierarchy(true);
}

// Null when the node is not a root here; otherwise the caller owns it, and dropping the result
// frees it at once.
std::unique_ptr<Node> Scene::DetachRoot(Node& node) {
    for (size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].get() == &node) {
            World::Instance().TreeChanged();
            auto owned = std::move(m_roots[i]);
            m_roots.erase(m_roots.begin() + static_cast<long>(i));
            return owned;
        }
    }
    return nullptr;
}

Node& Scene::Root(size_t index) const {
    if (index >= m_roots.size()) throw OutOfRangeError(fmt::format("root {} of scene '{}' out of range", index, m_name));
    return *m_roots[index];
}

Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->IsDestroyed() || root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat: for "A/B", a first A without B passes the search on to the next
        // A.
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // The bound is tested again because one call may take several roots out of the list.
    for (size_t i = m_roots.size(); i-- > 0;)
        if (i < m_roots.size()) m_roots[i]->DestroyImmediate();
}

void Scene::RemoveDestroyedRoots() {
    for (size_t i = m_roots.size(); i-- > 0;) {
        if (m_roots[i]->ReadyToFree()) {
            auto owned = std::move(m_roots[i]);
            m_roots.erase(m_roots.begin() + static_cast<long>(i));
            // Burying keeps the memory until EndFrame, so pointers in the world's component list
            // stay valid meanwhile.
            World::Instance().Bury(std::move(owned));
        }
    }
}

} // namespace brindle
