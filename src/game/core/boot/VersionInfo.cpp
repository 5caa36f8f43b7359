/*
 * Converts the version record from and to JSON and works out which packs a chapter needs. Parse
 * and ParseEnvelope read the text without exceptions and both end in FromJson, which gives either
 * a complete record or none. ToJson writes the same keys that FromJson reads, so a written record
 * can be parsed again.
 */
#include "game/core/boot/VersionInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace brindle {

namespace {

// Reads one optional member. False means a wrong type or an integer outside the int32 range; an
// absent or null member is a success that leaves `out` untouched.
template <class T>
bool Read(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;   // absent members keep their defaults
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else {
        if (!it->is_number_integer()) return false;
        // Unsigned values are capped before the cast, because 18446744073709551615 would otherwise
        // turn into -1 and pass the range test below. Capped to INT64_MAX, it is refused.
        const int64_t v = it->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX)) : it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<T>(v);
        return true;
    }
    out = it->get<T>();
    return true;
}

// Appends as it goes, so after a false return `out` may hold the names before the bad one;
// FromJson then drops the whole record.
bool ReadNames(const nlohmann::json& json, std::vector<std::string>& out) {
    if (!json.is_array()) return false;
    for (const nlohmann::json& name : json) {
        if (!name.is_string()) return false;
        out.push_back(name.get<std::string>());
    }
    return true;
}

std::optional<VersionInfo> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    VersionInfo info;
    if (!Read(json, "ForceUpdateGame", info.ForceUpdateGame) || !Read(json, "LatestGameVersion", info.LatestGameVersion) ||
        !Read(json, "InternalGameVersion", info.InternalGameVersion) ||
        !Read(json, "InternalResourceVersion", info.InternalResourceVersion) ||
        !Read(json, "UpdatePrefixUri", info.UpdatePrefixUri) || !Read(json, "VersionListLength", info.VersionListLength) ||
        !Read(json, "VersionListHashCode", info.VersionListHashCode) ||
        !Read(json, "VersionListCompressedLength", info.VersionListCompressedLength) ||
        !Read(json, "VersionListCompressedHashCode", info.VersionListCompressedHashCode))
        return std::nullopt;
    // An empty array is accepted here, but null is not, because ReadNames insists on an array.
    auto packed = json.find("PackedResources");
    if (packed == json.end() || !ReadNames(*packed, info.PackedResources)) return std::nullopt;
    if (auto chapters = json.find("ChapterResources"); chapters != json.end() && !chapters->is_null()) {
        if (!chapters->is_object()) return std::nullopt;
        // Indexing the map creates the chapter's entry first, so a chapter with an empty list
        // still keeps its key. A null list refuses the record.
        for (const auto& [key, names] : chapters->items())
            if (!ReadNames(names, info.ChapterResources[key])) return std::nullopt;
    }
    return info;
}

} // namespace

// With packed {a, b}, chapter 1 {b, c}, chapter 3 {d} and target 3, the result is a, b, c, d: the
// second b is dropped and the absent chapter 2 is skipped. A target of 0 or less gives the packed
// names alone.
std::vector<std::string> VersionInfo::GetTargetResources(int32_t targetChapter) const {
    std::vector<std::string> out;
    auto add = [&](const std::string& name) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    for (const std::string& name : PackedResources) add(name);
    for (int32_t chapter = 1; chapter <= targetChapter; ++chapter) {
        // Keys are matched as plain decimal text, so a key such as "01" is not found for chapter
        // 1.
        auto it = ChapterResources.find(std::to_string(chapter));
        if (it == ChapterResources.end()) continue;
        for (const std::string& name : it->second) add(name);
    }
    return out;
}

std::optional<VersionInfo> VersionInfo::Parse(std::string_view json) {
    // With exceptions off, bad text yields a discarded value, which is not an object, so FromJson
    // answers with no record.
    return FromJson(nlohmann::json::parse(json, nullptr, false));
}

std::optional<VersionInfo> VersionInfo::ParseEnvelope(std::string_view json) {
    const nlohmann::json envelope = nlohmann::json::parse(json, nullptr, false);
    if (!envelope.is_object()) return std::nullopt;
    auto code = envelope.find("code");
    auto data = envelope.find("data");
    // The code must be an integer: 0.0 or "0" is refused just like a non-zero code.
    if (code == envelope.end() || !code->is_number_integer() || code->get<int64_t>() != 0) return std::nullopt;
    if (data == envelope.end() || data->is_null()) return std::nullopt;
    return FromJson(*data);
}

std::string VersionInfo::ToJson() const {
    // The ordered type keeps insertion order, where plain json would sort the keys. The chapters
    // come in the map's text order, so "10" stands before "2".
    nlohmann::ordered_json chapters = nlohmann::ordered_json::object();
    for (const auto& [key, names] : ChapterResources) chapters[key] = names;
    return nlohmann::ordered_json{{"ForceUpdateGame", ForceUpdateGame},
                                  {"LatestGameVersion", LatestGameVersion},
                                  {"InternalGameVersion", InternalGameVersion},
                                  {"InternalResourceVersion", InternalResourceVersion},
                                  {"UpdatePrefixUri", UpdatePrefixUri},
                                  {"VersionListLength", VersionListLength},
                                  {"VersionListHashCode", VersionListHashCode},
                                  {"VersionListCompressedLength", VersionListCompressedLength},
                                  {"VersionListCompressedHashCode", VersionListCompressedHashCode},
                                  {"PackedResources", PackedResources},
                                  {"ChapterResources", chapters}}
        .dump();
}

} // namespace brindle
