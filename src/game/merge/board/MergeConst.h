// The fixed numbers of the merge board: its geometry, input thresholds, idle intervals, object
// tags, status bits and pool ids, plus the few values the global configuration tunes.
#pragma once

#include "engine/math/Math.h"

#include <string_view>

namespace brindle {

namespace MergeConst {
constexpr float tileWidth = 1.8f;
constexpr float tileHeight = 1.8f;
constexpr float hSpace = 0.05f;
constexpr float vSpace = 0.05f;
constexpr float Pitch = tileWidth + hSpace;
constexpr int Width = 7;
constexpr int Height = 9;
constexpr int CellCount = Width * Height;
constexpr float DRAG_DISTANCE = 50.f;          // squared screen pixels
constexpr float SuggestInterval = 3.f;
constexpr float SuggestRepeat = 6.f;
constexpr float WeakHandGuideInterval = 5.f;
constexpr float WeakHandShowSeconds = 1.5f;
constexpr float InputDeadSeconds = 1.5f;
constexpr float TickSeconds = 0.5f;
constexpr int WeakHandMaxSection = 7;
constexpr std::string_view TAG_Tile = "Tile";
constexpr std::string_view TAG_TileBg = "TileBg";
constexpr std::string_view TAG_TileBag = "TileBag";
constexpr int BIT_Dragging = 1;
constexpr int BIT_IsSelected = 2;
constexpr int BIT_Tutorial = 8;
constexpr int BIT_Initial = 16;
constexpr int BagIndex = -2;                   // the bag as a guided target

// Pools of the board's pieces.
constexpr int PoolTileBg = 18001;
constexpr int PoolElement = 18002;
constexpr int PoolBuilder = 18003;

// Effects and sounds the board plays.
constexpr int VfxDragHighlight = 32005;
constexpr int VfxBagLanded = 32010;
constexpr int VfxUsedUp = 32011;
constexpr int VfxSpawnTrail = 32012;
constexpr int VfxFogMerge = 32013;
constexpr int VfxTip = 32014;
constexpr int SoundMergeBase = 2100;
constexpr int SoundMergeTop = 2110;
constexpr int SoundProduce = 2114;
constexpr int SoundDeliver = 2115;

// The flight time of a generated item over a distance of board units.
inline float GetTileSpawnFlyDuraing(Vec3 from, Vec3 to) {
    const float d = glm::length(Vec2(to.x - from.x, to.y - from.y));
    if (d < 2.5f) return 0.35f;
    if (d > 9.f) return 1.1f;
    return d * 0.115384616f + 0.061538458f;
}

int SpwanTokenRate();
int GetSpwanStarRate(bool boosterVfx);
int BubbleTileDuration();
int LimitGemsChangeAd();
} // namespace MergeConst

enum class TileAnimationState : int {
    Idle = 0, Up = 1, UpRight = 2, Right = 3, DownRight = 4, Down = 5, DownLeft = 6, Left = 7, UpLeft = 8,
    Click = 9, Generate = 10, Merge = 11, Bubble_Idle = 12, Bubble_Die = 13, Scale = 14,
};

enum class TileActionType : int { Del = 0, Sell = 1, Break = 2, BreakWithGems = 3, CleanCd = 4, OpenBox = 5, Undo = 6 };

} // namespace brindle
