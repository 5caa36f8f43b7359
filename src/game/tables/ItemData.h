// An item the player can own, as rewards, costs and store goods pass it around: an id with a
// count and a card grade, with its describing rows looked up once and kept, its count texts
// and its sprites. A value made before a table reload keeps the rows it already found.
#pragma once

#include "game/tables/ItemType.h"
#include "game/tables/ItemUtils.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRItem;
class DRSkinInfo;
class DRMergeCell;

// Card grade of an item value (also a set's grade).
enum class ChangeSetGrade : int { none = -1, normal = 0, classical = 1, epic = 2 };

class ItemData {
public:
    int id = 0;
    int num = 0; // for time-style items, seconds
    ChangeSetGrade cardType = ChangeSetGrade::none;

    ItemData() = default;
    ItemData(int _id, int _num) : id(_id), num(_num) {}
    ItemData(ItemType _id, int _num) : id(static_cast<int>(_id)), num(_num) {}
    ItemData(int _id, int _num, ChangeSetGrade _cardType) : id(_id), num(_num), cardType(_cardType) {}
    // A new value of the same id and count: ungraded, with no row looked up yet.
    static ItemData CopyIdAndCount(const ItemData& origin) { return ItemData(origin.id, origin.num); }

    bool IsMergeItem() const;
    bool IsSkinItem() const;
    bool IsChestItem() const;
    bool IsCardItem() const;

    // The describing rows; none when absent (looked up again next time).
    std::shared_ptr<const ::brindle::DRItem> DRItem() const;
    std::shared_ptr<const ::brindle::DRSkinInfo> DRSkinInfo() const;
    std::shared_ptr<const ::brindle::DRMergeCell> DRMergeCell() const;

    // Count texts: "x{0}" for merge items and outfits, else by the item row's style.
    std::string StyleNum() const;
    std::string BannerStyleNum() const;
    std::string MultStyleNum() const;

    ItemSprite GetSprite(bool icon2) const;
    static ItemSprite GetSprite(int itemId);
    // The card face of the grade ("card1" epic, "card2" classical, else "card3"), "_f"
    // appended unless isRnd; an item icon with pivot (0, 0).
    ItemSprite GetCardSprite(bool isRnd) const;
    static ItemSprite GetSingleDiamond();

    // Compares by the item rows' Group, then Priority; 0 when either has no row. It is no
    // strict weak order, so lists are sorted with SortItems, never std::sort.
    static int Sort(const ItemData& a, const ItemData& b);
    // Stable insertion sort by Sort: a value without a row stays where it is among its
    // neighbours instead of breaking the sort.
    static void SortItems(std::vector<ItemData>& items);
    // Sets each value's grade by its id: currencies, merge items and epic chests and cards
    // epic, classical and normal chests and cards theirs; any other id keeps its grade.
    static void AttachItemOutline(std::vector<ItemData>& items);

private:
    mutable std::shared_ptr<const ::brindle::DRItem> m_DRItem;
    mutable std::shared_ptr<const ::brindle::DRSkinInfo> m_DRSkinInfo;
    mutable std::shared_ptr<const ::brindle::DRMergeCell> m_DRMergeCell;
};

} // namespace brindle
