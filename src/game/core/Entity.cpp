/*
 * Shows, attaches and looks up entities through the framework's component. ShowEntity takes the
 * template path from the asset table, has the component build the node, lets the caller's maker
 * put the logic on it, then runs OnInit and OnShow, which names and places the node. Lookup and
 * attaching find nodes again by id and read the logic off them as a component.
 */
#include "game/core/Entity.h"

#include "game/core/AssetTable.h"

#include "framework/EntityComponent.h"

#include "engine/core/Format.h"

namespace brindle {

int EntityExtension::s_SerialId = 0;

void Entity::OnShow(const std::any& userData) {
    // The cast matches exactly std::shared_ptr<EntityData>. Anything else, even a shared_ptr to a
    // derived class, leaves the data null and the node unnamed and unplaced.
    const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData);
    m_EntityData = data ? *data : nullptr;
    if (!m_EntityData) return;
    Node& node = GetNode();
    node.SetName(Format("[Entity {0}]", m_id));
    node.SetLocalPosition(m_EntityData->Position);
    node.SetLocalRotation(m_EntityData->Rotation);
    node.SetLocalScale(m_EntityData->Size);
}

Entity* EntityExtension::GetGameEntity(EntityComponent& entityComponent, int entityId) {
    Node* node = entityComponent.GetEntity(entityId);
    return node ? node->GetComponent<Entity>() : nullptr;
}

void EntityExtension::HideEntity(EntityComponent& entityComponent, Entity& entity) {
    entity.OnHide();
    entityComponent.HideEntity(entity.Id());
}

void EntityExtension::AttachEntity(EntityComponent& entityComponent, Entity& entity, int ownerId, const std::string& parentTransformPath,
                                   const std::any& userData) {
    Node* owner = entityComponent.GetEntity(ownerId);
    if (!owner) return;
    Node* parent = parentTransformPath.empty() ? owner : owner->Find(parentTransformPath);
    if (!parent) return;
    entity.GetNode().SetParent(parent, false);
    if (Entity* ownerLogic = owner->GetComponent<Entity>()) {
        // The child's hook runs before the owner's. An owner node without Entity logic still
        // becomes the parent, but neither hook runs.
        entity.OnAttachTo(*ownerLogic, userData);
        ownerLogic->OnAttached(entity, userData);
    }
}

Entity* EntityExtension::ShowEntity(EntityComponent& entityComponent, LogicMaker logic, const std::string& entityGroup, int,
                                    const std::shared_ptr<EntityData>& data) {
    if (!data || !logic) return nullptr;
    const auto info = AssetTable::AssetInfoByAssetID(data->TypeId());
    if (!info) return nullptr;
    // The framework builds entities at once, so there is no load order to rank by priority.
    if (!entityComponent.ShowEntity(data->Id(), info->ProjectPath(), entityGroup)) return nullptr;
    Node* node = entityComponent.GetEntity(data->Id());
    if (!node) return nullptr;
    Entity& entity = logic(*node);
    const std::any userData = data;
    // Must come before OnShow, which writes the stored id into the node's name: id 7 gives
    // "[Entity 7]".
    entity.OnInit(data->Id(), userData);
    entity.OnShow(userData);
    return &entity;
}

int EntityExtension::GenerateSerialId() { return --s_SerialId; }

} // namespace brindle
