/*
 * Sorts an item id into a merge item, an outfit or a row of the item table, and uses that to
 * decide where its count text and sprite come from. Rows are fetched on first need and kept inside
 * the value, so count, sprite and sort calls share one lookup and a copy carries the rows along.
 * Sorting and grading change the given list in place.
 */
#include "game/tables/ItemData.h"

#include "engine/core/Log.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/tables/rows/DRSkinInfo.h"

#include <fmt/format.h>

namespace brindle {

namespace {
constexpr int kMergeItemFirst = 600000;
constexpr int kMergeItemLast = 699999;
constexpr int kLastTableItem = 1000;

template <class Row>
std::shared_ptr<const Row> Cached(std::shared_ptr<const Row>& cache, int id) {
    // The cache does not record which id filled it, so a value's id must be settled before its
    // first lookup.
    if (!cache) cache = DataTables::Main().GetDataRow<Row>(id);
    return cache;
}
} // namespace

bool ItemData::IsMergeItem() const { return id >= kMergeItemFirst && id <= kMergeItemLast; }
// Above 1000 but outside the merge range: 1001 and 700000 pass, 1000 and 600000 do not.
bool ItemData::IsSkinItem() const { return id > kLastTableItem && !IsMergeItem(); }
bool ItemData::IsChestItem() const {
    return id >= static_cast<int>(ItemType::chest_epic) && id <= static_cast<int>(ItemType::chest_normal);
}
bool ItemData::IsCardItem() const { return ItemUtils::IsCardItem(id); }

std::shared_ptr<const DRItem> ItemData::DRItem() const { return Cached(m_DRItem, id); }
std::shared_ptr<const DRSkinInfo> ItemData::DRSkinInfo() const { return Cached(m_DRSkinInfo, id); }
std::shared_ptr<const DRMergeCell> ItemData::DRMergeCell() const { return Cached(m_DRMergeCell, id); }

namespace {
// Merge items and outfits always count as "x{0}"; the rest go by their item row.
template <class F>
std::string CountText(const ItemData& item, F&& byStyle) {
    // The id decides before any lookup, so merge items and outfits never reach the missing-row
    // error below.
    if (item.IsMergeItem() || item.id > kLastTableItem) return fmt::format("x{}", item.num);
    const auto row = item.DRItem();
    if (!row) {
        Log::Error("Item {} has no row in the Item table, so its count has no style", item.id);
        return {};
    }
    return byStyle(*row, item.num);
}
} // namespace

std::string ItemData::StyleNum() const { return CountText(*this, &ItemUtils::GetNumByStyle); }
std::string ItemData::BannerStyleNum() const { return CountText(*this, &ItemUtils::GetBannerNumByStyle); }
std::string ItemData::MultStyleNum() const { return CountText(*this, &ItemUtils::GetMultNumByStyle); }

ItemSprite ItemData::GetSprite(bool icon2) const {
    if (IsMergeItem()) {
        const auto cell = DRMergeCell();
        // Without a cell the result still names the atlas, with an empty sprite name; the item
        // branch below does the same.
        return cell ? DRExcelExtend::GetItemSprite(*cell) : ItemSprite{ItemSprite::Source::MergeElementAtlas, {}};
    }
    const auto row = DRItem();
    if (!row) return {ItemSprite::Source::ItemAtlas, {}};
    return icon2 ? DRExcelExtend::GetItemSprite2(*row) : DRExcelExtend::GetItemSprite(*row);
}

ItemSprite ItemData::GetSprite(int itemId) { return ItemData(itemId, 1).GetSprite(false); }

ItemSprite ItemData::GetCardSprite(bool isRnd) const {
    std::string face = cardType == ChangeSetGrade::classical ? "card2" : cardType == ChangeSetGrade::epic ? "card1" : "card3";
    if (!isRnd) face += "_f";
    return {ItemSprite::Source::ItemIcon, face};
}

ItemSprite ItemData::GetSingleDiamond() { return {ItemSprite::Source::ItemIcon, "diamond_Single"}; }

int ItemData::Sort(const ItemData& a, const ItemData& b) {
    const auto rowA = a.DRItem();
    const auto rowB = b.DRItem();
    if (!rowA || !rowB) return 0;
    // The lower Group comes first, and Priority decides only within one group.
    if (rowA->Group() != rowB->Group()) return rowA->Group() - rowB->Group();
    return rowA->Priority() - rowB->Priority();
}

void ItemData::SortItems(std::vector<ItemData>& items) {
    // Neighbours swap only on a strictly positive result, so equal values keep their order. A
    // value without a row compares as 0 and ends the walk: groups 2, none, 1 stay as they are,
    // because 1 never gets past the middle value.
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && Sort(items[j - 1], items[j]) > 0; --j) std::swap(items[j - 1], items[j]);
}

void ItemData::AttachItemOutline(std::vector<ItemData>& items) {
    for (ItemData& item : items) {
        switch (static_cast<ItemType>(item.id)) {
        case ItemType::energy:
        case ItemType::diamond:
        case ItemType::coin:
        case ItemType::outfit_coin:
        case ItemType::chest_epic:
        case ItemType::card_epic: item.cardType = ChangeSetGrade::epic; break;
        case ItemType::chest_classical:
        case ItemType::card_classical: item.cardType = ChangeSetGrade::classical; break;
        case ItemType::chest_normal:
        case ItemType::card_normal: item.cardType = ChangeSetGrade::normal; break;
        default:
            // Merge items span a whole range of ids, so they are tested here instead of by case
            // label.
            if (item.IsMergeItem()) item.cardType = ChangeSetGrade::epic;
            break;
        }
    }
}

} // namespace brindle
