// The base of every pooled scene object: the id of the pool it belongs to and the three hooks a
// pool calls when it makes, hands out and takes back a copy. The generation changes on every
// hand-out, so a delayed return or finish action of an earlier use can tell it is stale.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class PoolManager;

class PoolPrefabBase : public Component {
public:
    int AssetId = 0;
    int PoolCount = 1;      // carried on the template; the pools do not read it
    bool Resident = false;  // likewise

    virtual void OnInit(PoolManager& ppm) {}
    virtual void OnSpawn(PoolManager& ppm) {}
    virtual void OnDeSpawn(PoolManager& ppm) {}

    unsigned Generation() const { return m_generation; }
    bool IsSpawned() const { return m_spawned; }

private:
    friend class PrefabPool;
    unsigned m_generation = 0;
    bool m_spawned = false;
};

// A pooled object whose copies are inactive while idle.
class ActivatablePoolPrefabBase : public PoolPrefabBase {
public:
    void OnInit(PoolManager& ppm) override;
    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;
    Node& CachedTransform() const { return GetNode(); }
};

} // namespace brindle
