/*
 * Keeps a map from entity id to a node built from a template. The map holds a Ref that can be
 * found invalid, so a node destroyed elsewhere leaves its entry behind, and lookups check the Ref
 * as well as the key.
 */
#include "framework/EntityComponent.h"

#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"

namespace brindle {

bool EntityComponent::ShowEntity(int entityId, std::string_view templatePath, std::string groupName, Node* parent) {
    if (HasEntity(entityId)) return false;
    if (!TemplateLibrary::Instance().Exists(templatePath)) return false;
    auto prototype = TemplateLibrary::Instance().Load(templatePath);
    if (!prototype) return false;
    Node& node = prototype->Instantiate(parent);
    // Assignment rather than insertion: an id whose node has died passes the HasEntity test, and
    // its stale entry is overwritten here.
    m_entities[entityId] = {std::move(groupName), Ref<Node>(node)};
    return true;
}

bool EntityComponent::HasEntity(int entityId) const {
    auto it = m_entities.find(entityId);
    return it != m_entities.end() && it->second.node.IsValid();
}

Node* EntityComponent::GetEntity(int entityId) const {
    auto it = m_entities.find(entityId);
    return it == m_entities.end() ? nullptr : it->second.node.TryGet();
}

// True means an entry was removed, even if its node was already gone.
bool EntityComponent::HideEntity(int entityId) {
    auto it = m_entities.find(entityId);
    if (it == m_entities.end()) return false;
    if (Node* node = it->second.node.TryGet()) node->Destroy();
    m_entities.erase(it);
    return true;
}

void EntityComponent::HideAllLoadedEntities() {
    for (auto& [id, shown] : m_entities)
        if (Node* node = shown.node.TryGet()) node->Destroy();
    m_entities.clear();
}

} // namespace brindle
