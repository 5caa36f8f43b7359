// The file-naming rules of the asset table generator: an asset's id is written in its file name
// after a "#" ("coin#1203.png"), and its bundle is named after its folder below the art root.
// Also the record of one change the generator applies to the table.
#pragma once

#include "game/core/AssetInfo.h"

#include <string>
#include <string_view>

namespace brindle {

class AssetFileInfo {
public:
    // Backslashes become "/"; a path under AssetsRoot is cut to the part from "Assets/" on.
    explicit AssetFileInfo(std::string iPath);

    // The project's data folder with "/" separators; empty when paths are already project paths.
    static std::string& AssetsRoot();

    const std::string& OriginPath() const { return m_path; }
    std::string Extension() const;           // without the dot
    std::string DotExtension() const;
    std::string FileName() const;
    std::string FileNameWithoutExtension() const;
    bool IsMeta() const;
    bool IsFileExists() const;
    bool IsDirectoryExists() const;
    AssetExtension AssetExtensionKind() const { return AssetInfo::ParseExtension(Extension()); }
    std::string FullDirectoryName() const;   // the folder, from "Assets/" on
    bool IsResourcesAsset() const;
    int32_t AssetID() const;                 // after the first "#"; -1 when there is none
    std::string Notes() const;               // the name before that "#"
    bool IsDynamicAsset() const { return IsResourcesAsset() && AssetID() != -1; }
    bool IsGUIDTrash() const { return FullDirectoryName() == "Assets/__DELETED_GUID_Trash"; }
    std::string ResourceDirectory() const;
    std::string ResourcePath() const;
    std::string MultiBundleName() const;
    std::string SigleBundleName() const;

private:
    std::string m_path;
};

enum class AssetTableModifyType : int32_t { Import = 0, Delete = 1, Update = 2 };

struct AssetTableModify {
    AssetTableModify(AssetTableModifyType iModifyType, std::string iPathA, std::string iPathB)
        : ModifyType(iModifyType), PathA(std::move(iPathA)), PathB(std::move(iPathB)) {}
    AssetTableModifyType ModifyType;
    std::string PathA, PathB;
};

} // namespace brindle
