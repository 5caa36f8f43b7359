/*
 * Loads, repairs, queries and stores the merge record, with m_model as the one state the methods
 * share. The constructor reads the saved record or builds a fresh one from the template;
 * OnRegister then indexes the item table by chain, and the chain queries answer from those
 * indexes. While the board is played, SyncMergeData writes the tiles back into the record, raises
 * the reached levels and recounts the items. Changes end in Save, which asks for a delayed write,
 * and Serialize supplies the text for it.
 */
#include "game/merge/MergeProxy.h"

#include "game/makeover/TaskManager.h"

#include "game/core/AssetUtility.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/SaveJson.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

// Empty cells and slots are written as null; a cell without picks has no "picks" key.
inline void to_json(SaveJson::Json& j, const MergeCellData& cell) {
    j = {{"Id", cell.Id}, {"Mask", cell.Mask}, {"PdNum", cell.PdNum}, {"Time", cell.Time}, {"LstPTime", cell.LstPTime}};
    if (cell.picks) j["picks"] = *cell.picks;
}
inline void from_json(const SaveJson::Json& j, MergeCellData& cell) {
    // Throwing refuses an entry of the wrong shape instead of letting it pass as an item with
    // default values.
    if (!j.is_object()) throw std::runtime_error("a merge cell must be an object");
    SaveJson::Read(j, "Id", cell.Id);
    SaveJson::Read(j, "Mask", cell.Mask);
    SaveJson::Read(j, "PdNum", cell.PdNum);
    SaveJson::Read(j, "Time", cell.Time);
    SaveJson::Read(j, "LstPTime", cell.LstPTime);
    SaveJson::Read(j, "picks", cell.picks);
}
inline void to_json(SaveJson::Json& j, const std::vector<std::shared_ptr<MergeCellData>>& cells) {
    j = SaveJson::Json::array();
    // An empty place is written too, since the position in the array is the cell or slot number.
    for (const auto& cell : cells) j.push_back(cell ? SaveJson::Json(*cell) : SaveJson::Json(nullptr));
}
inline void from_json(const SaveJson::Json& j, std::vector<std::shared_ptr<MergeCellData>>& cells) {
    if (!j.is_array()) throw std::runtime_error("a cell list must be an array");
    cells.clear();
    for (const auto& entry : j) cells.push_back(entry.is_null() ? nullptr : std::make_shared<MergeCellData>(entry.get<MergeCellData>()));
}

BRINDLE_SAVE_FIELDS(MergeOrderData, orderID, orderItems, customerID, orderType, activityType, createTimestamp,
                    activityBit, activityCanClaim, isAddOne, totalCoins)
inline void to_json(SaveJson::Json& j, const std::vector<std::shared_ptr<MergeOrderData>>& orders) {
    j = SaveJson::Json::array();
    // Null orders are skipped, so positions in the saved list can differ from those in memory.
    for (const auto& order : orders)
        if (order) j.push_back(SaveJson::Json(*order));
}
inline void from_json(const SaveJson::Json& j, std::vector<std::shared_ptr<MergeOrderData>>& orders) {
    if (!j.is_array()) throw std::runtime_error("an order list must be an array");
    orders.clear();
    for (const auto& entry : j) orders.push_back(std::make_shared<MergeOrderData>(entry.get<MergeOrderData>()));
}
BRINDLE_SAVE_FIELDS(MergeStoreGroupData, endTime, claimTimes, itemList)
BRINDLE_SAVE_FIELDS(MergeStoreData, group)
BRINDLE_SAVE_FIELDS(MergeModel, version, MapData, MapLayer, Bags, CurMaxLvMap, TutorialStep, totalMerge, orders,
                    pendingItems, currentGuideOrderId, finishOrderCount, finishActivityOrderCount,
                    continualUseEnergyButNoOrderFinishCount, continualMergeButNoOrderFinishCount,
                    pendingOrderOfEmptyOrder, storeData, booster)
BRINDLE_SAVE_FIELDS(MergeLevel, Width, height, Element, Layer, LayerIcon)

namespace {

constexpr int kFirstSpecialType = 101;
// Both ends count: groups 101 to 200 pass the tests in GetMapGenerator and GetAllMapCell.
constexpr int kLastBoxType = 200;
constexpr int kShopUnlockGuideOrder = 6;
constexpr int kTaskSectionPastGuide = 2;
constexpr std::string_view kPickOneGroups[] = {"PickOneItemGroup1", "PickOneItemGroup2", "PickOneItemGroup3"};

// Drops empty pieces and warns about unreadable ones, so "101,,x,105" gives 101 and 105. A number
// too large for an int is dropped in the same way.
std::vector<int> IntList(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string piece(text.substr(start, comma - start));
        try {
            if (!piece.empty()) values.push_back(std::stoi(piece));
        } catch (const std::exception&) {
            Log::Warning("merge: '{}' in a configured id list is no number", piece);
        }
        start = comma + 1;
    }
    return values;
}

