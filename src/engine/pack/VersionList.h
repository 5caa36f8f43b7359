// The lists that say which packs exist: the remote list (what the content server offers, with
// the compressed figures of every pack), the read-only list (the packs shipped with the game)
// and the read-write list (the packs downloaded into the data folder). All three share one JSON
// form, written with a fixed key order so that the same list always gives the same bytes:
//
//   {"InternalResourceVersion":2,"Packs":[{"Name":"art","Extension":"dat","LoadType":0,
//     "Length":..,"HashCode":..,"CompressedLength":..,"CompressedHashCode":..,"Assets":[..]}]}
//
// A reader refuses a list whose pack or asset names are not safe relative paths, whose
// extension is not a plain word, or that names a pack twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::packs {

enum class LoadType : int32_t {
    Plain = 0,    // read as it is stored
    Binary = 1,   // stored combined with its hash code as key; read whole by the binary loads
};

struct PackRecord {
    std::string name;        // without extension
    std::string extension = "dat";
    LoadType loadType = LoadType::Plain;
    int64_t length = 0;      // of the plain content
    uint32_t hashCode = 0;   // of the plain content; the key of a binary pack
    int64_t compressedLength = 0;
    uint32_t compressedHashCode = 0;
    std::vector<std::string> assets;   // the asset paths it holds, sorted

    std::string FileName() const { return name + "." + extension; }
    bool SameContent(const PackRecord& other) const {
        return loadType == other.loadType && length == other.length && hashCode == other.hashCode;
    }
};

struct VersionList {
    int32_t internalResourceVersion = 0;
    std::vector<PackRecord> packs;

    const PackRecord* Find(std::string_view name) const;
    PackRecord* Find(std::string_view name);
    // Replaces the record of that name or adds it, keeping the packs sorted by name.
    void Put(PackRecord record);
    void Remove(std::string_view name);
};

std::optional<VersionList> ReadVersionList(std::string_view text, std::string* error = nullptr);
std::string WriteVersionList(const VersionList& list);

// The file names the stores use.
inline constexpr std::string_view kRemoteListName = "GameFrameworkVersion.dat";
inline constexpr std::string_view kReadOnlyListName = "GameFrameworkReadOnly.dat";
inline constexpr std::string_view kReadWriteListName = "GameFrameworkList.dat";

} // namespace brindle::packs
