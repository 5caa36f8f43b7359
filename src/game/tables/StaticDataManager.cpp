/*
 * Builds the lists that features read from the design tables and answers lookups that mix those
 * tables with the player's saves. Init must run first: it stores the table set and fills the
 * album, chest, store, level and activity lists. The store list also depends on today's purchases,
 * so it is rebuilt whenever the sale items are updated. Level lookup maps a ladder number to a
 * table row and may store a new replay stage in the match save. Small helpers at the top do most
 * of the reading from other managers and cover the case where a save does not exist yet.
 */
#include "game/story/LegendManager.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/competitions/MatchMedalManager.h"
#include "game/tables/StaticDataManager.h"

#include "game/store/StoreUtils.h"

#include "game/competitions/SkillManager.h"

#include "framework/GameFramework.h"
#include "framework/SettingComponent.h"

#include "engine/core/Log.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataRowError.h"
#include "game/tables/io/DataTableExtension.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DataRows.h"

#include <algorithm>
#include <set>

namespace brindle {

namespace {

constexpr int kHiddenPlatform = 2;
// Joins two columns into one title key: UIGroup 3 with Group 12 gives 312. Group has to stay below
// 100, or two different pairs could share a key and one would lose its title.
constexpr int kTitleKeyPerUIGroup = 100;
constexpr int kDailyMergeGroup = 12;
constexpr int kSpecialMergeGroup = 13;
constexpr int kHotSaleMergeGroup = 14;
constexpr int kHomeSlot = 1;
constexpr int kDiscoverSlot = 2;

// The dictionary text of a key, the default when missing or empty.
std::string LocalizedText(int key, const std::string& defaultText) { return LocalizationUtils::GetString(key, defaultText); }
// Whether the common save exists yet (none before the saves are loaded).
bool CommonSaveExists() { return ProxyManager::common() != nullptr; }
// Today's purchase count of a goods id.
int DailyPackCount(int goodsId) {
    const CommonProxy* common = ProxyManager::common();
    return common ? common->GetDailyPackCount(goodsId) : 0;
}
void InitSkillsAndMedals() {
    SkillManager::Instance().Init();
    MatchMedalManager::Instance().Init();
}
void RefreshMergeStoreGroup(int groupGoodsId) {
    if (MergeProxy* merge = MergeProxy::Find()) merge->CheckAndRefreshMergeStoreGroup(groupGoodsId, false);
}
// Purchases left of goods in a merge-store group; none without the merge save.
int MergeStoreItemLeftTimes(int groupGoodsId, int goodsId, int maxTimes) {
    const MergeProxy* merge = MergeProxy::Find();
    return merge ? merge->GetMergeStoreItemLeftTimes(groupGoodsId, goodsId, maxTimes) : 0;
}
bool MergeHotSaleReady() {
    MergeProxy* merge = MergeProxy::Find();
    return merge && merge->CheckMergeItems4StoreHotSale();
}
std::vector<int> MergeStoreGroupItems(int groupGoodsId) {
    MergeProxy* merge = MergeProxy::Find();
    return merge ? merge->GetMergeStoreGroupItemList(groupGoodsId) : std::vector<int>{};
}
// The match save's ladder progress; none before the saves exist.
std::optional<StaticDataManager::MatchProgress> SavedMatchProgress() {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return std::nullopt;
    const auto& model = match->Model();
    // This is a copy, so a change made to it reaches the save only through SaveReplayStage.
    return StaticDataManager::MatchProgress{model.replayStage, model.realStage, model.lastMaxStage};
}
// Stores a cycled replay stage in the match save.
void SaveReplayStage(int stage) {
    if (MatchProxy* match = ProxyManager::matchProxy()) match->SetReplayStage(stage);
}
// Whether the player owns a piece of the album (new ones counted, make-up not).
bool AlbumHasOwnedSkin(const DRChangeAlbums& album) { return ChangeAlbumUtils::IsAlbumUnlock(album, true); }
bool AlbumCompletedAndRewarded(int albumId) {
    return ChangeAlbumUtils::HasAlbumCompleted(albumId, true) && ChangeAlbumUtils::HasAlbumRewarded(albumId);
}
bool CanNpcAlbumShow(const DRChangeAlbums4Npc& album) { return ChangeAlbumUtils::CanNpcAlbumShow(album); }
// The player's planned story line.
std::vector<int> StoryLine() { return LegendManager::Instance().Model().LegendConfig; }
// The rating score of an episode (4.0 stars, 40, when the server gave none).
int EpisodeScore(int showPartIdx) { return LegendManager::Instance().GetRatingsData(showPartIdx).score; }
// The developer panel's remote-configuration switch, a settings-store bool read by nothing else.
bool ReadRemoteConfigSwitch() {
    return GameFramework::Instance().Setting().GetBool(StaticDataManager::RemoteConfigSwitch4Debug, false);
}
void WriteRemoteConfigSwitch(bool on) {
    GameFramework::Instance().Setting().SetBool(StaticDataManager::RemoteConfigSwitch4Debug, on);
}

template <class Row>
const std::vector<std::shared_ptr<const Row>>& AllRows(const DataTables& tables) {
    // A missing table yields this shared empty list, so callers can loop without a check.
    // Otherwise the reference points into the table itself and lasts only as long as the table
    // does.
    static const std::vector<std::shared_ptr<const Row>> none;
    const auto* table = tables.GetDataTable<Row>();
    return table ? table->GetAllDataRows() : none;
}

} // namespace

StaticDataManager& StaticDataManager::Instance() {
    static StaticDataManager manager;
    return manager;
}

void StaticDataManager::Init(const DataTables& tables, int cycleFloor, std::string_view appIdentifier) {
    // Only the address is kept, so the table set must outlive its use here. It is set before the
    // steps below because they read through it.
    m_tables = &tables;
    PathList.clear();
    for (const auto& row : AllRows<DRAttributionPath>(tables))
        if (row->AppName() == appIdentifier) PathList.push_back(row);
    InitAlbums();
    InitSkillsAndMedals();
    InitChestList();
    AllItemAd = AllRows<DRItemAd>(tables);
    InitStoreList();
    AllLevelInfo = AllRows<DRLevelInfo>(tables);
    // The row count doubles as the highest level number in GetLevelInfo and GetCycleTargetLevel,
    // which holds only while level ids run from 1 without gaps.
    m_maxLevel = static_cast<int>(AllLevelInfo.size());
    AllItemIAP = AllRows<DRItemIAP>(tables);
    InitActList();
    CYCLE_FLOOR = cycleFloor;
}

void StaticDataManager::InitAlbums() {
    AlbumSets.clear();
    const auto* sets = m_tables->GetDataTable<DRChangeSets>();
    for (const auto& album : AllRows<DRChangeAlbums>(*m_tables)) {
        // The entry is created even when no set is found, so an album with no valid sets has an
        // empty list, not a missing key.
        auto& list = AlbumSets[album->Id()];
        list.clear();
        // Pieces that are not numbers name no set and are passed over like unknown ids.
        std::string_view ids = album->SetIDs();
        while (true) {
            // Takes one piece per turn and keeps the column's order: "3,x,7" gives sets 3 and 7.
            // The last piece has no comma after it, which ends the loop.
            const std::size_t comma = ids.find(',');
            const std::string_view piece = ids.substr(0, comma);
            try {
                // Parsing throws on a bad piece, so the catch sits inside the loop and the pieces
                // after it are still read.
                if (auto set = sets ? sets->GetDataRow(DataTableExtension::ParseInt32(piece)) : nullptr) list.push_back(std::move(set));
            } catch (const DataRowError&) {
            }
            if (comma == std::string_view::npos) break;
            ids.remove_prefix(comma + 1);
        }
    }
    ChangeSets.clear();
    const auto& skins = AllRows<DRSkinInfo>(*m_tables);
    // Every set scans all skins, so the cost is sets times skins. A set without skins still gets
    // an empty entry.
    for (const auto& set : AllRows<DRChangeSets>(*m_tables)) {
        Rows<DRSkinInfo> members;
        for (const auto& skin : skins)
            if (skin->SetID() == set->Id()) members.push_back(skin);
        ChangeSets[set->Id()] = std::move(members);
    }
}

void StaticDataManager::InitChestList() {
    ChestList.clear();
    std::set<int> seenGroups;
    for (const auto& row : AllRows<DRChestItem>(*m_tables)) {
        // insert reports true only for a new group, so its title comes just before its first
        // chest. Groups 1, 1, 2, 1 give two titles, and the last chest follows group 2 without
        // one.
        if (seenGroups.insert(row->Group()).second) ChestList.push_back(StoreUtils::GenStoreTitleData(*row));
        ChestList.push_back(StoreUtils::GenStoreData(*row));
    }
}

void StaticDataManager::InitStoreList() {
    StoreList.clear();
    // UpdateSaleMergeItems also calls this and may do so before Init; the list is then left empty.
    if (!m_tables) return;
    std::set<int> seenTitleKeys;
    const bool commonSave = CommonSaveExists();
    for (const auto& row : AllRows<DRStoreItem>(*m_tables)) {
        if (row->Platform() == kHiddenPlatform) continue;
        // The save test must come first: without a save the count is 0, and a row with a
        // DailyLimit of 0 would be hidden. Once a save exists, a row disappears when its count
        // reaches the limit.
        if (commonSave && DailyPackCount(row->GoodsId()) >= row->DailyLimit()) continue;
        // The first listed row of a key decides whether the key gets a title.
        const int titleKey = row->Group() + row->UIGroup() * kTitleKeyPerUIGroup;
        // The key is marked as seen before NeedCommonTitle is asked, so if the first row wants no
        // title, later rows of that key cannot add one.
        if (seenTitleKeys.insert(titleKey).second && row->NeedCommonTitle()) {
            StoreList.push_back(StoreUtils::GenStoreTitleData(*row));
        }
        StoreList.push_back(StoreUtils::GenStoreData(*row));
    }
}

void StaticDataManager::UpdateSaleMergeItems() {
    // Rebuilding first drops rows whose daily limit has been reached, so their groups add nothing
    // below.
    InitStoreList();
    SaleMergeItemList.clear();
    auto itemAd = [this](int goodsId) -> std::shared_ptr<const DRItemAd> {
        for (const auto& row : AllItemAd)
            if (row->Id() == goodsId) return row;
        return nullptr;
    };
    for (const StoreData& entry : StoreList) {
        if (entry.Group == kDailyMergeGroup || entry.Group == kSpecialMergeGroup) {
            // The store row's goods id names a group row, and that row's ItemArr holds further
            // goods ids, each looked up in the same list.
            const auto group = itemAd(entry.GoodsId);
            if (!group) continue;
            // The group is refreshed before the purchases left are read, so the counts below
            // belong to its current contents.
            RefreshMergeStoreGroup(entry.GoodsId);
            for (int goodsId : group->ItemArr()) {
                const auto item = itemAd(goodsId);
                // The list receives the item id, not the goods id, with 0 for the daily group and
                // 1 for the special one. Without the merge save nothing is left to buy, so neither
                // group adds an item.
                if (item && MergeStoreItemLeftTimes(entry.GoodsId, goodsId, item->MaxTimes()) > 0)
                    SaleMergeItemList.push_back({item->ItemId(), entry.Group == kDailyMergeGroup ? 0 : 1});
            }
        } else if (entry.Group == kHotSaleMergeGroup && MergeHotSaleReady()) {
            RefreshMergeStoreGroup(entry.GoodsId);
            // Hot-sale entries come from the merge save as item ids, so they need no table lookup
            // and are marked 2.
            for (int itemId : MergeStoreGroupItems(entry.GoodsId)) SaleMergeItemList.push_back({itemId, 2});
        }
    }
}

void StaticDataManager::InitActList() {
    DiscoverList.clear();
    HomeActList.clear();
    const auto& activities = AllRows<DRActivityInfo>(*m_tables);
    for (const auto& show : AllRows<DRActivityShow>(*m_tables)) {
        const auto found = std::find_if(activities.begin(), activities.end(),
                                        [&](const auto& row) { return row->Id() == show->ActId(); });
        if (found == activities.end()) {
            Log::Error("==> not found ActivityInfo : {}", show->ActId());
            continue;
        }
        // A disabled activity is dropped from both lists. Of the rest, a show row whose slot is
        // neither home nor discover is dropped as well.
        if (!(*found)->Enable()) continue;
        // Discover entries form one flat list that carries the group along, while home entries are
        // collected per group. Both follow the order of the show rows.
        if (show->ActSlot() == kDiscoverSlot) DiscoverList.push_back({show->ActGroup(), *found});
        else if (show->ActSlot() == kHomeSlot) HomeActList[show->ActGroup()].push_back(*found);
    }
}

std::shared_ptr<const DRLevelInfo> StaticDataManager::GetLevelInfo(int level) {
    auto progress = SavedMatchProgress();
    if (!progress) {
        // Without a match save the ladder number is the level itself.
        for (const auto& row : AllLevelInfo)
            if (row->Id() == level) return row;
        return nullptr;
    }
    // The overload below may change the replay stage in the copy. Comparing before and after means
    // the save is written only when a new stage was chosen.
    const int replayBefore = progress->replayStage;
    auto row = GetLevelInfo(level, *progress);
    if (progress->replayStage != replayBefore) SaveReplayStage(progress->replayStage);
    return row;
}

std::shared_ptr<const DRLevelInfo> StaticDataManager::GetLevelInfo(int level, MatchProgress& progress) const {
    const int n = m_maxLevel;
    int target;
    // A level the player has reached and the table holds is returned as it is. If the whole table
    // is cleared and realStage is still within it, realStage decides. Otherwise a replay stage
    // beyond the table is replaced by a cycled one, and a stage within it is used directly.
    if (level <= n && level <= progress.lastMaxStage) {
        target = level;
    } else if (progress.lastMaxStage == n && progress.realStage <= n) {
        target = progress.realStage;
    } else if (progress.replayStage > n) {
        target = GetCycleTargetLevel(level);
        // Storing the target keeps the choice stable: with 100 levels, a floor of 20 and all
        // stages at 101, level 101 gives 21. The next call finds replayStage 21, takes the last
        // branch and returns the same row.
        progress.replayStage = target;
    } else {
        target = progress.replayStage;
    }
    for (const auto& row : AllLevelInfo)
        if (row->Id() == target) return row;
    return nullptr;
}

// Repeats the levels above the floor once the table is used up. With 100 levels and a floor of 20
// the span is 80: level 101 gives 21, 179 gives 99, 180 has remainder 0 and gives 100, and 181
// starts again at 21.
int StaticDataManager::GetCycleTargetLevel(int targetLevel) const {
    const int n = m_maxLevel;
    const int floor = CYCLE_FLOOR;
    const int d = n - floor;
    int t;
    // A remainder by zero is undefined, and so is the lowest int by -1, so both spans are handled
    // before the division.
    if (d == 0) t = targetLevel - n;
    else if (d == -1) t = 0;
    else t = (targetLevel - n) % d; // the remainder takes the dividend's sign
    return t != 0 ? floor + t : n;
}

StaticDataManager::Rows<DRChangeAlbums> StaticDataManager::GetChangeAlbums() const {
    Rows<DRChangeAlbums> inProgress, completed, notStarted;
    if (!m_tables) return inProgress;
    for (const auto& album : AllRows<DRChangeAlbums>(*m_tables)) {
        // Ownership is tested first, so completion is asked only of started albums. A completed
        // album whose reward is not yet taken stays in progress and so near the top of the result.
        if (!AlbumHasOwnedSkin(*album)) notStarted.push_back(album);
        else if (AlbumCompletedAndRewarded(album->Id())) completed.push_back(album);
        else inProgress.push_back(album);
    }
    inProgress.insert(inProgress.end(), completed.begin(), completed.end());
    inProgress.insert(inProgress.end(), notStarted.begin(), notStarted.end());
    return inProgress;
}

std::shared_ptr<const DRChangeAlbums> StaticDataManager::GetChangeAlbumInfo(int albumId) const {
    return m_tables ? m_tables->GetDataRow<DRChangeAlbums>(albumId) : nullptr;
}

std::shared_ptr<const DRChangeAlbums4Npc> StaticDataManager::GetChangeAlbumInfo4Npc(int albumId) const {
    return m_tables ? m_tables->GetDataRow<DRChangeAlbums4Npc>(albumId) : nullptr;
}

StaticDataManager::Rows<DRChangeAlbums4Npc> StaticDataManager::GetChangeAlbums4Npc() const {
    Rows<DRChangeAlbums4Npc> shown;
    if (!m_tables) return shown;
    for (const auto& album : AllRows<DRChangeAlbums4Npc>(*m_tables))
        if (CanNpcAlbumShow(*album)) shown.push_back(album);
    return shown;
}

StaticDataManager::Rows<DRLegendTaskInfo> StaticDataManager::GetLegendCatalogInfos(bool ascending, bool orderByScore) const {
    Rows<DRLegendTaskInfo> parts;
    if (!m_tables) return parts;
    const std::vector<int> line = StoryLine();
    auto position = [&](int id) { return static_cast<int>(std::find(line.begin(), line.end(), id) - line.begin()); };
    for (const auto& row : AllRows<DRLegendTaskInfo>(*m_tables))
        if (position(row->Id()) < static_cast<int>(line.size())) parts.push_back(row);
    // Distinct rows have distinct positions (their ids' first places in the line), so a
    // stable sort by position is a total order.
    std::stable_sort(parts.begin(), parts.end(), [&](const auto& a, const auto& b) {
        return ascending ? position(a->Id()) < position(b->Id()) : position(a->Id()) > position(b->Id());
    });
    if (orderByScore)
        std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
            // Higher scores come first. Because the sort is stable, parts with equal scores keep
            // the story order set above, ascending or descending.
            return EpisodeScore(a->ShowPartIdx()) > EpisodeScore(b->ShowPartIdx());
        });
    return parts;
}

