// The lookups derived from the design tables once they are loaded: this app's attribution
// tokens, album sets and set skins, the store, chest and merge-sale lists, the discover list
// and home activity slots, the full product, advert-goods and level rows, the replay-cycle
// floor, and a run-long cache of parsed makeover task files. Built by Init after the tables
// load (and again after a table refresh); features read these instead of scanning tables.
#pragma once

#include "game/tables/StoreEntries.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ChangeJsonConfigModel;
class DataTables;
class DRActivityInfo;
class DRAttributionPath;
class DRChangeAlbums;
class DRChangeAlbums4Npc;
class DRChangeSets;
class DRItemAd;
class DRItemIAP;
class DRLegendTaskInfo;
class DRLevelInfo;
class DRSkinInfo;

class StaticDataManager {
public:
    template <class Row>
    using Rows = std::vector<std::shared_ptr<const Row>>;

    // The match-3 progress the level lookup follows (the match save's fields).
    struct MatchProgress {
        int replayStage = 0;
        int realStage = 0;
        int lastMaxStage = 0;
    };

    static constexpr std::string_view TAG = "StaticDataManager";
    static constexpr std::string_view RemoteConfigSwitch4Debug = "Key_RemoteConfigSwitch_Debug";
    static constexpr int kCycleFloorBeforeInit = 150;

    static StaticDataManager& Instance();
    // Makes sure the lookups exist; builds nothing.
    static void Initial() { Instance(); }

    // Builds every lookup from the loaded tables. `cycleFloor` is the configuration's
    // "CYCLE_FLOOR", `appIdentifier` the running app's package identifier.
    void Init(const DataTables& tables, int cycleFloor, std::string_view appIdentifier);

    Rows<DRAttributionPath> PathList;
    std::map<int, Rows<DRChangeSets>> AlbumSets;
    std::map<int, Rows<DRSkinInfo>> ChangeSets;
    Rows<DRItemIAP> AllItemIAP;
    Rows<DRItemAd> AllItemAd;
    std::vector<StoreData> StoreList;
    std::vector<StoreMergeData> SaleMergeItemList;
    std::vector<StoreData> ChestList;
    std::vector<DiscoverData> DiscoverList;
    std::map<int, Rows<DRActivityInfo>> HomeActList;
    Rows<DRLevelInfo> AllLevelInfo;
    int CYCLE_FLOOR = kCycleFloorBeforeInit;

    int MaxLevel() const { return m_maxLevel; }
    // The level row to play for a ladder number, cycling past the table's end.
    std::shared_ptr<const DRLevelInfo> GetLevelInfo(int level);
    // The same over given progress; a cycled target is saved into progress.replayStage.
    std::shared_ptr<const DRLevelInfo> GetLevelInfo(int level, MatchProgress& progress) const;
    // The replay-cycle level for a target past the table's end.
    int GetCycleTargetLevel(int targetLevel) const;

    Rows<DRChangeAlbums> GetChangeAlbums() const;
    std::shared_ptr<const DRChangeAlbums> GetChangeAlbumInfo(int albumId) const;
    std::shared_ptr<const DRChangeAlbums4Npc> GetChangeAlbumInfo4Npc(int albumId) const;
    Rows<DRChangeAlbums4Npc> GetChangeAlbums4Npc() const;
    Rows<DRLegendTaskInfo> GetLegendCatalogInfos(bool ascending, bool orderByScore) const;
    // The token of the first of this app's rows for the event; the name itself when none.
    std::string GetAttributionEventToken(std::string_view path) const;

    std::shared_ptr<const ChangeJsonConfigModel> GetJsonModel(const std::string& jsonPath) const;
    void CacheJsonModel(const std::string& jsonPath, std::shared_ptr<const ChangeJsonConfigModel> model);

    void InitStoreList();
    void UpdateSaleMergeItems();

    // Server copies of tables are switched off: the tables always come from their files.
    bool IsRemoteConfig() const { return false; }
    bool IsRemoteConfig4Debug() const;
    void SetRemoteConfig4Debug(bool on);

private:
    void InitAlbums();
    void InitChestList();
    void InitActList();

    const DataTables* m_tables = nullptr;
    int m_maxLevel = 0;
    std::map<std::string, std::shared_ptr<const ChangeJsonConfigModel>> m_jsonModelDic;
};

} // namespace brindle
