#include "game/debug/ArchiveAsset.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace brindle {

namespace {

using Json = nlohmann::json;

std::optional<std::string>& TestFolder() {
    static std::optional<std::string> folder;
    return folder;
}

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
    if (archive.data.size() > archive.dataName.size()) {
        why = "more values than keys";
        return std::nullopt;
    }
    return archive;
}

Json ToJsonObject(const ArchiveAsset& archive) {
    return Json{{"fileName", archive.fileName}, {"dataName", archive.dataName}, {"data", archive.data}};
}

std::optional<Json> ParseJson(std::string_view text, std::string& why) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    return json;
}

} // namespace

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
        if (!archive) return std::nullopt;
        archives.push_back(std::move(*archive));
    }
    return archives;
}

std::string ArchiveAsset::ToJson() const { return ToJsonObject(*this).dump(2); }

std::string ArchiveAsset::ListToJson(const std::vector<ArchiveAsset>& archives) {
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
    return Json{{"saveDateStructs", list}}.dump();
}

void ArchiveLibrary::UseFolder(std::string folder) { TestFolder() = std::move(folder); }

std::vector<ArchiveAsset> ArchiveLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<ArchiveAsset> archives;
    for (const fs::path& file : files) {
        const auto text = FileIo::Read(file.string());
        std::string why;
        auto archive = text ? ArchiveAsset::Parse(*text, why) : std::nullopt;
        if (!archive) {
            Log::Warning("debug archives: {} is refused ({})", file.filename().string(), text ? why : "cannot read");
            continue;
        }
        archives.push_back(std::move(*archive));
    }
    return archives;
}

std::vector<ArchiveAsset> ArchiveLibrary::LoadAll() {
    if (TestFolder()) return LoadFolder(*TestFolder());
    Assets& assets = Assets::Instance();
    if (!assets.Exists(kPath)) return {};
    const auto text = assets.LoadText(kPath);
    if (!text) return {};
    std::string why;
    auto archives = ArchiveAsset::ParseList(*text, why);
    if (!archives) {
        Log::Error("debug archives: {} does not read ({})", kPath, why);
        return {};
    }
    return std::move(*archives);
}

} // namespace brindle
