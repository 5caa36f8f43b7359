// Static classes of item ids and the count texts of an item row's display style.
#pragma once

#include <optional>
#include <string>

namespace brindle {

class DRItem;

// Way an "Item" row's count works (its Type column).
enum class ItemWayType : int { None = 0, Amount = 1, Time = 2 };
// How an "Item" row's count shows (its Style column).
enum class ItemShowStyle : int { Add = 1, Mult = 2, Time = 3, Empty = 4 };

// A sprite as the UI resolves it: which atlas or folder, and the name within it.
struct ItemSprite {
    enum class Source { ItemAtlas, MergeElementAtlas, ItemIcon, StoreAtlas };
    Source source = Source::ItemAtlas;
    std::string name;
    bool operator==(const ItemSprite&) const = default;
};

class ItemUtils {
public:
    static bool IsCardItem(int itemId);
    static bool IsMatchInBooster(int itemId);
    static bool IsMatchOutBooster(int itemId);
    static bool IsFlipBooster(int itemId);
    static bool IsEndlessBooster(int itemId);
    // The currencies a currency bar can show.
    static bool IsTopbarItem(int itemId);

    // Count texts of a row's style: "+5", "x5", a duration, the bare number, or empty.
    static std::string GetNumByStyle(const DRItem& item, int num);
    // As GetNumByStyle, but the additive style shows the bare number.
    static std::string GetBannerNumByStyle(const DRItem& item, int num);
    // A duration for time-style rows, "x{0}" for every other style.
    static std::string GetMultNumByStyle(const DRItem& item, int num);
    // "2h", "1h1min", "59min"; under a minute reads as "0min".
    static std::string GetDurationTxt(int num);

    // The store-atlas card picture of a card item; none for any other id.
    static std::optional<ItemSprite> GetSmallCard(int itemId);
};

} // namespace brindle
