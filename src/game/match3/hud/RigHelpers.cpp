/*
 * Combines named skins of a rig into one look and puts rigs back to rest; the renderer is looked
 * up through its Ref on each use, so steps that need it do nothing once it is gone.
 */
#include "game/match3/hud/RigHelpers.h"

#include "engine/rig/RigData.h"
#include "engine/rig/RigRenderer.h"

namespace brindle {

UIRigHelper::UIRigHelper(RigRenderer* renderer) : skel(renderer) {}

const RigData* UIRigHelper::skeletonData() const {
    RigRenderer* renderer = skel.TryGet();
    return renderer && renderer->Data() ? renderer->Data().get() : nullptr;
}

void UIRigHelper::ResetSkin() { rootSkin = RigSkin("change-base"); }

const RigSkin* UIRigHelper::FindSkin(std::string_view skinName) const {
    const RigData* data = skeletonData();
    return data ? data->FindSkin(skinName) : nullptr;
}

void UIRigHelper::AddSkin(std::string_view skinName) {
    if (const RigSkin* skin = FindSkin(skinName)) rootSkin.AddSkin(*skin);
}

void UIRigHelper::RefreshSkin() {
    RigRenderer* renderer = skel.TryGet();
    Rig* rig = renderer ? renderer->GetRig() : nullptr;
    if (!rig) return;
    // The skin goes on first, so that the slot reset picks its pictures from the new skin.
    rig->SetSkin(rootSkin);
    rig->SetSlotsToSetupPose();
}

void TileRigHelper::ResetSkeleton() {
    RigRenderer* renderer = skel.TryGet();
    Rig* rig = renderer ? renderer->GetRig() : nullptr;
    if (!rig) return;
    rig->SetToSetupPose();
    // Cleared so that no running animation moves the rig out of the pose again.
    if (RigState* state = renderer->State()) state->ClearTracks();
    rig->SetSlotsToSetupPose();
}

} // namespace brindle
