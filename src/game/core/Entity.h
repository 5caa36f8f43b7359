// Entities: pieces of a scene the framework's entity manager shows, hides and attaches by id,
// each with a logic component (Entity) and the data it was shown with (EntityData: id, template
// asset id, placement). EntityExtension holds the helpers the game calls over the manager, which
// it reaches through the small interface EntityComponent.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace brindle {

class EntityData {
public:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    virtual ~EntityData() = default;

    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }   // asset id of the entity's template
    Vec3 Position{0.f};
    Quat Rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 Size{1.f};

private:
    int m_Id;
    int m_TypeId;
};

// The logic of one shown entity. The manager calls the hooks in this order of slots.
class Entity : public Component {
public:
    int Id() const { return m_id; }
    const std::shared_ptr<EntityData>& Data() const { return m_EntityData; }

    virtual void OnInit(int entityId, const std::any& userData) { m_id = entityId; }
    virtual void OnRecycle() {}
    // Keeps the data when it is EntityData, names the node "[Entity id]" and places it.
    virtual void OnShow(const std::any& userData);
    virtual void OnHide() {}
    virtual void OnAttached(Entity& child, const std::any& userData) {}
    virtual void OnDetached(Entity& child, const std::any& userData) {}
    virtual void OnAttachTo(Entity& parent, const std::any& userData) {}
    virtual void OnDetachFrom(Entity& parent, const std::any& userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}

private:
    int m_id = 0;
    std::shared_ptr<EntityData> m_EntityData;
};

// What the game needs of the framework's entity manager.
class EntityComponent {
public:
    using LogicMaker = std::function<Entity&(Node& node)>;
    virtual ~EntityComponent() = default;
    virtual Entity* GetEntity(int entityId) = 0;
    virtual void ShowEntity(int entityId, LogicMaker logic, const std::string& assetPath, const std::string& entityGroup,
                            int priority, std::any userData) = 0;
    virtual void HideEntity(Entity& entity) = 0;
    virtual void AttachEntity(Entity& entity, int ownerId, const std::string& parentTransformPath, std::any userData) = 0;
};

class EntityExtension {
public:
    static Entity* GetGameEntity(EntityComponent& entityComponent, int entityId) { return entityComponent.GetEntity(entityId); }
    static void HideEntity(EntityComponent& entityComponent, Entity& entity) { entityComponent.HideEntity(entity); }
    static void AttachEntity(EntityComponent& entityComponent, Entity& entity, int ownerId, const std::string& parentTransformPath,
                             std::any userData) {
        entityComponent.AttachEntity(entity, ownerId, parentTransformPath, std::move(userData));
    }
    // Shows entity data->Id() with the template the asset table gives for data->TypeId(); nothing
    // when there is no data or the table has no such asset.
    static void ShowEntity(EntityComponent& entityComponent, EntityComponent::LogicMaker logic, const std::string& entityGroup,
                           int priority, const std::shared_ptr<EntityData>& data);
    template <class T>
    static void ShowEntity(EntityComponent& entityComponent, const std::string& entityGroup, int priority,
                           const std::shared_ptr<EntityData>& data) {
        ShowEntity(entityComponent, [](Node& node) -> Entity& { return node.AddComponent<T>(); }, entityGroup, priority, data);
    }
    // -1, -2, -3 ... for the whole run.
    static int GenerateSerialId();

private:
    static int s_SerialId;
};

} // namespace brindle
