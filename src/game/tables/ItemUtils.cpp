/*
 * Classifies item ids by comparing them with the item enum, and turns a count into text by the
 * display style of its item row. The banner and mult texts are variations on the plain style text,
 * and all three share one duration format.
 */
#include "game/tables/ItemUtils.h"

#include "game/tables/ItemType.h"
#include "game/tables/rows/DRItem.h"

#include <fmt/format.h>

namespace brindle {

namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

bool Is(int itemId, ItemType type) { return itemId == static_cast<int>(type); }
} // namespace

bool ItemUtils::IsCardItem(int itemId) {
    // The range tests here rely on the enum's numbering: an id placed between the two ends joins
    // the class without any change to this code.
    return itemId >= static_cast<int>(ItemType::card_epic) && itemId <= static_cast<int>(ItemType::card_normal);
}

bool ItemUtils::IsMatchInBooster(int itemId) {
    return Is(itemId, ItemType::hammer) || Is(itemId, ItemType::refresh) || Is(itemId, ItemType::horRocket) ||
           Is(itemId, ItemType::verRocket);
}

bool ItemUtils::IsMatchOutBooster(int itemId) {
    return Is(itemId, ItemType::rainbow) || Is(itemId, ItemType::rocketAndBomb) || Is(itemId, ItemType::firecracker) ||
           Is(itemId, ItemType::rainbow_time) || Is(itemId, ItemType::rocketAndBomb_time) ||
           Is(itemId, ItemType::firecracker_time);
}

bool ItemUtils::IsFlipBooster(int itemId) {
    return itemId >= static_cast<int>(ItemType::flip_preview) && itemId <= static_cast<int>(ItemType::flip_add5seconds);
}

bool ItemUtils::IsEndlessBooster(int itemId) {
    return itemId >= static_cast<int>(ItemType::endless_hammer) && itemId <= static_cast<int>(ItemType::endless_refresh);
}

bool ItemUtils::IsTopbarItem(int itemId) {
    // The first test has no lower end, so every id below hammer passes; the others are named one
    // by one or by the token range.
    return itemId < static_cast<int>(ItemType::hammer) || Is(itemId, ItemType::outfit_coin) ||
           Is(itemId, ItemType::energy_time) ||
           (itemId >= static_cast<int>(ItemType::token_coin1) && itemId <= static_cast<int>(ItemType::token_MAX));
}

std::string ItemUtils::GetDurationTxt(int num) {
    // Integer division truncates toward zero, as the counts are whole seconds.
    const int hours = num / kSecondsPerHour;
    // Whole minutes less those already counted as hours: 5430 seconds are 90 minutes and 1 hour,
    // which leaves 30 and reads "1h30min". Leftover seconds are dropped.
    const int minutes = num / kSecondsPerMinute - hours * kSecondsPerMinute;
    if (num >= kSecondsPerHour) return minutes <= 0 ? fmt::format("{}h", hours) : fmt::format("{}h{}min", hours, minutes);
    return fmt::format("{}min", minutes);
}

std::string ItemUtils::GetNumByStyle(const DRItem& item, int num) {
    // A style outside the four cases matches nothing and falls through to the empty text.
    switch (static_cast<ItemShowStyle>(item.Style())) {
    case ItemShowStyle::Add: return fmt::format("+{}", num);
    case ItemShowStyle::Mult: return fmt::format("x{}", num);
    case ItemShowStyle::Time: return GetDurationTxt(num);
    case ItemShowStyle::Empty: return fmt::format("{}", num);
    }
    return {};
}

std::string ItemUtils::GetBannerNumByStyle(const DRItem& item, int num) {
    // Only the plus sign is lost: a count of 5 reads "5" here and "+5" in GetNumByStyle.
    if (static_cast<ItemShowStyle>(item.Style()) == ItemShowStyle::Add) return fmt::format("{}", num);
    return GetNumByStyle(item, num);
}

std::string ItemUtils::GetMultNumByStyle(const DRItem& item, int num) {
    // Any other style, even one GetNumByStyle leaves empty, gets the "x" form.
    if (static_cast<ItemShowStyle>(item.Style()) == ItemShowStyle::Time) return GetDurationTxt(num);
    return fmt::format("x{}", num);
}

std::optional<ItemSprite> ItemUtils::GetSmallCard(int itemId) {
    if (Is(itemId, ItemType::card_epic)) return ItemSprite{ItemSprite::Source::StoreAtlas, "card_epic"};
    if (Is(itemId, ItemType::card_classical)) return ItemSprite{ItemSprite::Source::StoreAtlas, "card_classical"};
    if (Is(itemId, ItemType::card_normal)) return ItemSprite{ItemSprite::Source::StoreAtlas, "card_normal"};
    return std::nullopt;
}

} // namespace brindle
