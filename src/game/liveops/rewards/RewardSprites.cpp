/*
 * Turns an item or a sprite description into a picture. IconOf sends outfits to their own picture
 * folder and the rest through Find, which tries the atlases of the sprite's source in turn.
 */
#include "game/liveops/rewards/RewardSprites.h"

#include "game/core/AssetUtility.h"
#include "game/tables/ItemData.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"

#include <set>
#include <string>
#include <vector>

namespace brindle {

namespace {

// The order is the search order: the first atlas holding the name wins. ItemAtlas leaves the
// switch for the list at the end.
std::vector<std::string_view> AtlasesOf(ItemSprite::Source source) {
    switch (source) {
    case ItemSprite::Source::MergeElementAtlas: return {"MergeElement"};
    case ItemSprite::Source::StoreAtlas: return {"Store"};
    case ItemSprite::Source::ItemIcon: return {"ItemIcon", "Rewards"};
    case ItemSprite::Source::ItemAtlas: break;
    }
    return {"Item", "Rewards", "General"};
}

} // namespace

SpritePtr RewardSprites::Find(const ItemSprite& sprite) {
    // An empty name gives null without a warning.
    if (sprite.name.empty()) return nullptr;
    for (std::string_view atlas : AtlasesOf(sprite.source)) {
        const std::string name = std::string(atlas) + "/" + sprite.name;
        if (Sprites::Exists(name)) return Sprites::Find(name);
    }
    // Kept for the whole run and shared by all callers.
    static std::set<std::string> reported;
    if (reported.insert(sprite.name).second) Log::Warning("reward widgets: no picture named '{}'", sprite.name);
    return nullptr;
}

SpritePtr RewardSprites::IconOf(const ItemData& item, bool icon2) {
    if (item.IsSkinItem()) {
        const auto skin = item.DRSkinInfo();
        // An outfit without a skin row gives null and does not fall back to the atlases.
        return skin ? AssetUtility::LoadSpriteSync("Change/ChapterSkinIcon/" + skin->SpriteName(), Vec2(0.5f, 0.5f)) : nullptr;
    }
    return Find(item.GetSprite(icon2));
}

} // namespace brindle