bool HasOutputs(const DRMergeCell& row) {
    const auto& ids = row.BBuildIds();
    // A list holding just -1 means no outputs, the same as an empty list.
    return !ids.empty() && !(ids.size() == 1 && ids[0] == -1);
}

// The section number of the makeover task manager's current task file; none without a file.
std::optional<int> CurrentTaskSection() {
    const auto& file = TaskManager::Instance().curJsonModel;
    return file ? std::optional<int>(file->sectionId) : std::nullopt;
}

} // namespace

MergeProxy::MergeProxy(std::string proxyName) : MirroredProxy(std::move(proxyName)) { Load(); }

void MergeProxy::Load() {
    MergeModel stored;
    m_hasRecord = LoadStored([&](const std::string& text, std::string& why) { return ReadModel(text, stored, why); });
    LoadTemplate();
    m_boardSize = mergeLevel ? mergeLevel->Width * mergeLevel->height : 0;
    // A record of version 0 or less gives way to a fresh board only while the flag is set;
    // clearing the flag keeps the next load from doing it again.
    const bool replaceOld = m_hasRecord && stored.version <= 0 && UserProxy::NeedResetMergeData;
    if (replaceOld) UserProxy::NeedResetMergeData = false;
    if (m_hasRecord && !replaceOld) {
        m_model = std::move(stored);
        // Without a template the saved cells themselves tell the board size.
        if (m_boardSize == 0) m_boardSize = static_cast<int>(m_model.MapData.size());
        return;
    }
    CreateData(m_boardSize);
}

void MergeProxy::LoadTemplate() {
    const std::string path = AssetUtility::GetAsset("MergeMap/" + std::string(kTemplateName) + ".json");
    // Cleared first, so a missing or unreadable template leaves null, and code using mergeLevel
    // has to test for that.
    mergeLevel = nullptr;
    auto& assets = Assets::Instance();
    const auto text = assets.Exists(path) ? assets.LoadBytes(path) : nullptr;
    if (!text || text->empty()) return;
    std::string why;
    auto level = ReadTemplate(*text, why);
    if (!level) {
        Log::Error("board template {} does not read: {}", path, why);
        return;
    }
    mergeLevel = std::make_shared<const MergeLevel>(std::move(*level));
}

std::optional<MergeLevel> MergeProxy::ReadTemplate(std::string_view text, std::string& why) {
    MergeLevel level;
    if (!SaveJson::FromText(text, level, why)) return std::nullopt;
    // Multiplied as long long, because 50000 x 50000 is 2.5 billion, which overflows a 32-bit int
    // before the limit could be checked.
    const long long cells = static_cast<long long>(level.Width) * level.height;
    if (level.Width < 1 || level.height < 1 || cells > kMaxTemplateCells) {
        why = fmt::format("a board of {} x {} cells", level.Width, level.height);
        return std::nullopt;
    }
    return level;
}

void MergeProxy::CreateData(int count) {
    m_model = MergeModel();
    if (!mergeLevel) {
        // The board reads empty until its template ships; nothing is saved over that.
        Log::Warning("merge: no board template {}; the board is empty and no record is saved", kTemplateName);
        m_model.Bags.assign(kMinBagSlots, nullptr);
        return;
    }
    m_model.MapLayer = mergeLevel->Layer;
    // Cells the template gives no layer for start uncovered, and surplus layers are cut off.
    m_model.MapLayer.resize(static_cast<std::size_t>(count), 0);
    m_model.Bags.assign(kMinBagSlots, nullptr);
    for (int index = 0; index < count; ++index) {
        // Cells past the end of Element count as 0, and a value of 0 or less makes an empty cell.
        const auto element = static_cast<std::size_t>(index) < mergeLevel->Element.size() ? mergeLevel->Element[static_cast<std::size_t>(index)] : 0;
        m_model.MapData.push_back(element > 0 ? std::make_shared<MergeCellData>(element) : nullptr);
    }
    CreateGuideOrder(0, -1, false);
    // Version 1 keeps a later Load from taking this record for an old one.
    m_model.version = 1;
    // Has to precede Save, which does nothing while there is no record.
    m_hasRecord = true;
    Save();
}

