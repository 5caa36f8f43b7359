// The save proxy of the merge mode ("MergeProxy", mirrored to the game server): the board and its
// fog, the bag, orders, waiting items, reached chain levels, tutorial step and counters, built
// fresh from the board template "Merge1" on a first run. It also keeps the indexes over the
// "MergeCell" table (the item chains) that the board, dialogs, store and analytics query.
#pragma once

#include "game/merge/MergeModel.h"
#include "game/tables/StoreEntries.h"
#include "game/playerdata/MirroredProxy.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRItemAd;
class DRMergeCell;

// What a board tile shows of its cell: the saved item it holds and its fog layer.
class MergeTileView {
public:
    virtual ~MergeTileView() = default;
    virtual std::shared_ptr<MergeCellData> CellData() const = 0;
    virtual int MaskLayer() const = 0;
    virtual void SetMaskLayer(int layer) = 0;
    virtual void RefreshTile() = 0;
};

class MergeProxy final : public MirroredProxy {
public:
    static constexpr std::string_view kName = "MergeProxy";
    static constexpr std::string_view kTemplateName = "Merge1";
    static constexpr int kMinBagSlots = 5;
    static constexpr int kGuideFinishedStep = 33;
    static constexpr int OrderIDOffset = 10000;
    static constexpr int continualUseEnergyButNoOrderFinishMaxCount = 150;
    static constexpr int continualMergeButNoOrderFinishMaxCount = 150;
    static constexpr int recursionTimeWhenOrderSame = 4;

    // The most cells a board template may name; a larger or empty size is refused, so a damaged
    // template never sizes the board past what its save can hold.
    static constexpr int kMaxTemplateCells = 32 * 32;

    explicit MergeProxy(std::string proxyName = std::string(kName));

    // A board template's text as the board reads it; none, with the reason, when it is refused.
    static std::optional<MergeLevel> ReadTemplate(std::string_view text, std::string& why);
    // The stored board record's text and back; false with the reason for a text that is no record.
    static bool ReadModel(std::string_view text, MergeModel& model, std::string& why);
    static std::string WriteModel(const MergeModel& model);

    MergeModel& Model() { return m_model; }
    const MergeModel& Model() const { return m_model; }

    void OnRegister() override;
    void OnReloadTable() override;
    void Save() override;

    int TutorialStep() const { return m_model.TutorialStep; }
    void SetTutorialStep(int step);
    bool GuideFinish() const;
    // One more (empty) bag place while the bag has fewer places than "BagPlace" has rows; saves.
    void AddBagPlace();
    bool ShopUnlock() const;

    // ---- Board write-back and reads --------------------------------------------------------
    // The board's 63 tiles in cell order, none for an empty cell. Keeps each tile's own item.
    void SyncMergeData(const std::vector<MergeTileView*>& tiles);
    std::shared_ptr<MergeCellData> GetMergeData(int index) const;
    int GetMergeLayer(int index) const;
    int BoardSize() const { return m_boardSize; }

    // ---- Chain queries ---------------------------------------------------------------------
    std::shared_ptr<const DRMergeCell> GetDRMerge(int type, int lv) const;
    int GetMaxLv(int type) const;
    int GetMaxLevelByGroup(int type) const;
    bool GetHasUnlockMergeCell(int type) const;
    int GetNextLevelMergeId(int id, int lv) const;
    int GetMergeCellNumByGroup(int type) const;
    int current_generator_kind_num() const;
    std::vector<int> GetMapGenerator() const;
    void GetAllMapCell(int width, int height, std::vector<int>& currentTile) const;
    // The item info dialog's lists (MergeProxyInfo.cpp). The chain of `row` with every level above
    // the reached one blanked (null), `row` itself always kept; `curCell` the chain's level 1.
    std::vector<std::shared_ptr<const DRMergeCell>> GetMergeItemLessLevel(const DRMergeCell& row,
                                                                        std::shared_ptr<const DRMergeCell>& curCell) const;
    // Up to 4 makers of the chain of `row`, highest level first: those on the board, else those
    // reached, else the first maker of its level 1; empty for a collectable.
    std::vector<std::shared_ptr<const DRMergeCell>> GetMergeGenerateBy(const DRMergeCell& row) const;
    // The distinct rows `row` produces, in output order.
    std::vector<std::shared_ptr<const DRMergeCell>> GetMergeGenerates(const DRMergeCell& row) const;
    // What the next level of a maker produces that `row` does not, in the next level's order.
    std::vector<std::shared_ptr<const DRMergeCell>> GetMergeNextLvGenerates(const DRMergeCell& row) const;

