// The container format of one content pack: a header naming each entry and its size, then the
// entries' bytes back to back.
//
//   "BRPK" | u8 format 1 | u32 entry count | per entry: u16 name length, name, u32 size | bytes
//
// All integers little-endian. Entries are written sorted by name, so the same files always give
// the same bytes. A reader refuses a pack whose header runs past its end, whose sizes do not add
// up to exactly the rest of the file, or that names an entry absolute, with "..", or twice.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brindle::packs {

struct PackEntryView {
    size_t offset = 0;
    size_t size = 0;
};

class PackIndex {
public:
    // Null, with the reason in `error`, for a malformed pack.
    static std::optional<PackIndex> Read(std::string_view bytes, std::string* error = nullptr);

    const std::map<std::string, PackEntryView, std::less<>>& Entries() const { return m_entries; }
    const PackEntryView* Find(std::string_view name) const;

private:
    std::map<std::string, PackEntryView, std::less<>> m_entries;
};

// Builds a pack from name -> bytes; names must be safe relative paths of at most 65535 bytes.
std::string WritePack(const std::map<std::string, std::string, std::less<>>& files);

} // namespace brindle::packs