// The order matters: the chain indexes are built first, then items without a row are dropped, and
// only then are the remaining items counted and their recharges checked, as both need the row.
void MergeProxy::OnRegister() {
    OnReloadTable();
    customerIds = IntList(PlayerDataLinks::ConfigString("OrderCustomer"));
    mergeByGroup.clear();
    mergeGenerator.clear();
    mergeGroupOrder.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRMergeCell>()) {
        for (const auto& row : table->GetAllDataRows()) {
            // Rows are appended in table order, and GetDRMerge takes the row at position lv - 1 as
            // level lv. The table must therefore list each chain from level 1 upward without gaps.
            mergeByGroup[row->Group()].push_back(row);
            if (!HasOutputs(*row)) continue;
            // Tested before the next line, whose indexing creates the key; the other way round no
            // chain would enter the order list.
            if (!mergeGenerator.contains(row->Group())) mergeGroupOrder.push_back(row->Group());
            mergeGenerator[row->Group()].push_back(row);
        }
    }
    bool changed = false;
    if (m_hasRecord) {
        const std::size_t before = m_model.MapData.size() + m_model.Bags.size();
        DropItemsWithoutRow();
        changed = before != m_model.MapData.size() + m_model.Bags.size();
    }
    mergeNumMap.clear();
    for (std::size_t index = 0; index < m_model.MapData.size(); ++index) {
        auto& cell = m_model.MapData[index];
        if (!cell) continue;
        const int layer = index < m_model.MapLayer.size() ? m_model.MapLayer[index] : 0;
        if (layer >= 1) {
            // Covered cells always hold the template's items.
            if (mergeLevel && index < mergeLevel->Element.size() && cell->Id != mergeLevel->Element[index]) {
                cell->Id = mergeLevel->Element[index];
                changed = true;
            }
        } else if (layer == 0) {
            // Only uncovered items enter the counts, and a recharge that has run out marks the
            // record as changed.
            Count(*cell);
            changed |= cell->CheckResetPNum();
        }
    }
    if (m_hasRecord && m_model.Bags.size() < static_cast<std::size_t>(kMinBagSlots)) {
        m_model.Bags.resize(kMinBagSlots);
        changed = true;
    }
    for (const auto& item : m_model.Bags) {
        if (!item) continue;
        Count(*item);
        changed |= item->CheckResetPNum();
    }
    if (changed) Save();
    RefreshElementDifficulty();
}

// An item whose row left the table with a content update is dropped, since every reader of the
// record counts on its row.
void MergeProxy::DropItemsWithoutRow() {
    // While the table is not loaded every item would seem to lack its row, and the whole board and
    // bag would be emptied.
    if (!DataTables::Main().GetDataTable<DRMergeCell>()) return;
    auto drop = [](std::shared_ptr<MergeCellData>& cell, const char* where, std::size_t index) {
        if (!cell || cell->MergeCell()) return false;
        Log::Warning("merge: item {} in {} {} has no row any more; dropped", cell->Id, where, index);
        cell = nullptr;
        return true;
    };
    bool dropped = false;
    for (std::size_t i = 0; i < m_model.MapData.size(); ++i)
        if (drop(m_model.MapData[i], "cell", i)) {
            dropped = true;
            // The fog goes with the item, so the emptied cell does not stay covered.
            if (i < m_model.MapLayer.size()) m_model.MapLayer[i] = 0;
        }
    // The |= runs the drop for every slot, where a short-circuiting || would stop after the first
    // hit. Slots become empty but keep their numbers.
    for (std::size_t i = 0; i < m_model.Bags.size(); ++i) dropped |= drop(m_model.Bags[i], "bag slot", i);
    if (dropped) Save();
}

void MergeProxy::OnReloadTable() {
    // Cleared so that a repeated reload does not pile up groups; a blank setting still adds an
    // empty one.
    pickOneItems.clear();
    for (std::string_view key : kPickOneGroups) pickOneItems.push_back(IntList(PlayerDataLinks::ConfigString(key)));
    LoadTemplate();
}

void MergeProxy::Save() {
    // The flag is set by a stored record that reads, by a board built from the template and by
    // SyncMergeData.
    if (!m_hasRecord) return;
    RequestDebouncedSave();
    // During the tutorial the currencies are stored together with the board.
    if (!GuideFinish())
        if (UserProxy* user = ProxyManager::userProxy()) user->ManualSave();
}

std::string MergeProxy::Serialize() const { return WriteModel(m_model); }

