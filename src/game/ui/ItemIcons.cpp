#include "game/ui/ItemIcons.h"

#include "game/tables/ItemData.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"

namespace brindle {

namespace {
constexpr int kGems = 2;
constexpr const char* kSingleGem = "General/icon_gem";

std::string InAtlas(const ItemSprite& sprite) {
    if (sprite.name.empty()) return {};
    switch (sprite.source) {
    case ItemSprite::Source::MergeElementAtlas: return "MergeElement/" + sprite.name;
    case ItemSprite::Source::StoreAtlas: return "Store/" + sprite.name;
    case ItemSprite::Source::ItemAtlas:
    case ItemSprite::Source::ItemIcon: break;
    }
    // Item rows name frames of the kit's atlas, of the rewards', of the store's item atlas or of the match medals'.
    for (const char* atlas : {"General/", "Rewards/", "Item/", "Competitions/"})
        if (std::string name = atlas + sprite.name; Sprites::Exists(name)) return name;
    return "General/" + sprite.name;
}
} // namespace

std::string ItemIcons::SpriteName(int itemId) {
    if (itemId == kGems) return kSingleGem;
    const ItemData item(itemId, 1);
    if (item.IsSkinItem()) {
        const auto skin = item.DRSkinInfo();
        return skin ? "ChapterSkinIcon/" + skin->SpriteName() : std::string();
    }
    return InAtlas(item.GetSprite(false));
}

void ItemIcons::Show(Image& image, int itemId) {
    const std::string name = SpriteName(itemId);
    // Exists first: an item whose picture is not drawn yet keeps the template's and logs nothing.
    if (!name.empty() && Sprites::Exists(name)) image.SetSprite(Sprites::Find(name));
}

} // namespace brindle
