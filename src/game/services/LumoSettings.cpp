/*
 * Finds the outside settings file, copies its JSON into the members and answers questions about
 * the advert units. Load asks OutsidePath for the place and hands the text to LoadFrom. The
 * GetAdsItem look-ups return copies, while the methods that take an id and change a unit go
 * through FindUnit and work on the stored one. A unit's guid and status are not read from the
 * file; they are set while the game runs and are never written back.
 */
#include "game/services/LumoSettings.h"

#include "game/core/JsonNumbers.h"

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"
#include "engine/random/Random.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace brindle {

namespace {
using Json = nlohmann::json;

// Leaves out as it was when the member is missing or is not a string. A usageAppId written as the
// number 12 is therefore passed over without an error, and a second load keeps the values its text
// does not mention.
void Text(const Json& j, const char* name, std::string& out) {
    if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
}
} // namespace

// The first variable that is set and not empty decides, even if no file exists at that place. With
// only HOME set to /home/player the result is /home/player/.config/brindle/lumo-settings.json;
// with none set it is empty, which Load takes as no file.
std::string LumoSettings::OutsidePath() {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    if (const char* path = std::getenv(std::string(kPathVariable).c_str()); path && *path) return path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/brindle/lumo-settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/brindle/lumo-settings.json";
    return {};
}

bool LumoSettings::Load() {
    const std::string path = OutsidePath();
    if (path.empty() || !FileIo::Exists(path)) return true;   // the example's empty values
    const auto text = FileIo::Read(path);
    std::string error;
    // The test of text comes first because LoadFrom dereferences it. The reasons LoadFrom gives
    // hold no values, and new ones must not either, since they end up in the log.
    if (!text || !LoadFrom(*text, error)) {
        Log::Error("SDK settings in {} not read: {}", path, text ? error : "unreadable file");
        return false;
    }
    Log::Info("SDK settings read from {}", path);
    return true;
}

// Fills the members as it goes and does not roll back: when an adsItems entry is refused, the
// strings and the units read before it stay.
bool LumoSettings::LoadFrom(std::string_view text, std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value. That is not an object,
    // so the check below catches it along with a valid text that holds, say, a list.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Text(j, "icon", icon);
    Text(j, "gameKeyAndroid", gameKeyAndroid);
    Text(j, "secretKeyAndroid", secretKeyAndroid);
    Text(j, "gameKeyIos", gameKeyIos);
    Text(j, "secretKeyIos", secretKeyIos);
    Text(j, "usageAppId", usageAppId);
    Text(j, "usageServerUrl", usageServerUrl);
    Text(j, "attributionAppToken", attributionAppToken);
    Text(j, "secondAttributionDevKey", secondAttributionDevKey);
    Text(j, "secondAttributionIosAppId", secondAttributionIosAppId);
    Text(j, "facebookAppIdIos", facebookAppIdIos);
    Text(j, "facebookAppIdAndroid", facebookAppIdAndroid);
    Text(j, "facebookClientToken", facebookClientToken);
    Text(j, "serverAddress", serverAddress);
    Text(j, "cdnServerAddress", cdnServerAddress);
    Text(j, "serverHost", serverHost);
    Text(j, "assetsPkg", assetsPkg);
    Text(j, "assetsIosPkg", assetsIosPkg);
    Text(j, "assetsManifestPkg", assetsManifestPkg);
    Text(j, "assetsDpType", assetsDpType);
    Text(j, "adSdkKey", adSdkKey);
    Text(j, "adNetworkAppId1", adNetworkAppId1);
    Text(j, "adNetworkAppId2", adNetworkAppId2);
    Text(j, "EditorIdfa", EditorIdfa);
    Text(j, "mrecAdUnitId", mrecAdUnitId);
    Text(j, "offerwallSdkKey", offerwallSdkKey);
    Text(j, "offerwallPlacementAndroid", offerwallPlacementAndroid);
    Text(j, "offerwallPlacementIos", offerwallPlacementIos);
    if (auto items = j.find("adsItems"); items != j.end()) {
        if (!items->is_array()) {
            error = "adsItems is not a list";
            return false;
        }
        // A list in the text replaces the units instead of adding to them, which also drops their
        // guids and statuses. Without an adsItems member the old units stay.
        adsItems.clear();
        for (const Json& item : *items) {
            if (!item.is_object()) {
                error = "an adsItems entry is not an object";
                return false;
            }
            LumoAdsItem unit;
            Text(item, "adKey", unit.adKey);
            Text(item, "iosAdUnitId", unit.iosAdUnitId);
            Text(item, "androidAdUnitId", unit.androidAdUnitId);
            Text(item, "placementID", unit.placementID);
            const auto typeMember = item.find("adsType");
            // A missing adsType counts as 0, a Banner. One that is not a whole number becomes -1
            // and is refused below, as is 3. The bound of 2 keeps the cast within AdsType and has
            // to grow with it.
            const int type = typeMember == item.end() ? 0 : WholeNumber<int>(*typeMember).value_or(-1);
            if (type < 0 || type > 2) {
                error = "an adsItems entry has an unknown adsType";
                return false;
            }
            unit.adsType = static_cast<AdsType>(type);
            adsItems.push_back(std::move(unit));
        }
    }
    return true;
}

