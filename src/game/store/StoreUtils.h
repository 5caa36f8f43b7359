// The reward string, the one text form every feature writes rewards, prices in kind and bundle
// contents in ("2,100;3,500" is 100 gems and 500 coins), turned into item lists and back, and the
// lookups every store and offer shares: the product row of a goods id or store product id, the
// advert-goods row, the activity that sells a product, the outfit-card and chest draws and the
// filter that pays an owned outfit as its worth. Nothing here keeps what it is given, and no
// list passed in is ever changed.
#pragma once

#include "game/tables/ItemData.h"

#include "engine/render/Graphic.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRActivityInfo;
class DRADUserPack;
class DRChestItem;
class DRItemAd;
class DRItemIAP;
class DRStoreItem;
struct StoreData;

// The three groups of a reward list.
enum class ItemCollectType : int { None = -1, Item = 1, Chest = 2, Card = 3 };

class StoreUtils {
public:
    // Product rows are goods ids plus this offset.
    static constexpr int kIapRowOffset = 1000;
    static constexpr int kChestAll = 407;
    static constexpr std::string_view kVipExtraGemsKey = "Game.Vip.Reward.Buy.Diamond";

    // ---- Reward strings ------------------------------------------------------------------
    // Parses entries in order; at the first bad piece it stops and returns what came before,
    // unmerged. `removeRepeat` sums repeated ids into their first entry.
    static std::vector<ItemData> GetItems(std::string_view rewardStr, bool removeRepeat = false);
    static std::vector<ItemData> GetItems(const std::string* rewardStr, bool removeRepeat = false);
    // One entry per id in the order of first appearance, counts summed.
    static std::vector<ItemData> GetItemsByFilter(const std::vector<ItemData>& items);
    // The canonical text: "id,count" joined by ";", all chests (407) spelled out as 401-403.
    static std::string GetItems4RewardStr(const std::vector<ItemData>& items);
    static std::optional<ItemData> GetItemData(const std::vector<ItemData>& items, ItemType type);
    // Each outfit the player already owns replaced by the entries of its worth.
    static std::vector<ItemData> GetItemDataWithSkinFilter(const std::vector<ItemData>& items);
    // Item, Chest and Card lists in that order, each present.
    static std::vector<std::pair<ItemCollectType, std::vector<ItemData>>> GetRewardByType(const std::vector<ItemData>& items);
    // The configured VIP extra gems added to the gem entry (or appended as one).
    static std::vector<ItemData> AddVipExtraDiamond(const std::vector<ItemData>& items);

    // ---- Row lookups (first match in table order, none when nothing matches) ----------------
    static std::shared_ptr<const DRItemIAP> GetItemIAP(int goodsID);
    static std::shared_ptr<const DRItemIAP> GetItemIAP(std::string_view productID);
    static std::shared_ptr<const DRItemAd> GetItemAd(int goodsID);
    // The activity whose product list names the product, given as its row id or its goods id.
    static std::shared_ptr<const DRActivityInfo> GetActivityInfoByIAPId(int iapID);
    // Gem packs of the store, named by goods id (8-13) or row id (1008-1013).
    static bool IsGemsIapItem(const DRItemIAP& item);
    // Whether a product list entry names the product of row `rowId` (row id or goods id).
    static bool MatchesProduct(int entry, int rowId) { return entry == rowId || entry == rowId - kIapRowOffset; }

    // ---- Store rows --------------------------------------------------------------------------
    // A goods row of the store list and the title row of its group; the chest store's likewise;
    // and a goods row of the heavy advert watchers' packs (group, type 1, product, style).
    static StoreData GenStoreData(const DRStoreItem& row);
    static StoreData GenStoreTitleData(const DRStoreItem& row);
    static StoreData GenStoreData(const DRChestItem& row);
    static StoreData GenStoreTitleData(const DRChestItem& row);
    static StoreData GenStoreData(const DRADUserPack& row);

    // ---- Store pictures (the "Store" atlas; a missing one warns once by name) ---------------
    // Coins show a pile of coins, everything else a pile of gems.
    static SpritePtr GetRewardSprite(int itemId, int count);
    // A pile that grows with the count: coins by the coin steps, step tickets by the ticket
    // steps, everything else by the gem steps.
    static SpritePtr GetRewardSpriteByNum(int itemId, int count);
    static SpritePtr GetGemSprite(int itemId, int count);
    static SpritePtr GetStarSprite(int itemId, int count);
    static SpritePtr GetTicketSprite(int itemId, int count);
    static SpritePtr GetBoosterSprite(int itemId, int count);
    // The pack picture of an item: gems of goods 1 the small pack, other gems the large one.
    static SpritePtr GetPackSprite(int itemId, int goodsId);
    // The picture names the operations above choose.
    static std::string_view GemSpriteName(int count);
    static std::string_view StarSpriteName(int count);
    static std::string_view TicketSpriteName(int count);
    static std::string_view BoosterSpriteName(int count);
    static std::string_view PackSpriteName(int itemId, int goodsId);
    static std::string_view RewardSpriteName(int itemId);
    static std::string_view RewardSpriteByNumName(int itemId, int count);

    // ---- Draws ---------------------------------------------------------------------------
    static std::vector<ItemData> GetChestItems(ItemType chest, const std::vector<ItemData>& exclude);
    static std::vector<ItemData> GetEpicChestItem(const std::vector<ItemData>& exclude);
    static std::vector<ItemData> GetClassicalChestItem(const std::vector<ItemData>& exclude);
    static std::vector<ItemData> GetNormalChestItem(const std::vector<ItemData>& exclude);
    static std::optional<ItemData> GetCardItem(ItemType card);
    // Each card placeholder (404-406) replaced by one drawn card; dropped when none is drawn.
    static std::vector<ItemData> ChangeCardItem(const std::vector<ItemData>& items);
};

} // namespace brindle