bool MergeProxy::ReadModel(std::string_view text, MergeModel& model, std::string& why) {
    // Parsed into a local, so the caller's model stays untouched when the text is refused.
    MergeModel read;
    if (!SaveJson::FromText(text, read, why)) return false;
    model = std::move(read);
    return true;
}

std::string MergeProxy::WriteModel(const MergeModel& model) { return SaveJson::ToText(model); }

void MergeProxy::SetTutorialStep(int step) {
    // Set before saving, since Save asks GuideFinish, which then judges by the new step.
    m_model.TutorialStep = step;
    Save();
}

// Step 33 still belongs to the tutorial and step 34 ends it. A makeover section of 3 or more
// counts as finished whatever the step.
bool MergeProxy::GuideFinish() const {
    const auto section = CurrentTaskSection();
    return m_model.TutorialStep > kGuideFinishedStep || (section && *section > kTaskSectionPastGuide);
}

// Opens once the current guide order is 7 or higher, or by the same section rule as GuideFinish.
bool MergeProxy::ShopUnlock() const {
    const auto section = CurrentTaskSection();
    return m_model.currentGuideOrderId > kShopUnlockGuideOrder || (section && *section > kTaskSectionPastGuide);
}

// ---- Board --------------------------------------------------------------------------------

int MergeProxy::GroupOf(int itemId) {
    // Returns 0 for an id without a row, which callers treat as belonging to no chain.
    const auto row = DataTables::Main().GetDataRow<DRMergeCell>(itemId);
    return row ? row->Group() : 0;
}

int MergeProxy::LevelOf(int itemId) {
    const auto row = DataTables::Main().GetDataRow<DRMergeCell>(itemId);
    return row ? row->Level() : 0;
}

void MergeProxy::Count(const MergeCellData& cell) {
    if (const int group = GroupOf(cell.Id)) ++mergeNumMap[group];
}

// Overwrites without comparing, so callers first check that the level is higher than the recorded
// one.
void MergeProxy::RaiseReached(int group, int level) { m_model.CurMaxLvMap.Set(std::to_string(group), level); }

// Takes the tiles as the truth for items and the record as the truth for fog. The counts are
// rebuilt from zero, board first and then bag, so calling this twice does not count an item twice.
void MergeProxy::SyncMergeData(const std::vector<MergeTileView*>& tiles) {
    mergeNumMap.clear();
    // The lists only grow here; with fewer tiles than cells, the cells beyond them are left as
    // they are.
    if (m_model.MapData.size() < tiles.size()) m_model.MapData.resize(tiles.size());
    if (m_model.MapLayer.size() < tiles.size()) m_model.MapLayer.resize(tiles.size(), 0);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        MergeTileView* tile = tiles[index];
        const auto cell = tile ? tile->CellData() : nullptr;
        if (!cell) {
            m_model.MapData[index] = nullptr;
            m_model.MapLayer[index] = 0;
            continue;
        }
        m_model.MapData[index] = cell;
        // Fog only ever lifts.
        int& saved = m_model.MapLayer[index];
        // With a saved layer of 1, a tile showing 2 is set back to 1 and redrawn; a tile showing 0
        // lowers the saved layer to 0.
        if (tile->MaskLayer() > saved) {
            tile->SetMaskLayer(saved);
            tile->RefreshTile();
        } else {
            saved = tile->MaskLayer();
        }
        const int group = GroupOf(cell->Id);
        // Drawn before the save, so the box keeps its choices after a restart.
        if (MergeTypeUtils::IsPickOne(group) && !cell->picks) cell->picks = cell->GeneratePicks();
        // A covered item neither counts nor raises its chain's level until its fog is gone.
        if (saved != 0) continue;
        const int level = LevelOf(cell->Id);
        const int* reached = m_model.CurMaxLvMap.Find(std::to_string(group));
        // A chain not met before compares as 0, so its level 1 item already counts as progress.
        if (group && level > (reached ? *reached : 0)) {
            // Recorded first, so the guide order check and the difficulty refresh run with the new
            // level in place.
            RaiseReached(group, level);
            CheckCreateGuideOrder(cell->Id);
            RefreshElementDifficulty();
        }
        Count(*cell);
    }
    for (const auto& item : m_model.Bags) {
        if (!item) continue;
        Count(*item);
        const int group = GroupOf(item->Id);
        const int level = LevelOf(item->Id);
        if (group && level > GetMaxLevelByGroup(group)) {
            RaiseReached(group, level);
            CheckCreateGuideOrder(item->Id);
        }
    }
    m_hasRecord = true;
    // Marks the record as current, or a later Load could replace it as an old one.
    if (m_model.version <= 0) m_model.version = 1;
    Save();
}

