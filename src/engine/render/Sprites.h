// Finds sprites by the names content uses: "Atlas/frame" (a frame of a packed atlas),
// "emoji:name" (a frame of the emoji atlas) or "Art/feature/path" (a loose picture, whole).
// Atlases and pictures are read from the asset package on first use and kept.
#pragma once

#include "engine/render/Graphic.h"

#include <string>
#include <string_view>

namespace brindle {

namespace Sprites {
// The sprite of that name, or null with one logged error per missing name.
SpritePtr Find(std::string_view name);
// Whether the name resolves, without logging.
bool Exists(std::string_view name);
// Forgets every cached atlas and picture (a content reload).
void Clear();
} // namespace Sprites

} // namespace brindle