std::string StaticDataManager::GetAttributionEventToken(std::string_view path) const {
    for (const auto& row : PathList)
        if (row->EventName() == path) {
            Log::Info("[{}] attribution token of {}: {}", TAG, path, row->EventToken());
            return row->EventToken();
        }
    Log::Info("[{}] no attribution token for {}", TAG, path);
    // An unknown path is handed back unchanged, so the result is not empty just because no token
    // matched. PathList holds only the rows of the app identifier given to Init.
    return std::string(path);
}

std::shared_ptr<const ChangeJsonConfigModel> StaticDataManager::GetJsonModel(const std::string& jsonPath) const {
    const auto found = m_jsonModelDic.find(jsonPath);
    // Null means nothing is cached for the path; a null stored by CacheJsonModel reads the same
    // way.
    return found == m_jsonModelDic.end() ? nullptr : found->second;
}

void StaticDataManager::CacheJsonModel(const std::string& jsonPath, std::shared_ptr<const ChangeJsonConfigModel> model) {
    // Storing under a known path replaces the model, while holders of the earlier one keep it
    // alive through their own pointer.
    m_jsonModelDic[jsonPath] = std::move(model);
}

bool StaticDataManager::IsRemoteConfig4Debug() const { return ReadRemoteConfigSwitch(); }
void StaticDataManager::SetRemoteConfig4Debug(bool on) { WriteRemoteConfigSwitch(on); }

} // namespace brindle
