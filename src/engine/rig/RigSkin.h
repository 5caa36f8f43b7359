// A skin: a named set of (slot, attachment) entries. A live rig shows one root skin, which is
// often built at run time by merging several (body, outfit, hair) and then adding or removing
// single entries. A skin of another rig is merged by name: each entry lands on the slot whose
// name equals the attachment's name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct RigAttachment;
class RigData;

class RigSkin {
public:
    struct Entry {
        int slot = 0;
        std::string name;
        std::shared_ptr<const RigAttachment> attachment;
    };

    explicit RigSkin(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

    // Adds or replaces the entry of that slot and name; entries keep the order first added.
    void Set(int slot, std::string name, std::shared_ptr<const RigAttachment> attachment);
    // Removes the entry; false when there was none.
    bool Remove(int slot, std::string_view name);
    void Clear() { m_entries.clear(); }
    const RigAttachment* Find(int slot, std::string_view name) const;

    // Every entry of a skin of the same rig.
    void AddSkin(const RigSkin& other);
    // Every entry of a skin of another rig, each placed on this rig's slot named like the
    // attachment; entries with no such slot are skipped and counted in the answer.
    int AddSkinByName(const RigSkin& other, const RigData& target);
    // Every entry of that skin removed from this one.
    void RemoveSkin(const RigSkin& other);

private:
    std::string m_name;
    std::vector<Entry> m_entries;
};

} // namespace brindle
