// The world system that advances every enabled rig once a frame, at the animation step after
// component updates, on the injected clock; it runs with drawing off as with drawing on.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/World.h"

#include <vector>

namespace brindle {

class RigRenderer;

class RigSystem : public System {
public:
    static RigSystem& Instance();

    void Add(RigRenderer& rig);
    void Remove(RigRenderer& rig);
    size_t Count() const;

    void Update() override;

private:
    std::vector<Ref<RigRenderer>> m_rigs;
    bool m_installed = false;
};

} // namespace brindle
