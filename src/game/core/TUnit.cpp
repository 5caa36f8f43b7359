#include "game/core/TUnit.h"

#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

namespace brindle {

void TUnit::OnSpawn() {
    GetNode().SetActive(true);
    m_recyled = false;
}

void TUnit::Update() { OnUpdate(Clock::Instance().DeltaTime()); }

void TUnit::DoRecycle() {
    if (m_recyled) return;
    // Copied: a listener may add or remove listeners.
    const std::vector<TUnitRecycle> listeners = OnRecycle;
    for (const TUnitRecycle& listener : listeners)
        if (listener) listener(*this);
    m_recyled = true;
}

namespace {
// An instance from the template pool of the asset id; none without pools or a pool of it.
TUnit* SpawnFromPool(int assetId) {
    PoolManager* pools = PoolManager::Instance();
    PoolPrefabBase* spawned = pools ? pools->Spawn(assetId) : nullptr;
    return spawned ? spawned->GetNode().GetComponent<TUnit>() : nullptr;
}
} // namespace

TUnit* UnitCreator::CreateUnit(int assetId, Node* parent, Vec3 position, Vec3 eular, Vec3 scale, bool local, bool anim) {
    TUnit* unit = SpawnFromPool(assetId);
    if (!unit) return nullptr;
    Node& node = unit->GetNode();
    node.SetParent(parent);
    const Quat rotation(glm::radians(eular));
    if (local) node.SetLocalPosition(position);
    else node.SetWorldPosition(position);
    node.SetLocalRotation(rotation);   // world rotation of a child equals local under an unrotated parent
    if (anim) {
        node.SetLocalScale(Vec3(0.f));
        Tween::Scale(Ref<Node>(node), scale, 0.5f).SetEase(Ease::OutBack);
    } else {
        node.SetLocalScale(scale);
    }
    return unit;
}

} // namespace brindle
