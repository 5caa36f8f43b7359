/*
 * Places its node on a rig's bone each time Follow is called, optionally turning it as well.
 */
#include "engine/rig/BoneFollower.h"

#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

namespace brindle {

// False leaves the node untouched: the rig is gone or not loaded, or has no such bone.
bool BoneFollower::Follow() {
    RigRenderer* renderer = rig.TryGet();
    if (!renderer || !renderer->GetRig()) return false;
    const Rig& r = *renderer->GetRig();
    const int index = r.FindBone(bone);
    if (index < 0) return false;
    const Vec2 local = r.BoneWorldPosition(index) * renderer->scale;
    GetNode().SetWorldPosition(renderer->GetNode().TransformPoint(Vec3(local, 0.f)));
    if (followRotation) {
        Vec3 euler = GetNode().LocalEuler();
        // Adds the renderer node's own z angle, so 30 plus a bone at 15 gives 45; x and y are
        // kept.
        euler.z = renderer->GetNode().LocalEuler().z + r.BoneWorldRotation(index);
        GetNode().SetLocalEuler(euler);
    }
    return true;
}

BRINDLE_REGISTER_COMPONENT(BoneFollower, "BoneFollower", [](FieldList<BoneFollower>& f) {
    f.Add("rig", &BoneFollower::rig).Add("bone", &BoneFollower::bone).Add("followRotation", &BoneFollower::followRotation);
});

} // namespace brindle