    // ---- Orders (MergeProxyOrders.cpp) -------------------------------------------------------
    static constexpr int kEmptyCustomer = 17200;
    static constexpr int kWinnerShareCustomer = 17205;
    static constexpr int kMaxRandomOpenOrders = 7;
    static constexpr int kMinMakerLevel = 4;
    static constexpr int kEntryCheckGuideOrder = 10;
    // Makes an order record; its coins are the summed task values of its items.
    static std::shared_ptr<MergeOrderData> CreateOrderData(int orderID, std::vector<int> orderItems, int customerID,
                                                           MergeOrderType orderType, int activityType, bool isAddOne);
    void CreateGuideOrder(int nextId, int stack, bool skipCheckFull);
    void CheckCreateGuideOrder(int triggerId);
    void CreateCreateOrder();
    void CreateEmptyOrder();
    void CheckFinishEmptyOrder();
    void FinishOrder(const std::shared_ptr<MergeOrderData>& order);
    void FinishActivityOrder(const std::shared_ptr<MergeOrderData>& order);
    void CreateRetainOrder(int orderCount);
    void CheckRetainUserOrder();
    void AddContinualUserEnergyCount();
    void AddContinualMergeCount();
    void CreateClearStorageOrder(int topLevelItemId);
    bool CheckShouldCreateRetainAndClearStorageOrder() const;
    void CheckOrderLegitimate();
    // Whether a board cell or bag slot not yet counted in this card refresh holds the item.
    bool CheckHasOrderItem(int id);
    void ClearCheckOrderItemTargetedMap();
    bool HasAnyOrderFinish() const;
    int GetOrderNumByType(int orderType) const;
    int GetItemCountInOrder(int itemId) const;
    int CreateCustomerId();
    bool ExistSameOrder(const std::vector<int>& items) const;
    static int CompareOrders(const MergeOrderData& a, const MergeOrderData& b);
    static int GetWinnerShareOrderTime();
    // The Winner Share order of the current stage, unless one is open; saves.
    void CreateWinnerShareOrder();
    // True when no Winner Share order is open or the open one is younger than "Winner.OrderTime";
    // an order that has reached that age is closed and saved, and the answer is false.
    bool CheckExpiredActivityOrder();
    // Marks the open Winner Share order, if any, as closed; saves.
    void SetAcitivityOrderExpired();
    bool IsHasWinnerShareActivity() const;
    static bool IsFirstGuide(const MergeOrderData& order);
    // The item draw of random orders.
    std::vector<int> CreateCreateOrderItems(bool hasAddOne, bool& addOne, int difficulty);
    // How many items an order asks for, from a roll in 0..99.
    static int OrderItemCount(int roll);
    void RefreshElementDifficulty();
    void GetDifficulty(int needClickCount, const DRMergeCell& mergeCell, OrderedMap<int, float>& difficulty) const;
    std::vector<int> GetOrderCanGetElements(const std::vector<int>& currentGetElements) const;
    int GetElementMinLvWithBuilder(int elementMergeType, int defaultMinLv) const;
    int GetElementMaxLvWithBuilder(int elementMergeType, int defaultMaxLv) const;
    int FindMaxLevelInOrder() const;
    // A level in [low, maxLevel] weighted by the story's progress p (0 to 1) and a roll in [0, 1].
    static int GetRandomLevel(int maxLevel, bool canAddOne, bool& getMaxLevel, bool& addOne, int defaultMinLv,
                              float progress, float roll01);
    static float StoryProgress();
    OrderedMap<int, float> elementDifficulty;
    std::vector<int> mCheckOrderItemTargetedMap;
    std::vector<int> mCheckOrderItemTargetedBag;

    // ---- Orders, as the board reads them --------------------------------------------------
    bool CheckItemIsInOrder(int itemId) const;
    bool CheckHasOrderByType(int orderType) const;
    // Whether some open order wants the item, and whether one wanting it has all its items.
    void CheckItemIsInOrder(int itemId, bool& isInOrder, bool& isAllInOrder) const;

