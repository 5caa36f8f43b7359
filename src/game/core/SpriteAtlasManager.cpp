/*
 * Turns atlas ids, sprite names and avatar numbers into paths under "UIArt/" and loads them
 * synchronously through AssetUtility, keeping nothing itself; the text form of GetAvatarSprite
 * parses its argument and then goes through the integer form.
 */
#include "game/core/SpriteAtlasManager.h"

#include "game/core/AssetUtility.h"

#include <charconv>
#include <string>

namespace brindle {

SpritePtr SpriteAtlasManager::GetSprite(std::string_view atlasId, std::string_view spriteName) const {
    return AssetUtility::LoadSpriteSync("UIArt/Sprites/" + std::string(atlasId) + "/" + std::string(spriteName), Vec2(0.5f));
}

SpritePtr SpriteAtlasManager::GetAvatarSprite(int setId) const {
    return AssetUtility::LoadSpriteSync("UIArt/Sprites/PlayerIcon/Icon" + std::to_string(setId), Vec2(0.f));
}

SpritePtr SpriteAtlasManager::GetAvatarSprite(std::string_view setId) const {
    if (setId.empty()) return GetAvatarSprite(0);
    int id = 0;
    auto [end, ec] = std::from_chars(setId.data(), setId.data() + setId.size(), id);
    // The end check refuses trailing characters: "12a" parses as 12 but stops short of the end, so
    // it gives null.
    if (ec != std::errc() || end != setId.data() + setId.size()) return nullptr;
    return GetAvatarSprite(id);
}

SpritePtr SpriteAtlasManager::GetHalfBodySprite(int setId) const {
    return AssetUtility::LoadSpriteSync("UIArt/SingleSprites/PlayerImg/Act" + std::to_string(setId), Vec2(0.f));
}

} // namespace brindle
