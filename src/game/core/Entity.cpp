#include "game/core/Entity.h"

#include "game/core/AssetTable.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"

namespace brindle {

int EntityExtension::s_SerialId = 0;

void Entity::OnShow(const std::any& userData) {
    const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData);
    m_EntityData = data ? *data : nullptr;
    if (!m_EntityData) return;
    Node& node = GetNode();
    node.SetName(Format("[Entity {0}]", m_id));
    node.SetLocalPosition(m_EntityData->Position);
    node.SetLocalRotation(m_EntityData->Rotation);
    node.SetLocalScale(m_EntityData->Size);
}

void EntityExtension::ShowEntity(EntityComponent& entityComponent, EntityComponent::LogicMaker logic, const std::string& entityGroup,
                                 int priority, const std::shared_ptr<EntityData>& data) {
    if (!data) return;
    const auto info = AssetTable::AssetInfoByAssetID(data->TypeId());
    if (!info) return;
    entityComponent.ShowEntity(data->Id(), std::move(logic), info->ProjectPath(), entityGroup, priority, data);
}

int EntityExtension::GenerateSerialId() { return --s_SerialId; }

} // namespace brindle
