/*
 * Adds up frame time in Update and, at the limit, despawns or destroys the node depending on
 * whether OnStart found a PoolPrefabBase on it.
 */
#include "game/ui/pool/AutoDestroy.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/PoolPrefabBase.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(AutoDestroy, "AutoDestroy", [](FieldList<AutoDestroy>& f) { f.Add("delayTime", &AutoDestroy::delayTime); });

void AutoDestroy::OnStart() {
    m_prefabPool = GetNode().GetComponent<PoolPrefabBase>();
    m_looked = true;
}

void AutoDestroy::Update() {
    // Makes sure the pool lookup has happened before the choice below.
    if (!m_looked) OnStart();
    time += Clock::Instance().DeltaTime();
    if (time < delayTime) return;
    if (PoolPrefabBase* pooled = m_prefabPool.TryGet()) {
        // The component may stay on the pooled object, so the next use must count from zero.
        time = 0.f;
        if (PoolManager* ppm = PoolManager::Instance()) ppm->Despawn(pooled);
    } else {
        GetNode().Destroy();
    }
}

} // namespace brindle
