// The SDK layer's settings: the outside services' app ids, keys and addresses, and the advert
// units. None of them is built into the program or kept in the repository: they are read from an
// optional file outside it (BRINDLE_LUMO_SETTINGS, else "brindle/lumo-settings.json" in the
// user's configuration folder). Without that file the values are those of the committed example,
// all empty, which is all the desktop stand-ins need. Values are never written to the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

enum class AdsType { Banner = 0, Interstitial = 1, Reward = 2 };
enum class AdsStatus { Default = 0, Ok = 1, Failed = 2 };

// One advert unit of the settings.
struct LumoAdsItem {
    std::string adKey;
    std::string iosAdUnitId;
    std::string androidAdUnitId;
    AdsType adsType = AdsType::Banner;
    std::string guid;
    std::string placementID;
    AdsStatus status = AdsStatus::Default;
};

class LumoSettings {
public:
    static constexpr std::string_view kPathVariable = "BRINDLE_LUMO_SETTINGS";

    std::string icon;
    std::string gameKeyAndroid, secretKeyAndroid, gameKeyIos, secretKeyIos;   // game-progress analytics
    std::string usageAppId, usageServerUrl;                                   // usage analytics
    std::string attributionAppToken;                                          // attribution
    std::string secondAttributionDevKey, secondAttributionIosAppId;
    std::string facebookAppIdIos, facebookAppIdAndroid, facebookClientToken;
    std::string serverAddress, cdnServerAddress, serverHost;
    std::string assetsPkg, assetsIosPkg, assetsManifestPkg, assetsDpType;
    std::string adSdkKey, adNetworkAppId1, adNetworkAppId2;
    std::vector<LumoAdsItem> adsItems;
    std::string mrecAdUnitId;                                                 // not one of adsItems
    std::string offerwallSdkKey, offerwallPlacementAndroid, offerwallPlacementIos;
    std::string EditorIdfa;

    // The outside file when there is one, else the example's empty values. False (with a logged
    // reason that names no value) when the outside file exists but cannot be read.
    bool Load();
    // Reads the members present in a settings text; false with a reason for a malformed one.
    bool LoadFrom(std::string_view text, std::string& error);
    // Where the outside file is looked for.
    static std::string OutsidePath();

    LumoAdsItem GetAdsItemByAdUnitId(std::string_view id) const;
    LumoAdsItem GetAdsItemByKey(std::string_view key) const;
    LumoAdsItem GetAdsItem(AdsType type) const;
    std::string RefreshAdItem(std::string_view id);
    std::string GetPlacementID(std::string_view id) const;
    AdsStatus GetStatus(std::string_view id) const;
    bool SetPlacementID(std::string_view id, std::string placement);
    bool SetStatus(std::string_view id, AdsStatus status);

private:
    LumoAdsItem* FindUnit(std::string_view id);
    const LumoAdsItem* FindUnit(std::string_view id) const;
};

} // namespace brindle
