// Where the pictures of items are found: an item row's icon lives in the item atlas, the reward
// screens' own atlas or the general interface atlas; a card face and the single gem in the item
// icons. One lookup for every reward widget, so a missing picture is reported once by name.
#pragma once

#include "game/tables/ItemUtils.h"

#include "engine/render/Graphic.h"

namespace brindle {

class ItemData;

namespace RewardSprites {
// The picture, or null (with one warning per name) when no atlas holds it.
SpritePtr Find(const ItemSprite& sprite);
// The icon an item shows: an outfit's album picture, else its row's icon.
SpritePtr IconOf(const ItemData& item, bool icon2 = false);
} // namespace RewardSprites

} // namespace brindle
