// Game objects shown from templates by entity id, in named groups, and hidden again; the game
// hides them all when it leaves a scene. Shown entities live under the launcher scene.
#pragma once
#include "engine/object/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace brindle {

class Node;

class EntityComponent {
public:
    // Instantiates the template now; false when the id is in use or the template is missing.
    bool ShowEntity(int entityId, std::string_view templatePath, std::string groupName, Node* parent = nullptr);
    bool HasEntity(int entityId) const;
    Node* GetEntity(int entityId) const;
    bool HideEntity(int entityId);
    void HideAllLoadedEntities();
    // Entities are built at once, so none is ever still loading.
    void HideAllLoadingEntities() {}
    size_t EntityCount() const { return m_entities.size(); }

private:
    struct Shown {
        std::string group;
        Ref<Node> node;
    };
    std::map<int, Shown> m_entities;
};

} // namespace brindle
