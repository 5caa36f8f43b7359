/*
 * Resolves asset ids by walking two lists of providers held by the AssetTable singleton, and
 * supplies the provider that reads its rows out of XML text. Control runs from the static lookup
 * through each list in reverse until one provider answers, so a later registration hides an
 * earlier one for the same id. The XML provider must be set up through Init before lookups can
 * reach it; it then scans its rows on demand and keeps what it has built. The attribute readers at
 * the end are separate helpers that turn missing or malformed text into defaults.
 */
#include "game/core/AssetTable.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace brindle {

namespace {
using ProviderList = std::vector<std::shared_ptr<IAssetTableProvider>>;

// Compares pointers, not contents: two providers built over the same table count as different
// ones.
bool Holds(const ProviderList& list, const std::shared_ptr<IAssetTableProvider>& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

std::shared_ptr<const AssetInfo> AskNewestFirst(const ProviderList& list, int32_t id) {
    // Copied: a provider may register or unregister others while it answers.
    const ProviderList providers = list;
    // Walks backwards because registration appends; the first provider with an answer ends the
    // walk, so older ones are not asked.
    for (auto it = providers.rbegin(); it != providers.rend(); ++it)
        if (auto info = (*it)->AssetInfoByAssetID(id)) return info;
    return nullptr;
}
} // namespace

std::shared_ptr<const AssetInfo> AssetTable::AssetInfoByAssetID(int32_t iAssetID) {
    AssetTable& t = Instance();
    // A writable answer hides a read-only row of the same id; the second list is reached only when
    // every writable provider has declined.
    if (auto info = AskNewestFirst(t.m_providers, iAssetID)) return info;
    return AskNewestFirst(t.m_readonlyProviders, iAssetID);
}

// The provider must not be null, as lookups call through each entry unchecked. The duplicate test
// covers this list alone, so one provider may stand in both lists.
void AssetTable::RegisterReadonlyProvider(std::shared_ptr<IAssetTableProvider> iProvider) {
    AssetTable& t = Instance();
    if (Holds(t.m_readonlyProviders, iProvider))
        throw std::logic_error("重複註冊唯讀的 AssetTableProvider : " + iProvider->ToString());
    // The move has to come last: the check and the error text above still read the pointer.
    t.m_readonlyProviders.push_back(std::move(iProvider));
}

void AssetTable::RegisterProvider(std::shared_ptr<IAssetTableProvider> iProvider) {
    AssetTable& t = Instance();
    if (Holds(t.m_providers, iProvider)) throw std::logic_error("重複註冊 AssetTableProvider : " + iProvider->ToString());
    t.m_providers.push_back(std::move(iProvider));
}

// Removes one entry, looking in the writable list first, so a provider registered in both lists
// takes two calls to remove fully.
void AssetTable::UnregisterProvider(const std::shared_ptr<IAssetTableProvider>& iProvider) {
    AssetTable& t = Instance();
    for (ProviderList* list : {&t.m_providers, &t.m_readonlyProviders}) {
        auto it = std::find(list->begin(), list->end(), iProvider);
        if (it != list->end()) {
            // Erasing invalidates the iterator, so the method returns at once instead of searching
            // on.
            list->erase(it);
            return;
        }
    }
    throw std::logic_error("取消註冊 AssetTableProvider : " + (iProvider ? iProvider->ToString() : std::string("null")) +
                           " 但這個提供者尚未註冊");
}

// Asks about the writable list only; a provider registered as read-only answers false here.
bool AssetTable::IsRegisterProvider(const std::shared_ptr<IAssetTableProvider>& iProvider) {
    return Holds(Instance().m_providers, iProvider);
}

bool AssetTable::HasAnyProvider() {
    const AssetTable& t = Instance();
    return !t.m_providers.empty() || !t.m_readonlyProviders.empty();
}

void AssetTable::Reload() {
    const AssetTable& t = Instance();
    // Copies of both lists, so a provider that registers or unregisters others while reloading
    // cannot upset the loops, and each stays alive until its turn.
    const ProviderList writable = t.m_providers, readonly = t.m_readonlyProviders;
    for (auto it = writable.rbegin(); it != writable.rend(); ++it) (*it)->Reload();
    for (auto it = readonly.rbegin(); it != readonly.rend(); ++it) (*it)->Reload();
}

int32_t AssetTable::GetAssetId(std::string_view filePath) {
    // The rule of the file names: the number after the first "#" of the name without extension.
    const size_t slash = filePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? filePath : filePath.substr(slash + 1);
    // Only the last extension goes: "a.b#7.prefab" becomes "a.b#7" and gives 7, while "a#7.2.png"
    // leaves "7.2" after the hash and gives -1.
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    const size_t hash = name.find('#');
    if (hash == std::string_view::npos) return -1;
    const std::string_view digits = name.substr(hash + 1);
    int32_t id = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Parsing stops at the first character that is not a digit, so the end must match the end of
    // the text: "12#3" is refused instead of read as 12. A number too large for 32 bits is refused
    // through the error code.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return -1;
    return id;
}

// ---- XML provider ---------------------------------------------------------------------------

std::shared_ptr<AssetTableXMLProvider>& AssetTableXMLProvider::Instance() {
    // Handed out by reference, so callers can assign to the holder as well as read it; Init
    // depends on that.
    static std::shared_ptr<AssetTableXMLProvider> instance;
    return instance;
}

void AssetTableXMLProvider::Init(std::string_view assetTable) {
    if (Instance()) return;
    // Parsing happens in the constructor, before the holder is set, so a throw leaves the holder
    // empty and Init can be called again.
    auto provider = std::make_shared<AssetTableXMLProvider>(assetTable);
    Instance() = provider;
    AssetTable::RegisterReadonlyProvider(std::move(provider));
}

AssetTableXMLProvider::AssetTableXMLProvider(std::string_view assetTable) { Parse(assetTable); }

// The rows are replaced only once both levels of nodes have been found. On either logged failure
// the provider keeps what it had, which for a new one is no rows at all.
void AssetTableXMLProvider::Parse(std::string_view xmlRawData) {
    const std::shared_ptr<XMLNode> root = XMLParser().Parse(xmlRawData);
    const std::shared_ptr<XMLNodeList> tables = root->GetNodeList(TAG_ASSET_TABLE);
    if (!tables || tables->Empty()) {
        Log::Error("Can not find '{}' node in AssetTable.", TAG_ASSET_TABLE);
        return;
    }
    const std::shared_ptr<XMLNodeList> infos = (*tables)[0]->GetNodeList(TAG_ASSET_INFO);
    if (!infos) {
        Log::Error("Can not find '{}' node in AssetTable.", TAG_ASSET_INFO);
        return;
    }
    m_assetInfos = infos;
    // Cached infos were built from the earlier rows, so they must go whenever the rows are
    // replaced.
    m_assetTableCache.clear();
}

std::shared_ptr<const AssetInfo> AssetTableXMLProvider::AssetInfoByAssetID(int32_t iAssetID) {
    if (!m_assetInfos) return nullptr;
    if (auto it = m_assetTableCache.find(iAssetID); it != m_assetTableCache.end()) return it->second;
    // Compared as text, so "0042" is never id 42; the first row of an id wins.
    const std::string wanted = std::to_string(iAssetID);
    for (const std::shared_ptr<XMLNode>& node : *m_assetInfos) {
        const std::string* aid = node->GetValue(TAG_ASSET_ID);
        if (!aid || *aid != wanted) continue;
        // An absent attribute reads as empty text, so a row with nothing but its id still yields
        // an info.
        const auto text = [&](std::string_view key) {
            const std::string* v = node->GetValue(key);
            return v ? *v : std::string();
        };
        auto info = std::make_shared<const AssetInfo>(iAssetID, text(TAG_GUID), text(TAG_NAME_WITHOUT_EXT), text(TAG_BUNDLE_NAME),
                                                      text(TAG_RESOURCE_PATH), AssetInfo::ParseExtension(text(TAG_EXTENSION)));
        // Only hits are stored; later asks for this id share the same object.
        m_assetTableCache.emplace(iAssetID, info);
        return info;
    }
    return nullptr;
}

int AssetTableXMLProvider::CountOfAssetInfo() const { return m_assetInfos ? static_cast<int>(m_assetInfos->Count()) : 0; }

// This and the refusals below are not part of IAssetTableProvider, so code holding the interface
// pointer cannot call them.
void AssetTableXMLProvider::AssetInfosByAssetIDRange(int32_t, int32_t) {
    throw std::logic_error("AssetTableXMLProvider Not Support Range Query AssetInfo Method.");
}
void AssetTableXMLProvider::AssetInfosByKeywords(std::string_view) {
    throw std::logic_error("AssetTableXMLProvider Not Support Keyword Query AssetInfo Method.");
}
void AssetTableXMLProvider::AddAssetInfo(const AssetInfo&, bool) {
    throw std::logic_error("AssetTableXMLProvider Not Support Add AssetInfo Method.");
}
void AssetTableXMLProvider::UpdateAssetInfo(const AssetInfo&, const AssetInfo&) {
    throw std::logic_error("AssetTableXMLProvider Not Support Update AssetInfo Method.");
}
void AssetTableXMLProvider::DeleteAssetInfo(const AssetInfo&) {
    throw std::logic_error("AssetTableXMLProvider Not Support Delete AssetInfo Method.");
}
void AssetTableXMLProvider::ClearAll() { throw std::logic_error("AssetTableXMLProvider Not Support Clear All Method."); }
void AssetTableXMLProvider::DelaySave(int) { throw std::logic_error("AssetTableXMLProvider Not Support Delay Save Method."); }
void AssetTableXMLProvider::Save() { throw std::logic_error("AssetTableXMLProvider Not Support Save Method."); }

// ---- Attribute reads --------------------------------------------------------------------------

namespace Xml {

std::optional<std::string> Attribute(const XMLNode* node, std::string_view name) {
    if (!node) return std::string();
    const std::string* v = node->GetValue(name);
    if (!v) return std::nullopt;
    return *v;
}

// An attribute that is present but empty counts as absent, and so does any attribute of a null
// node.
bool HasAttribute(const XMLNode* node, std::string_view name) {
    const auto v = Attribute(node, name);
    return v && !v->empty();
}

std::string GetStringAttribute(const XMLNode* node, std::string_view name, std::string defaultValue) {
    if (!node || name.empty()) return defaultValue;
    const auto v = Attribute(node, name);
    return v && !v->empty() ? *v : defaultValue;
}

// The whole text must be a number: "12" gives 12, while "12px", "+12", " 12" and an overflowing
// value all give the default.
int GetIntAttribute(const XMLNode* node, std::string_view name, int defaultValue) {
    const std::string text = GetStringAttribute(node, name, {});
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return text.empty() || ec != std::errc() || end != text.data() + text.size() ? defaultValue : value;
}

// Follows the same whole-text rule; from_chars ignores the locale, so the decimal mark is the
// point on every device.
float GetFloatAttribute(const XMLNode* node, std::string_view name, float defaultValue) {
    const std::string text = GetStringAttribute(node, name, {});
    float value = 0.f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return text.empty() || ec != std::errc() || end != text.data() + text.size() ? defaultValue : value;
}

std::shared_ptr<XMLNode> SelectSingleNode(const XMLNode* xn, std::string_view url) {
    if (!xn || url.empty()) return nullptr;
    const auto list = xn->GetNodeList(url);
    return list && !list->Empty() ? (*list)[0] : nullptr;
}

std::string ToString(const std::string* bytes) { return bytes ? *bytes : std::string(); }

} // namespace Xml

} // namespace brindle
