// The asset table: numeric asset ids to asset files, answered by providers. Writable providers
// (of the table-building tool) are asked first, newest first, then read-only ones; in the running
// game the only provider is the one over the shipped "AssetTable" XML. Every load by id goes
// through AssetTable::AssetInfoByAssetID; an unknown id answers none, silently, and the caller decides.
#pragma once

#include "game/core/AssetInfo.h"
#include "game/core/Singleton.h"
#include "game/core/XMLParser.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class IAssetTableProvider {
public:
    virtual ~IAssetTableProvider() = default;
    virtual std::shared_ptr<const AssetInfo> AssetInfoByAssetID(int32_t iAssetID) = 0;
    virtual int CountOfAssetInfo() const = 0;
    virtual void Reload() = 0;
    virtual std::string ToString() const = 0;
};

class AssetTable : public Singleton<AssetTable> {
public:
    static constexpr std::string_view RESOURCE_PATH = "Assets/GameMain/";
    static constexpr std::string_view RESOURCE_BASE = "Resources";
    static constexpr std::string_view ART_RESOURCE_ASSETS_PATH = "Assets/GameMain/ArtResources/";
    static constexpr std::string_view RESOURCE_ASSETS_PATH = "Assets/GameMain/Resources/";

    static std::shared_ptr<const AssetInfo> AssetInfoByAssetID(int32_t iAssetID);
    // Registering a provider twice, or unregistering one that is not there, fails (std::logic_error).
    static void RegisterReadonlyProvider(std::shared_ptr<IAssetTableProvider> iProvider);
    static void RegisterProvider(std::shared_ptr<IAssetTableProvider> iProvider);
    static void UnregisterProvider(const std::shared_ptr<IAssetTableProvider>& iProvider);
    static bool IsRegisterProvider(const std::shared_ptr<IAssetTableProvider>& iProvider);
    static bool HasAnyProvider();
    static void Reload();
    // The id after the first "#" of the file name ("coin#1203.png" is 1203); -1 when there is none.
    static int32_t GetAssetId(std::string_view filePath);

private:
    std::vector<std::shared_ptr<IAssetTableProvider>> m_readonlyProviders;
    std::vector<std::shared_ptr<IAssetTableProvider>> m_providers;
};

// Answers from the table's XML text. Rows are made on the first lookup of each id and cached; an
// id that is not in the table costs a scan of every row on each ask.
class AssetTableXMLProvider : public IAssetTableProvider {
public:
    static constexpr std::string_view TAG_ASSET_TABLE = "AssetTable";
    static constexpr std::string_view TAG_ASSET_INFO = "AssetInfo";
    static constexpr std::string_view TAG_ASSET_ID = "AID";
    static constexpr std::string_view TAG_NAME_WITHOUT_EXT = "NWE";
    static constexpr std::string_view TAG_GUID = "GID";
    static constexpr std::string_view TAG_BUNDLE_NAME = "BDN";
    static constexpr std::string_view TAG_RESOURCE_PATH = "RPA";
    static constexpr std::string_view TAG_EXTENSION = "EXT";

    // The provider over the current table text, or none. A refresh unregisters it and sets it to none.
    static std::shared_ptr<AssetTableXMLProvider>& Instance();
    // Makes and registers the provider when there is none; otherwise the text is ignored. A text
    // the parser refuses fails with XmlError and registers nothing.
    static void Init(std::string_view assetTable);

    explicit AssetTableXMLProvider(std::string_view assetTable);
    void Parse(std::string_view xmlRawData);

    std::shared_ptr<const AssetInfo> AssetInfoByAssetID(int32_t iAssetID) override;
    int CountOfAssetInfo() const override;
    void Reload() override {}
    std::string ToString() const override { return "AssetTableXMLProvider"; }

    // What the XML provider refuses (std::logic_error).
    [[noreturn]] void AssetInfosByAssetIDRange(int32_t iMinAssetID, int32_t iMaxAssetID);
    [[noreturn]] void AssetInfosByKeywords(std::string_view iKeyword);
    [[noreturn]] void AddAssetInfo(const AssetInfo& iAssetInfo, bool iRebuilding);
    [[noreturn]] void UpdateAssetInfo(const AssetInfo& iNewAssetInfo, const AssetInfo& iOriginAssetInfo);
    [[noreturn]] void DeleteAssetInfo(const AssetInfo& iAssetInfo);
    [[noreturn]] void ClearAll();
    [[noreturn]] void DelaySave(int iCount);
    [[noreturn]] void Save();

private:
    std::shared_ptr<XMLNodeList> m_assetInfos;
    std::map<int32_t, std::shared_ptr<const AssetInfo>> m_assetTableCache;
};

// Attribute reads over parsed XML nodes.
namespace Xml {
// The attribute's text; none when missing (or not text); empty text when there is no node.
std::optional<std::string> Attribute(const XMLNode* node, std::string_view name);
bool HasAttribute(const XMLNode* node, std::string_view name);
std::string GetStringAttribute(const XMLNode* node, std::string_view name, std::string defaultValue);
int GetIntAttribute(const XMLNode* node, std::string_view name, int defaultValue);
float GetFloatAttribute(const XMLNode* node, std::string_view name, float defaultValue);
// The first node of the child list `url`; none when it is missing or empty.
std::shared_ptr<XMLNode> SelectSingleNode(const XMLNode* xn, std::string_view url);
std::string ToString(const std::string* bytes);
} // namespace Xml

} // namespace brindle