std::shared_ptr<MergeCellData> MergeProxy::GetMergeData(int index) const {
    // An index off the board reads like an empty cell, so callers cannot tell the two apart.
    if (index < 0 || index >= static_cast<int>(m_model.MapData.size())) return nullptr;
    return m_model.MapData[static_cast<std::size_t>(index)];
}

int MergeProxy::GetMergeLayer(int index) const {
    if (index < 0 || index >= static_cast<int>(m_model.MapLayer.size())) return 0;
    return m_model.MapLayer[static_cast<std::size_t>(index)];
}

// ---- Chains -------------------------------------------------------------------------------

std::shared_ptr<const DRMergeCell> MergeProxy::GetDRMerge(int type, int lv) const {
    const auto found = mergeByGroup.find(type);
    if (found == mergeByGroup.end() || lv < 1 || lv > static_cast<int>(found->second.size())) return nullptr;
    return found->second[static_cast<std::size_t>(lv - 1)];
}

// The length is the number of rows; an unknown chain gives 1 rather than 0.
int MergeProxy::GetMaxLv(int type) const {
    const auto found = mergeByGroup.find(type);
    return found == mergeByGroup.end() ? 1 : static_cast<int>(found->second.size());
}

int MergeProxy::GetMaxLevelByGroup(int type) const {
    const int* reached = m_model.CurMaxLvMap.Find(std::to_string(type));
    if (!reached) return 0;
    // The saved level may exceed a chain that has since become shorter: 9 reached in a chain of 7
    // reads as 7, and a stored 0 reads as 1. The inner max keeps the upper bound from falling
    // below the lower, which std::clamp does not allow.
    return std::clamp(*reached, 1, std::max(1, GetMaxLv(type)));
}

// Tests only that the chain has an entry, whatever level it holds.
bool MergeProxy::GetHasUnlockMergeCell(int type) const { return m_model.CurMaxLvMap.Contains(std::to_string(type)); }

// The level comes from the caller and is not checked against the id. Getting the same id back
// means there is no next level.
int MergeProxy::GetNextLevelMergeId(int id, int lv) const {
    const int group = GroupOf(id);
    if (!group || lv >= GetMaxLv(group)) return id;
    const auto next = GetDRMerge(group, lv + 1);
    return next ? next->Id() : id;
}

// Covers uncovered board cells and the bag, as counted by OnRegister and SyncMergeData.
int MergeProxy::GetMergeCellNumByGroup(int type) const {
    const auto found = mergeNumMap.find(type);
    return found == mergeNumMap.end() ? 0 : found->second;
}

int MergeProxy::current_generator_kind_num() const {
    int kinds = 0;
    // Walks every number between the two chains, so a chain given a number in this range is
    // counted as a generator kind.
    for (int chain = static_cast<int>(MergeType::Wardrobe); chain <= static_cast<int>(MergeType::CoffeeMechine); ++chain)
        kinds += GetMaxLevelByGroup(chain) > 0 ? 1 : 0;
    return kinds;
}

// Equal items on the board each give an entry, but a bag item is added only when its id is not
// listed yet. Two equal generators on the board and a third in the bag give two entries.
std::vector<int> MergeProxy::GetMapGenerator() const {
    std::vector<int> ids;
    auto isBuilder = [](int id) {
        const int group = GroupOf(id);
        return group >= kFirstSpecialType && group <= kLastBoxType;
    };
    for (std::size_t index = 0; index < m_model.MapData.size(); ++index) {
        const auto& cell = m_model.MapData[index];
        if (cell && GetMergeLayer(static_cast<int>(index)) < 1 && isBuilder(cell->Id)) ids.push_back(cell->Id);
    }
    for (const auto& item : m_model.Bags)
        if (item && isBuilder(item->Id) && std::find(ids.begin(), ids.end(), item->Id) == ids.end()) ids.push_back(item->Id);
    return ids;
}

// Appends to the caller's list without clearing it, and leaves the bag out. The smaller of the
// asked area and the saved board limits the walk, so too large a size reads nothing past the end.
void MergeProxy::GetAllMapCell(int width, int height, std::vector<int>& currentTile) const {
    const int cells = std::min(width * height, static_cast<int>(m_model.MapData.size()));
    for (int index = 0; index < cells; ++index) {
        const auto& cell = m_model.MapData[static_cast<std::size_t>(index)];
        if (!cell || GetMergeLayer(index) >= 1) continue;
        const int group = GroupOf(cell->Id);
        if (group >= kFirstSpecialType && group <= kLastBoxType) currentTile.push_back(cell->Id);
    }
}

} // namespace brindle
