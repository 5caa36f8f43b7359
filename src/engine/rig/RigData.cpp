/*
 * Looks up parts of a rig by exact name, scanning in stored order so that the first of two equal
 * names wins. Index lookups answer -1 and pointer lookups null when nothing matches.
 */
#include "engine/rig/RigData.h"

namespace brindle {

int RigData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int RigData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

// The skin stays owned by this data, so the pointer must not outlive it.
const RigSkin* RigData::FindSkin(std::string_view skinName) const {
    for (const auto& s : skins)
        if (s->Name() == skinName) return s.get();
    return nullptr;
}

const RigAnimation* RigData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations)
        if (a->name == animationName) return a.get();
    return nullptr;
}

bool RigData::HasEvent(std::string_view eventName) const {
    for (const auto& e : events)
        if (e == eventName) return true;
    return false;
}

} // namespace brindle

namespace brindle {

// Regions exist once RigAtlas::Load has run; before that, names give -1.
int RigData::FindRegion(std::string_view picture) const {
    for (size_t i = 0; i < regions.size(); ++i)
        if (regions[i].name == picture) return static_cast<int>(i);
    return -1;
}

} // namespace brindle
