/*
 * Builds a table row's derived names once, in the constructor, so that the getters just hand out
 * stored strings. It also translates between extension texts and enum values through one table
 * indexed by the enum, which both directions share.
 */
#include "game/core/AssetInfo.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <array>

namespace brindle {

namespace {
// The order must match AssetExtension, since an index here is cast to the enum and back. An entry
// left out at the end would be an empty text, which ParseExtension would then match for empty
// input.
constexpr std::array<std::string_view, 24> kExtensionNames = {
    "none", "meta", "prefab", "asset", "bytes", "txt", "xml", "anim", "controller", "mat", "otf", "ttf",
    "shader", "fbx", "scene", "png", "tga", "jpg", "jpeg", "exr", "ogg", "mp3", "wav", "spriteatlas",
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
} // namespace

AssetInfo::AssetInfo(int32_t iAssetID, std::string iGUID, std::string iNameWithotExtension, std::string iBundleName,
                     std::string iResourceDir, AssetExtension iExtension)
    : m_assetId(iAssetID), m_guid(std::move(iGUID)), m_nameWithoutExtension(std::move(iNameWithotExtension)),
      m_bundleName(std::move(iBundleName)), m_resourceDir(std::move(iResourceDir)), m_extension(iExtension) {
    // The body works on the members because the parameters have been moved from.
    std::erase(m_guid, '-');
    std::replace(m_bundleName.begin(), m_bundleName.end(), '\\', '/');
    // This has to follow the backslash pass, or the slashes which that pass makes would stay in
    // the name.
    std::replace(m_bundleName.begin(), m_bundleName.end(), '/', '_');

    const std::string dotted = m_extension == AssetExtension::none ? "" : "." + std::string(Extension());
    m_name = m_nameWithoutExtension + dotted;
    m_projectPath = m_resourceDir + "/" + m_nameWithoutExtension + dotted;
    constexpr std::string_view kResources = "/Resources/";
    // The folder "Assets/Resources/UI" matches at 6, and 6 + 11 leaves "UI", so "coin" gets the
    // resource path "UI/coin". The folder itself is not normalized, so one written with
    // backslashes does not match and is used whole.
    const size_t at = m_resourceDir.rfind(kResources);
    const std::string folder = at == std::string::npos ? m_resourceDir : m_resourceDir.substr(at + kResources.size());
    m_resourcePath = folder + "/" + m_nameWithoutExtension;
}

std::string_view AssetInfo::ExtensionName(AssetExtension extension) {
    const auto index = static_cast<size_t>(extension);
    // A negative value becomes a huge size_t and fails the range check as well.
    if (extension == AssetExtension::none || index >= kExtensionNames.size()) return {};
    return kExtensionNames[index];
}

AssetExtension AssetInfo::ParseExtension(std::string_view text) {
    for (size_t i = 0; i < kExtensionNames.size(); ++i)
        if (EqualsIgnoringCase(text, kExtensionNames[i])) return static_cast<AssetExtension>(i);
    return AssetExtension::none;
}

std::string AssetInfo::ToString() const {
    return Format("[AssetInfo:\n AssetID={0}, GUID={1},\n Name={2},\n NameWithoutExtension={3},\n Extension={4},\n BundleName={5},\n "
                  "ProjectPath={6},\n ResourcePath={7}\n]",
                  m_assetId, m_guid, m_name, m_nameWithoutExtension, std::string(Extension()), m_bundleName, m_projectPath, m_resourcePath);
}

} // namespace brindle
