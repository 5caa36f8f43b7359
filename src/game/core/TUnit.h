// A pooled unit that its owner hands back once (DoRecycle raises OnRecycle a single time per
// spawn), and the creator that spawns units from the template pools with an optional pop-in.
#pragma once

#include "game/core/Singleton.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace brindle {

class Node;
class GameManager;

class TUnit : public Component {
public:
    using TUnitRecycle = std::function<void(TUnit&)>;

    virtual void OnSpawn();
    virtual void OnUpdate(float delta) {}
    virtual void TriggerEnter(Component& collision) {}
    virtual void TriggerExit(Component& collision) {}
    virtual void TriggerStay(Component& collision) {}
    virtual void OnChildTriggerEnter(Component& collision) {}
    // Nothing when already handed back.
    virtual void DoRecycle();

    bool Recycled() const { return m_recyled; }
    int Index = 0;
    std::vector<TUnitRecycle> OnRecycle;

protected:
    void Update() override;

private:
    bool m_recyled = false;
};

class UnitCreator : public Singleton<UnitCreator> {
public:
    // A unit from the pool of `assetId` under `parent`; none when the pool has none.
    TUnit* CreateUnit(int assetId, Node* parent, Vec3 position, Vec3 eular, Vec3 scale, bool local, bool anim);

    GameManager* Manager = nullptr;
    bool HasEffect = true;
};

} // namespace brindle
