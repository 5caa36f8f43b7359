// A scene: a named set of root nodes loaded and unloaded together. The world holds the
// permanent launcher scene, the persistent scene of nodes kept across loads, and any number
// of additive scenes.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& Name() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }

    Node& CreateRoot(std::string name = "Node");
    void AdoptRoot(std::unique_ptr<Node> node, int index = -1);
    std::unique_ptr<Node> DetachRoot(Node& node);
    size_t RootCount() const { return m_roots.size(); }
    Node& Root(size_t index) const;
    const std::vector<std::unique_ptr<Node>>& Roots() const { return m_roots; }
    // Finds a root by name, then a path below it ("Root/Child/Grandchild").
    Node* Find(std::string_view path) const;

    void DestroyAll();
    void RemoveDestroyedRoots();

private:
    friend class World;
    friend class Node;
    std::string m_name;
    bool m_loaded = false;
    std::vector<std::unique_ptr<Node>> m_roots;
};

} // namespace brindle
