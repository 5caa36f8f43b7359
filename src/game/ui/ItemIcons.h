// Where the UI finds the picture of an item: the sprite name an icon, a flying icon or a count
// label shows for an item id. Item rows name frames of the kit's "General" atlas, the rewards' or
// the store's item atlas; gems show the single-gem picture and outfit items their chapter picture.
#pragma once

#include "engine/render/Graphic.h"

#include <string>

namespace brindle {

class Image;

class ItemIcons {
public:
    // The sprite name for the item, empty when it has none.
    static std::string SpriteName(int itemId);
    // Shows the item's picture on the image; an item without one leaves the image as it was.
    static void Show(Image& image, int itemId);
};

} // namespace brindle
