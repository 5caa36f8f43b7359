/*
 * Converts debug archives, each a file name with parallel lists of keys and text values, to and
 * from JSON. Reading parses the text without exceptions, then checks every archive's shape, and
 * the first problem found leaves its reason in `why`. The stored model is read from the key-value
 * store and goes through the same per-archive conversion as the text entry points. A separate
 * classifier tells whether a value's text is a whole number, a decimal or neither.
 */
#include "game/debug/ArchiveAsset.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brindle {

namespace {

using Json = nlohmann::json;

// A missing key counts as an empty list. On failure `out` may already hold the entries before the
// bad one, so the caller must discard it.
bool ReadTexts(const Json& object, const char* key, std::vector<std::string>& out, std::string& why) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_array()) {
        why = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const Json& entry : *it) {
        if (!entry.is_string()) {
            why = std::string("\"") + key + "\" holds something that is not text";
            return false;
        }
        out.push_back(entry.get<std::string>());
    }
    return true;
}

std::optional<ArchiveAsset> FromJson(const Json& object, std::string& why) {
    if (!object.is_object()) {
        why = "an archive is not an object";
        return std::nullopt;
    }
    ArchiveAsset archive;
    if (const auto name = object.find("fileName"); name != object.end()) {
        if (!name->is_string()) {
            why = "\"fileName\" is not text";
            return std::nullopt;
        }
        archive.fileName = name->get<std::string>();
    }
    if (!ReadTexts(object, "dataName", archive.dataName, why) || !ReadTexts(object, "data", archive.data, why)) return std::nullopt;
    // Values pair with keys by position, so three values for two keys fail, while two values for
    // three keys pass and leave the last key without one.
    if (archive.data.size() > archive.dataName.size()) {
        why = "more values than keys";
        return std::nullopt;
    }
    return archive;
}

Json ToJsonObject(const ArchiveAsset& archive) {
    // The library builds an object here because each inner pair starts with a string.
    return Json{{"fileName", archive.fileName}, {"dataName", archive.dataName}, {"data", archive.data}};
}

std::optional<Json> ParseJson(std::string_view text, std::string& why) {
    // The false argument turns off exceptions, so bad text comes back as a discarded value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    return json;
}

} // namespace

ArchiveValue ArchiveValue::Of(std::string_view text) {
    ArchiveValue value;
    if (text.empty()) return value;
    const char* end = text.data() + text.size();
    double decimal = 0.0;
    if (const auto [stop, error] = std::from_chars(text.data(), end, decimal);
        error == std::errc() && stop == end && std::isfinite(decimal)) {
        value.kind = Kind::Decimal;
        value.decimal = decimal;
    }
    int64_t whole = 0;
    // Runs after the decimal attempt so that a whole number wins: "12" ends as Whole with both
    // fields set, while "1.5" stops at the point and stays Decimal, as does an integer too large
    // for int64_t.
    if (const auto [stop, error] = std::from_chars(text.data(), end, whole); error == std::errc() && stop == end) {
        value.kind = Kind::Whole;
        value.whole = whole;
    }
    return value;
}

std::optional<ArchiveAsset> ArchiveAsset::Parse(std::string_view text, std::string& why) {
    const auto json = ParseJson(text, why);
    return json ? FromJson(*json, why) : std::nullopt;
}

std::optional<std::vector<ArchiveAsset>> ArchiveAsset::ParseList(std::string_view text, std::string& why) {
    const auto json = ParseJson(text, why);
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        why = "the archive list is not a list";
        return std::nullopt;
    }
    std::vector<ArchiveAsset> archives;
    for (const Json& entry : *json) {
        auto archive = FromJson(entry, why);
        // One bad entry rejects the whole list, unlike Load.
        if (!archive) return std::nullopt;
        archives.push_back(std::move(*archive));
    }
    return archives;
}

std::string ArchiveAsset::ToJson() const { return ToJsonObject(*this).dump(2); }

std::string ArchiveAsset::ListToJson(const std::vector<ArchiveAsset>& archives) {
    // Starting from an explicit array makes an empty list print as [] rather than null.
    Json list = Json::array();
    for (const ArchiveAsset& archive : archives) list.push_back(ToJsonObject(archive));
    return list.dump(2);
}

SaveDateModel SaveDateModel::Load() {
    SaveDateModel model;
    const auto text = KeyValueStore::Instance().GetText(kPreference);
    if (!text || text->empty()) return model;
    std::string why;
    const auto json = ParseJson(*text, why);
    const auto list = json && json->is_object() ? json->find("saveDateStructs") : Json::const_iterator{};
    // The order matters: `list` is compared with the end only once the JSON is known to be an
    // object.
    if (!json || !json->is_object() || list == json->end() || !list->is_array()) {
        Log::Warning("debug archives: the stored list does not read");
        return model;
    }
    for (const Json& entry : *list)
        if (auto archive = FromJson(entry, why)) model.saveDateStructs.push_back(std::move(*archive));
    return model;
}

std::string SaveDateModel::ToJson() const {
    Json list = Json::array();
    for (const ArchiveAsset& archive : saveDateStructs) list.push_back(ToJsonObject(archive));
    // The key must match the one Load looks up.
    return Json{{"saveDateStructs", list}}.dump();
}

} // namespace brindle
