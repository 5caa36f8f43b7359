// Entities: pieces of a scene that the framework's entity component shows from a template by id
// and hides again, each with a logic component (Entity) and the data it was shown with
// (EntityData: id, template asset id, placement). EntityExtension holds the helpers the game
// calls over that component.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace brindle {

class EntityComponent;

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

// The logic of one shown entity, with its hooks in the order of their slots.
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

class EntityExtension {
public:
    using LogicMaker = std::function<Entity&(Node& node)>;

    // The logic of the shown entity with that id; none when there is no such entity.
    static Entity* GetGameEntity(EntityComponent& entityComponent, int entityId);
    static void HideEntity(EntityComponent& entityComponent, Entity& entity);
    // Puts the entity under the entity `ownerId`, at the child path below it (itself when empty).
    static void AttachEntity(EntityComponent& entityComponent, Entity& entity, int ownerId, const std::string& parentTransformPath,
                             const std::any& userData);
    // Shows entity data->Id() from the template the asset table gives for data->TypeId(), with the
    // logic `logic` makes, in `entityGroup`; nothing when there is no data or no such asset.
    static Entity* ShowEntity(EntityComponent& entityComponent, LogicMaker logic, const std::string& entityGroup, int priority,
                              const std::shared_ptr<EntityData>& data);
    template <class T>
    static T* ShowEntity(EntityComponent& entityComponent, const std::string& entityGroup, int priority, const std::shared_ptr<EntityData>& data) {
        return static_cast<T*>(ShowEntity(entityComponent, [](Node& node) -> Entity& { return node.AddComponent<T>(); }, entityGroup, priority, data));
    }
    // -1, -2, -3 ... for the whole run.
    static int GenerateSerialId();

private:
    static int s_SerialId;
};

} // namespace brindle
