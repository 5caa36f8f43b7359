// One row of the asset table: where the asset with a numeric id lives (folder, name, extension),
// its bundle and its unique id. Design data names templates, sprites and sounds by these ids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brindle {

// The member names are the extension texts; 14 is the scene file.
enum class AssetExtension : int32_t {
    none, meta, prefab, asset, bytes, txt, xml, anim, controller, mat, otf, ttf, shader, fbx, scene,
    png, tga, jpg, jpeg, exr, ogg, mp3, wav, spriteatlas,
};

class AssetInfo {
public:
    // The GUID loses its dashes; the bundle name has each backslash and slash turned into "_".
    AssetInfo(int32_t iAssetID, std::string iGUID, std::string iNameWithotExtension, std::string iBundleName,
              std::string iResourceDir, AssetExtension iExtension);

    int32_t AssetID() const { return m_assetId; }
    const std::string& GUID() const { return m_guid; }
    const std::string& NameWithoutExtension() const { return m_nameWithoutExtension; }
    const std::string& BundleName() const { return m_bundleName; }
    const std::string& ResourceDir() const { return m_resourceDir; }
    AssetExtension ExtensionKind() const { return m_extension; }
    // "png", "prefab" ...; "" for none.
    std::string_view Extension() const { return ExtensionName(m_extension); }
    // Name with its extension, unless there is none.
    const std::string& Name() const { return m_name; }
    // Folder "/" name [. extension]: the path the asset loads by.
    const std::string& ProjectPath() const { return m_projectPath; }
    // The part of the folder after its last "/Resources/" (or the whole folder), "/" and the name.
    const std::string& ResourcePath() const { return m_resourcePath; }
    std::string ToString() const;

    static std::string_view ExtensionName(AssetExtension extension);
    // Matched without regard to case; empty or unknown text gives none.
    static AssetExtension ParseExtension(std::string_view text);

private:
    int32_t m_assetId = -1;
    std::string m_guid, m_nameWithoutExtension, m_bundleName, m_resourceDir;
    AssetExtension m_extension = AssetExtension::none;
    std::string m_name, m_projectPath, m_resourcePath;
};

} // namespace brindle
