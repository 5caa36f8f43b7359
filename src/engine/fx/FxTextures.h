// The pictures effects draw, by loose-picture path ("Art/fx/glow"), read once from the package
// and shared by every particle system and trail that names them.
#pragma once

#include <memory>
#include <string_view>

namespace brindle {

class Texture;

namespace FxTextures {
// Null for an empty path; a missing picture logs one error (a content fault) and stays null.
std::shared_ptr<Texture> Get(std::string_view path);
// Forgets every picture, so the next use reads the files again (content reload).
void Clear();
} // namespace FxTextures

} // namespace brindle