// Returns a copy of the first match, so changing it does not change the settings. An empty id
// matches the first unit without an Android id, unlike in FindUnit.
LumoAdsItem LumoSettings::GetAdsItemByAdUnitId(std::string_view id) const {
    for (const auto& item : adsItems)
        if (item.androidAdUnitId == id) return item;
    return {};
}

LumoAdsItem LumoSettings::GetAdsItemByKey(std::string_view key) const {
    for (const auto& item : adsItems)
        if (item.adKey == key) return item;
    return {};
}

// The first unit of the type in file order wins. The blank unit returned for no match is itself a
// Banner, so test its adKey or ids, not its type.
LumoAdsItem LumoSettings::GetAdsItem(AdsType type) const {
    for (const auto& item : adsItems)
        if (item.adsType == type) return item;
    return {};
}

// The pointer leads into adsItems and is good only until the list changes, as it does in LoadFrom.
// Units without an Android id are never found.
LumoAdsItem* LumoSettings::FindUnit(std::string_view id) {
    for (auto& item : adsItems)
        if (!item.androidAdUnitId.empty() && item.androidAdUnitId == id) return &item;
    return nullptr;
}

const LumoAdsItem* LumoSettings::FindUnit(std::string_view id) const {
    // Shares one search between both forms. Dropping const is harmless while the other overload
    // only reads, and the result is const again.
    return const_cast<LumoSettings*>(this)->FindUnit(id);
}

// Each call gives the unit a fresh guid in place of the last one; an unknown id gives an empty
// string.
std::string LumoSettings::RefreshAdItem(std::string_view id) {
    LumoAdsItem* item = FindUnit(id);
    if (!item) return {};
    item->guid = NewUuid(Random::Stream("ads"));
    return item->guid;
}

std::string LumoSettings::GetPlacementID(std::string_view id) const {
    const LumoAdsItem* item = FindUnit(id);
    return item ? item->placementID : std::string();
}

AdsStatus LumoSettings::GetStatus(std::string_view id) const {
    const LumoAdsItem* item = FindUnit(id);
    // Default means either an unknown unit or one whose status was not set yet.
    return item ? item->status : AdsStatus::Default;
}

bool LumoSettings::SetPlacementID(std::string_view id, std::string placement) {
    LumoAdsItem* item = FindUnit(id);
    if (!item) return false;
    item->placementID = std::move(placement);
    return true;
}

bool LumoSettings::SetStatus(std::string_view id, AdsStatus status) {
    LumoAdsItem* item = FindUnit(id);
    if (!item) return false;
    item->status = status;
    return true;
}

} // namespace brindle
