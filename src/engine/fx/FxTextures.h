// The pictures effects draw, by loose-picture path ("Art/fx/glow"), read once from the package
// and shared by every particle system and trail that names them.
//
// Particle systems draw theirs from one shared sheet: bursts that follow each other under a
// canvas (a flash, its stars, its motes, then the next piece's flash) name a few different
// pictures in turn, and with one texture between them they stay one draw, in the same order.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string_view>

namespace brindle {

class Texture;

// Where an effect picture lies: its texture and the picture's texture coordinates in it.
struct FxPicture {
    std::shared_ptr<Texture> texture;
    Vec2 uvLo{0.f}, uvHi{1.f};
    Vec2 size{0.f};   // the picture's own size in pixels
};

namespace FxTextures {
// Null for an empty path; a missing picture logs one error (a content fault) and stays null.
std::shared_ptr<Texture> Get(std::string_view path);
// The picture in the shared sheet. One too large for the sheet, or met once the sheet is full,
// is its own texture over the whole range; a missing one has no texture.
FxPicture Packed(std::string_view path);
// Forgets every picture and the sheet, so the next use reads the files again (content reload).
void Clear();
} // namespace FxTextures

} // namespace brindle
