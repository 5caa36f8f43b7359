// Keeps its node on a bone of a rig (a prop in a paw, a badge on a chest): after the rigs have
// moved each frame, the node takes the bone's position and, if asked, its rotation.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class RigRenderer;

class BoneFollower : public Component {
public:
    Ref<RigRenderer> rig;
    std::string bone;
    bool followRotation = false;

    // Moves the node onto the bone now; false when the rig or bone is missing.
    bool Follow();

protected:
    void LateUpdate() override { Follow(); }
};

} // namespace brindle
