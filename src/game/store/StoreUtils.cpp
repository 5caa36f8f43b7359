/*
 * Reads reward strings into item lists, reshapes and writes such lists, draws the contents of
 * chests and cards, finds product rows, and turns table rows into store entries and counts into
 * picture names. A reward string passes through Split and ParseInt to become ItemData, and the
 * list functions then return new lists and leave their input as it was. Chest and card draws roll
 * for extras or a grade first and then ask the album rules for an outfit. Picture functions come
 * in pairs, one choosing a name and one fetching that frame from the store atlas.
 */
#include "game/store/StoreUtils.h"

#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/StoreEntries.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRADUserPack.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRChestItem.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRStoreItem.h"

#include "engine/random/Random.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/tables/rows/DRSkinInfo.h"

#include <algorithm>
#include <climits>
#include <charconv>
#include <fmt/format.h>

namespace brindle {

namespace {

constexpr int kGemsIapIdList[] = {8, 9, 10, 11, 12, 13};
constexpr ChangeSetGrade kNormalOrClassical[] = {ChangeSetGrade::normal, ChangeSetGrade::classical};

// Chance rolls and the grade choice of GetCardItem share this one stream. Adding, dropping or
// reordering a draw therefore shifts the results of those that follow.
RandomStream& Draws() { return Random::Stream("store.draws"); }
// A uniform chance roll from 0 to 99.
int Roll() { return Draws().Range(0, 100); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal 32-bit integer with optional surrounding white space and an optional sign.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" is refused, and so is a number too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty pieces are kept: "a;" gives "a" and an empty piece, and an empty text gives one empty
// piece. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// An outfit of the grade drawn by the album rules, avoiding the excluded ones where they can.
std::optional<ItemData> GetRandomSkin(ChangeSetGrade grade, const std::vector<ItemData>* exclude) {
    // The exclusion list may be null, as it is for cards. The result is a single outfit carrying
    // the grade that was asked for, or nothing when the album rules find none.
    const auto skin = ChangeAlbumUtils::GetRandomSkin(grade, exclude);
    if (!skin) return std::nullopt;
    return ItemData(skin->Id(), 1, grade);
}

// The roll is made by the caller while it builds the argument, so it uses up a draw whether or not
// the item is added.
void AddIf(bool hit, std::vector<ItemData>& items, ItemType id, ChangeSetGrade grade) {
    if (hit) items.emplace_back(static_cast<int>(id), 1, grade);
}

// The outfit goes last, behind the extras. When none can be drawn the extras are returned alone,
// and that list may be empty.
std::vector<ItemData> ChestWithSkin(std::vector<ItemData> items, ChangeSetGrade grade, const std::vector<ItemData>& exclude) {
    if (auto skin = GetRandomSkin(grade, &exclude)) items.push_back(*skin);
    return items;
}

} // namespace

// A null pointer counts as a reward of nothing.
std::vector<ItemData> StoreUtils::GetItems(const std::string* rewardStr, bool removeRepeat) {
    if (!rewardStr) return {};
    return GetItems(std::string_view(*rewardStr), removeRepeat);
}

// The form is "id,num;id,num". An empty text or "-1" means no items, and fields after the second
// are ignored. Reading stops at the first piece that is not a pair of numbers and keeps what came
// before: "2,100;3,x;4,5" gives only 100 of item 2.
std::vector<ItemData> StoreUtils::GetItems(std::string_view rewardStr, bool removeRepeat) {
    std::vector<ItemData> items;
    if (rewardStr.empty() || rewardStr == "-1") return items;
    for (std::string_view piece : Split(rewardStr, ';')) {
        const auto fields = Split(piece, ',');
        if (fields.size() < 2) return items;
        const auto id = ParseInt(fields[0]);
        const auto num = ParseInt(fields[1]);
        if (!id || !num) return items;
        items.emplace_back(*id, *num);
    }
    return removeRepeat ? GetItemsByFilter(items) : items;
}

// Merges by id alone. The first entry of an id keeps its place and its other fields, and later
// ones add only their number: (2,100), (3,5), (2,50) become (2,150), (3,5).
std::vector<ItemData> StoreUtils::GetItemsByFilter(const std::vector<ItemData>& items) {
    std::vector<ItemData> merged;
    for (const ItemData& item : items) {
        auto first = std::find_if(merged.begin(), merged.end(), [&](const ItemData& kept) { return kept.id == item.id; });
        if (first == merged.end()) merged.push_back(item);
        // A repeated item adds up without wrapping: a reward string is outside data.
        else first->num = static_cast<int>(std::clamp<long long>(static_cast<long long>(first->num) + item.num, INT_MIN, INT_MAX));
    }
    return merged;
}

// Writes the form that GetItems reads, without grades. The kChestAll item has no entry of its own:
// it becomes an epic, a classical and a normal chest, each with the full number, so 2 of it are
// written as three entries of 2.
std::string StoreUtils::GetItems4RewardStr(const std::vector<ItemData>& items) {
    std::string text;
    auto append = [&text](int id, int num) {
        if (!text.empty()) text += ';';
        text += fmt::format("{},{}", id, num);
    };
    for (const ItemData& item : items) {
        if (item.id == kChestAll) {
            for (ItemType chest : {ItemType::chest_epic, ItemType::chest_classical, ItemType::chest_normal})
                append(static_cast<int>(chest), item.num);
        } else {
            append(item.id, item.num);
        }
    }
    return text;
}

// Returns a copy of the first match, so a later entry of the same type is not seen. Merge the list
// first when the total matters.
std::optional<ItemData> StoreUtils::GetItemData(const std::vector<ItemData>& items, ItemType type) {
    for (const ItemData& item : items)
        if (item.id == static_cast<int>(type)) return item;
    return std::nullopt;
}

// Replaces an outfit the player already has with the items its table row gives as its worth. An
// empty worth removes the entry, and the items put in are not checked again. Without player data
// the list comes back unchanged.
std::vector<ItemData> StoreUtils::GetItemDataWithSkinFilter(const std::vector<ItemData>& items) {
    const UserProxy* user = ProxyManager::userProxy();
    std::vector<ItemData> filtered;
    for (const ItemData& item : items) {
        // The table row is looked up for outfits only; other items go straight to the copy below.
        const auto skin = item.IsSkinItem() ? item.DRSkinInfo() : nullptr;
        if (skin && user && user->HasHeroSkin(item.id, true, true)) {
            for (const ItemData& worth : GetItems(skin->Worth())) filtered.push_back(worth);
        } else {
            filtered.push_back(item);
        }
    }
    return filtered;
}

// The three groups are returned even when empty, in the fixed order Item, Chest, Card, and items
// keep their order within each.
std::vector<std::pair<ItemCollectType, std::vector<ItemData>>> StoreUtils::GetRewardByType(const std::vector<ItemData>& items) {
    std::vector<std::pair<ItemCollectType, std::vector<ItemData>>> groups = {
        {ItemCollectType::Item, {}}, {ItemCollectType::Chest, {}}, {ItemCollectType::Card, {}}};
    for (const ItemData& item : items) {
        // The number is a position in the list above, so the two must change together. Item 402
        // goes to 1 (Chest), 405 to 2 (Card) and 407 to 0 (Item).
        const std::size_t group = item.id >= 401 && item.id <= 403 ? 1 : item.id >= 404 && item.id <= 406 ? 2 : 0;
        groups[group].second.push_back(item);
    }
    return groups;
}

// Raises the diamonds in a copy of the list. A list without diamonds gets a new entry at its end,
// even when the configured extra is 0.
std::vector<ItemData> StoreUtils::AddVipExtraDiamond(const std::vector<ItemData>& items) {
    const int extra = PlayerDataLinks::ConfigInt(kVipExtraGemsKey, 0);
    std::vector<ItemData> result = items;
    bool hasGems = false;
    for (ItemData& item : result) {
        if (item.id != static_cast<int>(ItemType::diamond)) continue;
        item.num += extra;
        hasGems = true;
    }
    if (!hasGems) result.emplace_back(ItemType::diamond, extra);
    return result;
}

// Takes the goods number of a store row, not the id of the product row: the two differ by
// kIapRowOffset. Null when no row fits.
std::shared_ptr<const DRItemIAP> StoreUtils::GetItemIAP(int goodsID) {
    for (const auto& row : StaticDataManager::Instance().AllItemIAP)
        if (row->Id() == goodsID + kIapRowOffset) return row;
    return nullptr;
}

std::shared_ptr<const DRItemIAP> StoreUtils::GetItemIAP(std::string_view productID) {
    for (const auto& row : StaticDataManager::Instance().AllItemIAP)
        if (row->ProductId() == productID) return row;
    return nullptr;
}

// Unlike GetItemIAP, the goods number here is the row id itself, with no offset.
std::shared_ptr<const DRItemAd> StoreUtils::GetItemAd(int goodsID) {
    for (const auto& row : StaticDataManager::Instance().AllItemAd)
        if (row->Id() == goodsID) return row;
    return nullptr;
}

// Goes from a product back to the activity that sells it. Rows with an empty product cell are
// skipped before the cell is parsed, and the first match in table order wins. Null also covers a
// table that is not there.
std::shared_ptr<const DRActivityInfo> StoreUtils::GetActivityInfoByIAPId(int iapID) {
    const auto* table = DataTables::Main().GetDataTable<DRActivityInfo>();
    if (!table) return nullptr;
    for (const auto& row : table->GetAllDataRows()) {
        if (DRExcelExtend::IsTableEmpty(row->IAPProduct())) continue;
        for (int entry : DRExcelExtend::GetIAPProductID(*row))
            if (MatchesProduct(entry, iapID)) return row;
    }
    return nullptr;
}

// The list holds goods numbers while the row has its own id, so the two are compared through
// MatchesProduct and not directly.
bool StoreUtils::IsGemsIapItem(const DRItemIAP& item) {
    return std::any_of(std::begin(kGemsIapIdList), std::end(kGemsIapIdList),
                       [&](int goods) { return MatchesProduct(goods, item.Id()); });
}

// Any type other than epic or classical is opened as a normal chest.
std::vector<ItemData> StoreUtils::GetChestItems(ItemType chest, const std::vector<ItemData>& exclude) {
    if (chest == ItemType::chest_epic) return GetEpicChestItem(exclude);
    if (chest == ItemType::chest_classical) return GetClassicalChestItem(exclude);
    return GetNormalChestItem(exclude);
}

// Each extra has its own roll, and 0 to 29 is 30 chances in 100, so both appear together in about
// 9 chests of 100. The extras carry the chest's grade, while the outfit's grade has a third roll:
// 79 still gives epic, 80 gives classical.
std::vector<ItemData> StoreUtils::GetEpicChestItem(const std::vector<ItemData>& exclude) {
    std::vector<ItemData> items;
    AddIf(Roll() <= 29, items, ItemType::merge_energy_2, ChangeSetGrade::epic);
    AddIf(Roll() <= 29, items, ItemType::merge_coin_2, ChangeSetGrade::epic);
    const ChangeSetGrade grade = Roll() < 80 ? ChangeSetGrade::epic : ChangeSetGrade::classical;
    return ChestWithSkin(std::move(items), grade, exclude);
}

std::vector<ItemData> StoreUtils::GetClassicalChestItem(const std::vector<ItemData>& exclude) {
    std::vector<ItemData> items;
    AddIf(Roll() <= 19, items, ItemType::merge_energy_1, ChangeSetGrade::classical);
    AddIf(Roll() <= 19, items, ItemType::merge_coin_1, ChangeSetGrade::classical);
    // The roll is kept because one number decides between three grades; rolling again in each
    // comparison would change the odds. 0 to 19 gives epic, 20 to 79 classical and 80 to 99
    // normal.
    const int r = Roll();
    const ChangeSetGrade grade = r < 20 ? ChangeSetGrade::epic : r < 80 ? ChangeSetGrade::classical : ChangeSetGrade::normal;
    return ChestWithSkin(std::move(items), grade, exclude);
}

std::vector<ItemData> StoreUtils::GetNormalChestItem(const std::vector<ItemData>& exclude) {
    // One extra at 10 chances in 100 and no grade roll: the outfit asked for is of normal grade.
    std::vector<ItemData> items;
    AddIf(Roll() <= 9, items, ItemType::merge_energy_1, ChangeSetGrade::normal);
    return ChestWithSkin(std::move(items), ChangeSetGrade::normal, exclude);
}

// An epic card asks for an epic outfit. Classical and normal cards behave alike, with an even draw
// between the two lower grades. Other types give nothing and use up no draw.
std::optional<ItemData> StoreUtils::GetCardItem(ItemType card) {
    ChangeSetGrade grade;
    if (card == ItemType::card_epic) grade = ChangeSetGrade::epic;
    else if (card == ItemType::card_classical || card == ItemType::card_normal) grade = kNormalOrClassical[Draws().Range(0, 2)];
    else return std::nullopt;
    auto skin = GetRandomSkin(grade, nullptr);
    if (!skin) return std::nullopt;
    return ItemData(skin->id, 1, grade);
}

// Opens the cards in a list and leaves other items in place. A card for which no outfit can be
// drawn drops out, so the result may be shorter than the input.
std::vector<ItemData> StoreUtils::ChangeCardItem(const std::vector<ItemData>& items) {
    std::vector<ItemData> result;
    for (const ItemData& item : items) {
        // The test relies on the card types having consecutive ids, from card_epic up to
        // card_normal.
        if (item.id >= static_cast<int>(ItemType::card_epic) && item.id <= static_cast<int>(ItemType::card_normal)) {
            if (auto card = GetCardItem(static_cast<ItemType>(item.id))) result.push_back(*card);
        } else {
            result.push_back(item);
        }
    }
    return result;
}

// ---- Store rows ------------------------------------------------------------------------------

namespace {

// A group's name: its dictionary text when it names a key (the cell when the text is missing).
template <class Row>
StoreData TitleOf(const Row& row) {
    // Only the title fields are set. Group, Type, GoodsId and Style keep the defaults of StoreData
    // until GoodsOf fills them, which is all that separates a title entry from a goods entry.
    StoreData title;
    title.GroupName = row.GroupNameLocalId() > 0 ? LocalizationUtils::GetString(row.GroupNameLocalId(), row.GroupName())
                                                 : row.GroupName();
    title.GroupTitleBg = row.GroupTitleBg();
    title.GroupIcon = row.GroupIcon();
    return title;
}

template <class Row>
StoreData GoodsOf(const Row& row) {
    StoreData goods = TitleOf(row);
    goods.Group = row.Group();
    goods.Type = row.Type();
    goods.GoodsId = row.GoodsId();
    goods.Style = row.Style();
    return goods;
}

// Adds the columns read from store rows alone. Chest rows do not pass through here, so their
// entries keep the default UIGroup and Offerwall.
StoreData WithStoreColumns(StoreData entry, const DRStoreItem& row) {
    entry.UIGroup = row.UIGroup();
    entry.Offerwall = row.Offerwall();
    return entry;
}

} // namespace

StoreData StoreUtils::GenStoreData(const DRStoreItem& row) { return WithStoreColumns(GoodsOf(row), row); }
StoreData StoreUtils::GenStoreTitleData(const DRStoreItem& row) { return WithStoreColumns(TitleOf(row), row); }
StoreData StoreUtils::GenStoreData(const DRChestItem& row) { return GoodsOf(row); }
StoreData StoreUtils::GenStoreTitleData(const DRChestItem& row) { return TitleOf(row); }

// This table goes without GoodsOf: its entries get no title fields, the type is fixed, and the
// goods number comes from the product column.
StoreData StoreUtils::GenStoreData(const DRADUserPack& row) {
    constexpr int kPackType = 1;
    StoreData goods;
    goods.Group = row.Group();
    goods.Type = kPackType;
    goods.GoodsId = row.IAPProduct();
    goods.Style = row.Style();
    return goods;
}

// ---- Store pictures --------------------------------------------------------------------------

namespace {

// A pile picture for counts below each limit, the last one for every count above.
struct Step {
    // The limit itself belongs to the next step.
    int below;
    std::string_view name;
};

// The limits must rise, since the first one above the count wins. With the gem steps, 200 gives
// "MultiReward/Gems-1", 201 gives "MultiReward/Gems-2", and 10000 passes every limit and gives the
// top name. Zero and negative counts take the first step.
template <size_t N>
std::string_view StepOf(const Step (&steps)[N], std::string_view top, int count) {
    for (const Step& step : steps)
        if (count < step.below) return step.name;
    return top;
}

// The gem steps change one above a round number, but the top one at exactly 10000.
constexpr Step kGemSteps[] = {{201, "MultiReward/Gems-1"}, {601, "MultiReward/Gems-2"}, {1201, "MultiReward/Gems-3"},
                              {3001, "MultiReward/Gems-4"}, {10000, "MultiReward/Gems-5"}};
// 40 gives star1, 41 to 150 give star2, and 151 or more fall through to the star3 name passed in
// by StarSpriteName.
constexpr Step kStarSteps[] = {{41, "MultiReward/star1"}, {151, "MultiReward/star2"}};
constexpr Step kTicketSteps[] = {{6, "MultiReward/ticket_1"}, {26, "MultiReward/ticket_2"}};
// These limits are separate from those in StoreRewardSprites: 5 boosters are step 1 here and step
// 2 there.
constexpr Step kBoosterSteps[] = {{6, "MultiReward/booster_1"}, {16, "MultiReward/booster_2"}};

// The picture functions below all fetch through here, so the atlas is named in one place.
SpritePtr StorePicture(std::string_view name) { return RewardSprites::Find({ItemSprite::Source::StoreAtlas, std::string(name)}); }

} // namespace

// The names are views of string literals, so callers may keep them without a copy.
std::string_view StoreUtils::GemSpriteName(int count) { return StepOf(kGemSteps, "MultiReward/Gems-6", count); }
std::string_view StoreUtils::StarSpriteName(int count) { return StepOf(kStarSteps, "MultiReward/star3", count); }
std::string_view StoreUtils::TicketSpriteName(int count) { return StepOf(kTicketSteps, "MultiReward/ticket_3", count); }
std::string_view StoreUtils::BoosterSpriteName(int count) { return StepOf(kBoosterSteps, "MultiReward/booster_3", count); }

// The goods number matters for diamonds only, where 1 has a picture of its own. An item that is
// neither diamond nor coin falls back to that same picture.
std::string_view StoreUtils::PackSpriteName(int itemId, int goodsId) {
    constexpr int kSmallGemPack = 1;
    if (itemId == static_cast<int>(ItemType::diamond))
        return goodsId == kSmallGemPack ? "MultiReward/diamond_pack" : "MultiReward/diamond_pack2";
    if (itemId == static_cast<int>(ItemType::coin)) return "MultiReward/star_pack";
    return "MultiReward/diamond_pack";
}

std::string_view StoreUtils::RewardSpriteName(int itemId) {
    return itemId == static_cast<int>(ItemType::coin) ? "MultiReward/mutil_star" : "MultiReward/mutil_diamond";
}

// Items other than coins and step tickets get a gem pile, boosters included, so a booster's
// picture has to be asked for through GetBoosterSprite.
std::string_view StoreUtils::RewardSpriteByNumName(int itemId, int count) {
    if (itemId == static_cast<int>(ItemType::coin)) return StarSpriteName(count);
    if (itemId == static_cast<int>(ItemType::steptickets)) return TicketSpriteName(count);
    return GemSpriteName(count);
}

// The count has no effect on this picture; GetRewardSpriteByNum is the one that follows it.
SpritePtr StoreUtils::GetRewardSprite(int itemId, int count) { return StorePicture(RewardSpriteName(itemId)); }
SpritePtr StoreUtils::GetRewardSpriteByNum(int itemId, int count) { return StorePicture(RewardSpriteByNumName(itemId, count)); }
// Here and in the next three functions the item id is not looked at: the caller settles the kind
// by the function it calls, and only the count selects the step.
SpritePtr StoreUtils::GetGemSprite(int itemId, int count) { return StorePicture(GemSpriteName(count)); }
SpritePtr StoreUtils::GetStarSprite(int itemId, int count) { return StorePicture(StarSpriteName(count)); }
SpritePtr StoreUtils::GetTicketSprite(int itemId, int count) { return StorePicture(TicketSpriteName(count)); }
SpritePtr StoreUtils::GetBoosterSprite(int itemId, int count) { return StorePicture(BoosterSpriteName(count)); }
SpritePtr StoreUtils::GetPackSprite(int itemId, int goodsId) { return StorePicture(PackSpriteName(itemId, goodsId)); }

} // namespace brindle
