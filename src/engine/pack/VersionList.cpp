/*
 * Turns the JSON version list into records and back, and keeps the records findable by name.
 * Reading is all or nothing: the first bad field stops it with a reason, and no partial list is
 * returned. Each accepted record goes in through Put, which keeps the list sorted by name. Writing
 * follows that order and sorts each pack's assets, so the text does not depend on the order in
 * which packs were put.
 */
#include "engine/pack/VersionList.h"

#include "engine/pack/PackNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace brindle::packs {

namespace {

// Accepts 1 to 16 lowercase ASCII letters or digits, so an extension can bring no dot, slash or
// space into a file name.
bool PlainWord(std::string_view word) {
    return !word.empty() && word.size() <= 16 &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Reads a whole number within low and high, and leaves `out` untouched on failure. A value written
// as 3.0 is a float to the parser and is refused.
template <class T>
bool Number(const nlohmann::json& object, const char* key, T low, T high, T& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so values above INT64_MAX are compared
    // here without turning negative. Only the upper bound is tested, which suffices because no
    // caller passes a low above 0. For a uint32_t field, 4294967296 is refused and 4294967295
    // passes.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(high)) return false;
        out = static_cast<T>(v);
        return true;
    }
    const int64_t v = it->get<int64_t>();
    if (v < static_cast<int64_t>(low) || v > static_cast<int64_t>(high)) return false;
    out = static_cast<T>(v);
    return true;
}

bool Text(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

} // namespace

const PackRecord* VersionList::Find(std::string_view name) const {
    auto it = std::find_if(packs.begin(), packs.end(), [&](const PackRecord& p) { return p.name == name; });
    return it == packs.end() ? nullptr : &*it;
}

PackRecord* VersionList::Find(std::string_view name) {
    // Dropping const is allowed because this overload runs on a non-const list, whose records are
    // not const either.
    return const_cast<PackRecord*>(static_cast<const VersionList*>(this)->Find(name));
}

// Replaces the record of the same name in place, which keeps the order since the name is
// unchanged; otherwise inserts a new one.
void VersionList::Put(PackRecord record) {
    if (PackRecord* existing = Find(record.name)) {
        *existing = std::move(record);
        return;
    }
    // The binary search relies on the packs already being sorted by name. With "a" and "c"
    // present, "b" lands before "c".
    auto at = std::lower_bound(packs.begin(), packs.end(), record.name, [](const PackRecord& p, const std::string& n) { return p.name < n; });
    packs.insert(at, std::move(record));
}

void VersionList::Remove(std::string_view name) {
    std::erase_if(packs, [&](const PackRecord& p) { return p.name == name; });
}

std::optional<VersionList> ReadVersionList(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<VersionList> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next test.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return fail("not a JSON object");
    VersionList list;
    if (!Number<int32_t>(json, "InternalResourceVersion", INT32_MIN, INT32_MAX, list.internalResourceVersion))
        return fail("no InternalResourceVersion");
    auto packs = json.find("Packs");
    if (packs == json.end() || !packs->is_array()) return fail("no Packs");
    std::set<std::string> seen;
    for (const nlohmann::json& item : *packs) {
        if (!item.is_object()) return fail("a pack is not an object");
        PackRecord record;
        int32_t loadType = 0;
        if (!Text(item, "Name", record.name) || !IsSafeRelativePath(record.name))
            return fail("pack name '" + record.name + "' is not a safe relative path");
        if (!Text(item, "Extension", record.extension) || !PlainWord(record.extension))
            return fail("pack '" + record.name + "' has no plain extension");
        // The range 0 to 1 on the load type is what makes the later cast to the enum acceptable;
        // the lengths are signed 64-bit but may not be negative.
        if (!Number<int32_t>(item, "LoadType", 0, 1, loadType) || !Number<int64_t>(item, "Length", 0, INT64_MAX, record.length) ||
            !Number<uint32_t>(item, "HashCode", 0, UINT32_MAX, record.hashCode) ||
            !Number<int64_t>(item, "CompressedLength", 0, INT64_MAX, record.compressedLength) ||
            !Number<uint32_t>(item, "CompressedHashCode", 0, UINT32_MAX, record.compressedHashCode))
            return fail("pack '" + record.name + "' has a missing or malformed figure");
        record.loadType = static_cast<LoadType>(loadType);
        // Assets may be left out, which gives an empty list, but when present they must be an
        // array of safe relative paths.
        if (auto assets = item.find("Assets"); assets != item.end()) {
            if (!assets->is_array()) return fail("pack '" + record.name + "' has malformed assets");
            for (const nlohmann::json& asset : *assets) {
                if (!asset.is_string() || !IsSafeRelativePath(asset.get<std::string>()))
                    return fail("pack '" + record.name + "' names an unsafe asset");
                record.assets.push_back(asset.get<std::string>());
            }
        }
        // This must come before the move into the list, which empties the record. Put alone would
        // silently replace an earlier record instead of reporting the repeat.
        if (!seen.insert(record.FileName()).second) return fail("pack '" + record.name + "' is listed twice");
        list.Put(std::move(record));
    }
    return list;
}

std::string WriteVersionList(const VersionList& list) {
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    for (const PackRecord& p : list.packs) {
        // Sorts a copy, because the list is const and its own asset order must stay as it is.
        std::vector<std::string> assets = p.assets;
        std::sort(assets.begin(), assets.end());
        packs.push_back({{"Name", p.name},
                         {"Extension", p.extension},
                         {"LoadType", static_cast<int32_t>(p.loadType)},
                         {"Length", p.length},
                         {"HashCode", p.hashCode},
                         {"CompressedLength", p.compressedLength},
                         {"CompressedHashCode", p.compressedHashCode},
                         {"Assets", assets}});
    }
    // The ordered JSON type keeps keys in the order given here, where the plain one would sort
    // them.
    nlohmann::ordered_json json{{"InternalResourceVersion", list.internalResourceVersion}, {"Packs", std::move(packs)}};
    return json.dump();
}

} // namespace brindle::packs