    // ---- Bag and booster -------------------------------------------------------------------
    bool HasEmptyBag() const;
    // A bag slot holding the item and not among those already taken.
    bool TryGetItemFromBag(int id, int& bagIndex, const std::vector<int>& checkContain) const;
    // Empties the slot and closes the gap: the rest keep their order at the front; saves.
    void DeleteItemFromBag(int bagIndex);
    // An open Activity order records whether it can be claimed: complete and not yet expired.
    void PreloadFinishActivityOrder(const std::shared_ptr<MergeOrderData>& order, bool isFinish);
    // Puts the item in the first empty slot and saves; false when the bag is full.
    bool PushMergeItemToBag(const std::shared_ptr<MergeCellData>& cellData);
    // The slot's item; null for an empty slot or an index outside the bag.
    std::shared_ptr<MergeCellData> GetItemFromBag(int bagIndex) const;
    // Puts the item in the first empty slot among the three base slots; false when they are full.
    bool MoveMergeItemToInitedBag(const std::shared_ptr<MergeCellData>& cellData);
    // Removes up to `count` places from the end, never below kMinBagPlaces; an item in a removed
    // place moves to an empty base slot or, failing that, joins the items waiting for the board.
    static constexpr int kMinBagPlaces = 3;
    void RemoveBagPlace(int count);
    // Items granted from outside the board wait here, oldest first, until the player places them.
    // Adding saves and redraws the board's waiting-items button; deleting does not save (the
    // placing's board write-back has already asked for a save).
    void AddPendingItem(int id);
    void AddPendingItems(const std::vector<int>& ids);
    const std::vector<int>& GetPendingItems() const { return m_model.pendingItems; }
    void DeletePendingItem(int index);
    // Developer aid: one log line of the item difficulty figures.
    void LogDifficulties() const;
    static constexpr int kBoosterX2Bit = 2;
    static constexpr int kBoosterX4Bit = 4;
    bool BoosterX2() const { return (m_model.booster & kBoosterX2Bit) != 0; }
    bool BoosterX4() const { return (m_model.booster & kBoosterX4Bit) != 0; }
    void SetBoosterX2(bool on);
    void SetBoosterX4(bool on);

    // Memory-only state, rebuilt at every start.
    std::shared_ptr<const MergeLevel> mergeLevel;
    std::map<int, std::vector<std::shared_ptr<const DRMergeCell>>> mergeByGroup;
    std::map<int, std::vector<std::shared_ptr<const DRMergeCell>>> mergeGenerator;
    std::vector<int> mergeGroupOrder;   // the chains of mergeGenerator in the order first met
    std::map<int, int> mergeNumMap;
    std::vector<int> customerIds;
    std::vector<std::vector<int>> pickOneItems;

protected:
    std::string Serialize() const override;

private:
    void Load();
    void LoadTemplate();
    void CreateData(int count);
    void DropItemsWithoutRow();
    void Count(const MergeCellData& cell);
    static int GroupOf(int itemId);
    static int LevelOf(int itemId);
    void RaiseReached(int group, int level);

    MergeModel m_model;
    int m_boardSize = 0;
    bool m_hasRecord = false;

public:
    // ---- Merge store state (MergeProxyStore.cpp) ---------------------------------------------
    // Per store group (keyed by the group's goods id): the next refresh, the claims of each goods
    // since, and the group's drawn item list. Refreshed lazily when a caller asks after its end.
    static constexpr int kHotSaleMinItems = 6;
    static constexpr int kRandomOfferSize = 6;
    static constexpr int kLastStoreChain = 14;
    static constexpr int kFragmentChancePercent = 50;
    // The registered merge save; none before the saves are loaded.
    static MergeProxy* Find();
    // Creates the group's state when missing; renews it when forced or due: claims back to 0, a
    // new list drawn for a drawn group, the next end on the group's grid from local midnight.
    void CheckAndRefreshMergeStoreGroup(int groupGoodsId, bool forceRefresh);
    // The group's state, created (and refreshed) when missing.
    MergeStoreGroupData& GetMergeStoreGroupData(int groupGoodsId);
    // The group's item list; an empty one is drawn anew, stored and saved.
    std::vector<int> GetMergeStoreGroupItemList(int groupGoodsId);
    // Time to the group's refresh as "HH:MM:SS" (total hours); a due group is refreshed first.
    std::string GetMergeStoreGroupRefreshTime(int groupGoodsId);
    // maxTimes minus the goods' claims in the group; maxTimes without state.
    int GetMergeStoreItemLeftTimes(int groupGoodsId, int goodsId, int maxTimes) const;
    // Adds claims of goods in a group and saves.
    void AddMergeStoreItemClaimTimes(int groupGoodsId, int goodsId, int times);
    // Whether the board has reached enough gem-priced items for the hot sale; once true, true
    // for the rest of the run.
    bool CheckMergeItems4StoreHotSale();
    // The gem-priced items of every reached chain (level 2 or more), levels 1 to the reached one.
    std::vector<std::shared_ptr<const DRMergeCell>> GetValidMergeItemList() const;
    // `num` random ids of the valid list; none when it holds fewer.
    std::vector<int> GetRandomMergeItems(int num) const;
    // A random level-1 piece of a reached generator chain in about half the draws, else -1.
    int GetRandomMergeFragment() const;
    // A drawn group's new offer: six items, the last a generator piece when one was drawn.
    std::vector<int> GetRandomMergeItemList(const DRItemAd& info) const;
    // Whether the merge shop is open and the item is on sale in the store.
    static bool CanSale(int itemId);
    // The first sale entry of the item (its store tab), none when it is not on sale.
    static std::optional<StoreMergeData> GetStoreMergeData(int itemId);

private:
    MergeStoreGroupData& StoreGroup(int groupGoodsId);
    bool m_hasEnoughMergeItems4StoreHotSale = false;
};

} // namespace brindle
