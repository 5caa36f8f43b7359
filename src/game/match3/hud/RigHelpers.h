// Skin composers for rigs: a look is built as ResetSkin, any number of AddSkin, then RefreshSkin,
// which wears the combined skin in the setup pose. `TileRigHelper` serves rigs on the board,
// `UIRigHelper` rigs drawn in screens; the board's helper can also put its rig back to rest.
#pragma once

#include "engine/object/Ref.h"
#include "engine/rig/RigSkin.h"

#include <string_view>

namespace brindle {

class RigData;
class RigRenderer;

class UIRigHelper {
public:
    explicit UIRigHelper(RigRenderer* skel);

    // The rig's data, or null before it has any.
    const RigData* skeletonData() const;
    // A new empty combined skin.
    void ResetSkin();
    // The rig's skin of that name, or null.
    const RigSkin* FindSkin(std::string_view skinName) const;
    // Adds a skin of the rig to the combined one; a missing skin is skipped.
    void AddSkin(std::string_view skinName);
    // Wears the combined skin, slots in their setup pose.
    void RefreshSkin();
    const RigSkin& RootSkin() const { return rootSkin; }

protected:
    Ref<RigRenderer> skel;
    RigSkin rootSkin{"change-base"};
};

class TileRigHelper final : public UIRigHelper {
public:
    using UIRigHelper::UIRigHelper;
    // Bones and slots to the setup pose, every track cleared, slots to the setup pose again.
    void ResetSkeleton();
};

} // namespace brindle
