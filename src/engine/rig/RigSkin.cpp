/*
 * Keeps a skin as a flat list searched from the front, with one entry for each pair of slot and
 * name. Merges go through Set, so where two skins share a pair the last one added wins.
 */
#include "engine/rig/RigSkin.h"

#include "engine/rig/RigData.h"

namespace brindle {

void RigSkin::Set(int slot, std::string name, std::shared_ptr<const RigAttachment> attachment) {
    for (auto& e : m_entries)
        if (e.slot == slot && e.name == name) {
            e.attachment = std::move(attachment);
            return;
        }
    m_entries.push_back({slot, std::move(name), std::move(attachment)});
}

bool RigSkin::Remove(int slot, std::string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->slot == slot && it->name == name) {
            m_entries.erase(it);
            return true;
        }
    return false;
}

const RigAttachment* RigSkin::Find(int slot, std::string_view name) const {
    for (const auto& e : m_entries)
        if (e.slot == slot && e.name == name) return e.attachment.get();
    return nullptr;
}

void RigSkin::AddSkin(const RigSkin& other) {
    if (&other == this) return;
    for (const auto& e : other.m_entries) Set(e.slot, e.name, e.attachment);
}

int RigSkin::AddSkinByName(const RigSkin& other, const RigData& target) {
    int skipped = 0;
    for (const auto& e : other.m_entries) {
        // The other rig's slot number has no meaning here, so only the name counts; two entries of
        // the same name land on one slot and the later replaces the earlier.
        const int slot = target.FindSlot(e.name);
        if (slot < 0) {
            ++skipped;
            continue;
        }
        Set(slot, e.name, e.attachment);
    }
    return skipped;
}

void RigSkin::RemoveSkin(const RigSkin& other) {
    // Remove would erase from the very list the loop below walks, so this case clears instead.
    if (&other == this) {
        m_entries.clear();
        return;
    }
    for (const auto& e : other.m_entries) Remove(e.slot, e.name);
}

} // namespace brindle
