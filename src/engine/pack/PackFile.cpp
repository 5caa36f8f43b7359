/*
 * Reads and writes the pack container. PackIndex::Read walks the header with a bounds-checked
 * cursor, gathers names and sizes, and only then turns the sizes into offsets, since the data
 * starts where the header ends. The index holds offsets and not bytes, so a caller needs the same
 * pack bytes to slice an entry out. WritePack lays out the same form, and both sides apply the
 * same name rule.
 */
#include "engine/pack/PackFile.h"

#include "engine/pack/PackNames.h"

#include <stdexcept>
#include <vector>

namespace brindle::packs {

namespace {

constexpr std::string_view kMagic = "BRPK";
constexpr uint8_t kFormat = 1;

void PutU16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Shifting writes the low byte first whatever the machine's byte order: 0x0A0B0C0D becomes 0D 0C
// 0B 0A.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Cursor {
    std::string_view bytes;
    size_t at = 0;
    bool Take(size_t n, std::string_view& out) {
        // The position never passes the end, so the subtraction cannot wrap, whereas adding n to
        // the position could. A refused read leaves the position unchanged.
        if (n > bytes.size() - at) return false;
        out = bytes.substr(at, n);
        at += n;
        return true;
    }
    bool U16(uint16_t& v) {
        std::string_view b;
        if (!Take(2, b)) return false;
        // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into
        // the high bits.
        v = static_cast<uint16_t>(static_cast<unsigned char>(b[0]) | static_cast<unsigned char>(b[1]) << 8);
        return true;
    }
    bool U32(uint32_t& v) {
        std::string_view b;
        if (!Take(4, b)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(b[i])) << (8 * i);
        return true;
    }
};

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::optional<PackIndex> PackIndex::Read(std::string_view bytes, std::string* error) {
    Cursor in{bytes};
    std::string_view magic, format;
    uint32_t count = 0;
    if (!in.Take(4, magic) || magic != kMagic) return Fail(error, "not a pack"), std::nullopt;
    if (!in.Take(1, format) || static_cast<uint8_t>(format[0]) != kFormat) return Fail(error, "unknown pack format"), std::nullopt;
    if (!in.U32(count)) return Fail(error, "header cut short"), std::nullopt;
    // Each entry takes at least 6 header bytes: a count beyond that is a lie.
    if (count > (bytes.size() - in.at) / 6) return Fail(error, "entry count runs past the pack"), std::nullopt;

    struct Pending {
        std::string name;
        uint32_t size;
    };
    std::vector<Pending> pending;
    pending.reserve(count);
    // Summed in 64 bits, because 32-bit entry sizes can add up to more than 32 bits hold.
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t length = 0;
        std::string_view name;
        uint32_t size = 0;
        if (!in.U16(length) || !in.Take(length, name) || !in.U32(size)) return Fail(error, "header runs past the pack"), std::nullopt;
        if (!IsSafeRelativePath(name)) return Fail(error, "entry name is not a safe relative path"), std::nullopt;
        pending.push_back({std::string(name), size});
        total += size;
    }
    if (total != bytes.size() - in.at) return Fail(error, "entry sizes do not match the pack's length"), std::nullopt;

    PackIndex index;
    // The cursor now stands on the first data byte. A pack holding only "a" with 3 bytes has a
    // 9-byte fixed header and a 7-byte entry, so "a" gets offset 16 and the pack is 19 bytes long.
    size_t offset = in.at;
    for (Pending& entry : pending) {
        if (!index.m_entries.emplace(std::move(entry.name), PackEntryView{offset, entry.size}).second)
            return Fail(error, "entry named twice"), std::nullopt;
        offset += entry.size;
    }
    return index;
}

const PackEntryView* PackIndex::Find(std::string_view name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

// Throws std::invalid_argument for a name or size the format cannot carry.
std::string WritePack(const std::map<std::string, std::string, std::less<>>& files) {
    std::string out(kMagic);
    out += static_cast<char>(kFormat);
    PutU32(out, static_cast<uint32_t>(files.size()));
    for (const auto& [name, bytes] : files) {
        if (!IsSafeRelativePath(name) || name.size() > 0xFFFF) throw std::invalid_argument("unsafe pack entry name '" + name + "'");
        if (bytes.size() > 0xFFFFFFFFu) throw std::invalid_argument("pack entry '" + name + "' is too large");
        PutU16(out, static_cast<uint16_t>(name.size()));
        out += name;
        PutU32(out, static_cast<uint32_t>(bytes.size()));
    }
    // The data must follow in the same order as the header entries, because a reader derives
    // offsets from that order alone; both loops walk the same sorted map.
    for (const auto& [name, bytes] : files) out += bytes;
    return out;
}

} // namespace brindle::packs
