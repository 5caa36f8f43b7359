// Interface sprites by atlas and sprite name, player avatars and half-body pictures.
#pragma once

#include "game/core/Singleton.h"

#include "engine/render/Graphic.h"

#include <string_view>

namespace brindle {

// The interface atlases; each names a folder under "UIArt/Sprites/".
namespace SpriteAtlasId {
constexpr std::string_view Puzzle = "Puzzle", LevelGoal = "LevelGoal", PuzzleGame = "PuzzleGame", EndlessCell = "EndlessCell",
                           Grade = "Grade", ZidorSlot = "ZidorSlot", Combo = "Combo", Rank = "Rank", HomeUI = "HomeUI",
                           General = "General", PurchasePack = "PurchasePack", GamePass = "GamePass", Store = "Store",
                           ChapterTask = "ChapterTask", ChapterTaskReDo = "ChapterTaskReDo", Item = "Item", NpcGift = "NpcGift",
                           Match = "Match", MergeElement = "MergeElement", MergeBoard = "MergeBoard",
                           MergeActivityEntrance = "MergeActivityEntrance", Dialog = "Dialog", GameTask = "DailyTask";
} // namespace SpriteAtlasId

class SpriteAtlasManager : public Singleton<SpriteAtlasManager> {
public:
    SpritePtr GetSprite(std::string_view atlasId, std::string_view spriteName) const;
    SpritePtr GetAvatarSprite(int setId) const;
    // Empty text is avatar 0; text that is not a whole number gives none.
    SpritePtr GetAvatarSprite(std::string_view setId) const;
    SpritePtr GetHalfBodySprite(int setId) const;
};

} // namespace brindle
