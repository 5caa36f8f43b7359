// Returns its object to its pool (or destroys an object that is not pooled) once delayTime
// seconds of scaled time have passed since the last reset.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class PoolPrefabBase;

class AutoDestroy : public Component {
public:
    float delayTime = 1.f;
    float time = 0.f;

    void Reset() { time = 0.f; }
    std::string_view TypeName() const override { return "AutoDestroy"; }

protected:
    void OnStart() override;
    void Update() override;

private:
    Ref<PoolPrefabBase> m_prefabPool;
    bool m_looked = false;
};

} // namespace brindle
