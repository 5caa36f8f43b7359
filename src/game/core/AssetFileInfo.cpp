/*
 * Derives names, folders, resource paths and bundle names from one path string by cutting it at
 * slashes, dots and the "#". The constructor normalizes the path once, and the accessors work
 * their results out from it again on each call. The folder decides whether a file counts as a
 * resource; resource and bundle names come back empty when it does not. The constructor reads the
 * shared AssetsRoot, so set that before building paths; a later change leaves existing objects as
 * they were.
 */
#include "game/core/AssetFileInfo.h"

#include "game/core/AssetTable.h"

#include <algorithm>
#include <filesystem>

namespace brindle {

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
} // namespace

std::string& AssetFileInfo::AssetsRoot() {
    static std::string root;
    return root;
}

AssetFileInfo::AssetFileInfo(std::string iPath) : m_path(std::move(iPath)) {
    std::replace(m_path.begin(), m_path.end(), '\\', '/');
    const std::string& root = AssetsRoot();
    if (!root.empty() && StartsWith(m_path, root)) {
        // The search starts seven characters, the length of "Assets/", before the root's end, so a
        // folder of that name higher up is not taken. For the root "C:/x/Assets" (11 characters)
        // it starts at 4 and finds 5; with a trailing slash it starts at 5 and finds the same
        // place.
        const size_t at = m_path.find("Assets/", root.size() > 7 ? root.size() - 7 : 0);
        if (at != std::string::npos) m_path = m_path.substr(at);
    }
}

std::string AssetFileInfo::FileName() const {
    const size_t slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}
std::string AssetFileInfo::Extension() const {
    const std::string name = FileName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
std::string AssetFileInfo::DotExtension() const {
    const std::string ext = Extension();
    // A name that ends in a bare dot has an empty extension too, so no lone dot is returned.
    return ext.empty() ? ext : "." + ext;
}
std::string AssetFileInfo::FileNameWithoutExtension() const {
    const std::string name = FileName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
bool AssetFileInfo::IsMeta() const { return Lower(Extension()) == "meta"; }
bool AssetFileInfo::IsFileExists() const {
    // With an error_code a failed lookup gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(m_path, ec);
}
bool AssetFileInfo::IsDirectoryExists() const {
    std::error_code ec;
    return std::filesystem::is_directory(FullDirectoryName(), ec);
}
std::string AssetFileInfo::FullDirectoryName() const {
    const size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_path.substr(0, slash);
    const size_t at = folder.find("Assets/");
    return at == std::string::npos ? folder : folder.substr(at);
}
bool AssetFileInfo::IsResourcesAsset() const {
    // The added slash lets a file lying directly in a root folder match a prefix that ends in a
    // slash.
    const std::string folder = FullDirectoryName() + "/";
    return StartsWith(folder, AssetTable::RESOURCE_ASSETS_PATH) || StartsWith(folder, AssetTable::ART_RESOURCE_ASSETS_PATH);
}
int32_t AssetFileInfo::AssetID() const { return AssetTable::GetAssetId(FileName()); }
std::string AssetFileInfo::Notes() const {
    const std::string name = FileNameWithoutExtension();
    // Without a "#" find returns npos, and substr then keeps the whole name.
    return name.substr(0, name.find('#'));
}
std::string AssetFileInfo::ResourceDirectory() const {
    if (!IsResourcesAsset()) return {};
    std::string folder = FullDirectoryName();
    constexpr std::string_view kResources = "Assets/Resources/";
    if (const size_t at = folder.find(kResources); at != std::string::npos) folder.erase(at, kResources.size());
    return folder;
}
std::string AssetFileInfo::ResourcePath() const {
    return IsResourcesAsset() ? ResourceDirectory() + "/" + FileNameWithoutExtension() : std::string();
}
std::string AssetFileInfo::MultiBundleName() const {
    if (!IsDynamicAsset()) return {};
    std::string folder = FullDirectoryName() + "/";
    // A folder outside the art root keeps its full path. If "Icons/Coins/" is left after the cut,
    // the result is "Icons_Coins".
    folder = folder.substr(AssetTable::ART_RESOURCE_ASSETS_PATH.size() <= folder.size() &&
                                   StartsWith(folder, AssetTable::ART_RESOURCE_ASSETS_PATH)
                               ? AssetTable::ART_RESOURCE_ASSETS_PATH.size()
                               : 0);
    // The remainder can be empty, and back() on an empty string is undefined.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::replace(folder.begin(), folder.end(), '/', '_');
    return folder;
}
std::string AssetFileInfo::SigleBundleName() const {
    // The file name keeps its id here: "coin#1203.png" in that folder gives
    // "Icons_Coins_coin#1203".
    return IsDynamicAsset() ? MultiBundleName() + "_" + FileNameWithoutExtension() : std::string();
}

} // namespace brindle
