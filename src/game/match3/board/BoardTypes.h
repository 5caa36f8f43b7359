// The kinds every part of the match-3 board names: candy colours, blocker and cover kinds, the
// match and swap ranks, explosion kinds and the level file's enumerations. Level files store the
// kinds by name; the name tables beside each enumeration are the ones the loader reads.
#pragma once

#include "engine/object/Fields.h"

#include <string_view>

namespace brindle {

enum class PuzzleColor { Blue = 0, Green = 1, Orange = 2, Purple = 3, Red = 4, Yellow = 5, Gems = 6, NStar = 7 };
constexpr int kCandyColorCount = 6;   // Blue to Yellow are candies; Gems and NStar only name goals

enum class MatchType { None = 0, Horizontal3, Vertical3, Tian4, Horizontal4, Vertical4, TShaped, Horizontal5, Vertical5 };

enum class SwapPriority {
    NormalSwap = 1,
    SingleBoosterSwap = 11,
    TianMerge = 12,
    DoubleBoosterSwap = 21,
    WillMerge4 = 31,
    WillMergeTOrL = 33,
    WillMergeMidL = 34,
    WillMerge5 = 35,
    WillMergeBigT = 36,
};

enum class ExplosionType { Match = 0, Bomb = 1, Color = 2, Replace = 3 };
enum class RocketDirection { Horizontal = 0, Vertical = 1 };
enum class MoveDirection { Down = 0, DownLeft = 1, DownRight = 2, Portal = 3 };
enum class OperationType { None = 0, Swap = 1, Click = 2, Booster = 3 };
enum class ComplimentType { Good = 0, Super = 1, Yummy = 2 };

enum class LevelType { Normal = 0, Bonus = 1, PVP = 2, CoOp = 3, HighScore = 4, Rush = 5 };
enum class LimitType { Moves = 0, Time = 1 };
enum class ElementType { None = 0, Board = 1, Board2 = 2, Board3 = 3, Grass = 4, Grass2 = 5, Cotton = 6, Rug = 7 };
enum class CoverType { None = 0, Chain = 1, Chain2 = 2, Balloon = 3, IceCube = 4, IceCube2 = 5, Cloud = 6, NailPolish = 7 };
enum class TopCoverType { None = 0, Drape = 1 };
enum class PortalType { None = 0, PortalFrom = 1, PortalTo = 2, PortalFromAndTo = 3 };
enum class PuzzleType { Blue = 0, Green, Orange, Purple, Red, Yellow, Random, Shifting };
enum class SpecialPuzzleType { RocketHorizontal = 0, RocketVertical, Bomb, Firework, Rainbow };
enum class GeneratorType {
    Blue = 0, Green, Orange, Purple, Red, Yellow, Random, RocketHorizontal, RocketVertical, Bomb, Firework,
    Shifting, Rainbow, Mirror, Coin, Perfume, Flower, Coffee, Cushion, Juice1, Juice2,
};
enum class SpecialBlockType {
    Carton = 0, Carton2, Carton3, Empty0, Unbreakable, UnbreakableHole, BookBox, Empty1, Empty2, CloudCreater,
    MailBox, EyeShadowPalette, Carving, Carving2, Carving3, Guitar, SkinCareBox, Ruler, MixedCarton, MixedCarton2,
    MixedCarton3, GrassLand, Phonograph, SafeBox, Garland, Hairdryer, RatHole, RatHoleEmpty, ToteBag, WineCooler,
};
enum class MovableBlockType {
    Mirror = 0, Flower, Flower2, Coffee, Coffee2, Coffee3, PearlMussel1, PearlMussel2, MusicalNote, Cushion,
    Cushion2, RingBox1, RingBox2, Juice1, Juice2,
};
enum class GathererType { Perfume = 0 };
enum class DroppableBlockType { Star = 0, Diamond = 1 };
enum class ObstacleType { Mail = 0, EyeShadow, GuitarNote, SkinCare, Pearl, Dog, Ring, Rat };
enum class GeneratorEyeShadowType { None = 0, LeftTop = 1, Normal = 2 };
enum class AwardedSpecialPuzzleType { Rocket = 0, Bomb = 1 };
// A booster's type is also the item id of its stock; the timed variants (102-105) count the end of
// their unlimited time in server seconds.
enum class PuzzleBoosterType {
    None = -1, Hammer = 4, Refresh = 5, BigCrossBomb = 6, Swap = 7, BoardThreeFirework = 8, BoardRainbow = 9,
    BoardRoundAndColumnBomb = 10, BoardHorizontalBomb = 11, BoardVerticalBomb = 12, BoardRoundBomb = 13, BoardFirework = 14,
    Step5 = 15, Step3 = 16, HorRocket = 17, VerRocket = 18,
    BoardThreeFirework_time = 102, BoardRainbow_time = 103, BoardRoundAndColumnBomb_time = 104, BoardFirework_time = 105,
};
enum class PuzzleMode { Normal = 0, PVP = 1, CoOp = 2, HighScore = 3, Rush = 4 };
// The NPC gift event's token a candy carries.
enum class HolidayGiftType : int { None = 0, TokenCoin = 1 };
enum class MultiTileLayer { Bottom = 0, Middle = 1, Cover = 2, TopCover = 3 };

// Bits of a cell's `puzzleTypeMask` and `borderMask`.
namespace PuzzleTypeMask { constexpr int Normal = 1, Gatherer = 2, Generator = 4; }
namespace BorderMask { constexpr int Top = 1, Bottom = 2, Left = 4, Right = 8; }

// Name tables, as the level file spells each value.
namespace BoardNames {
extern const EnumTable PuzzleColor, LevelType, LimitType, ElementType, CoverType, TopCoverType, PortalType,
    PuzzleType, SpecialPuzzleType, GeneratorType, SpecialBlockType, MovableBlockType, GathererType,
    DroppableBlockType, ObstacleType, GeneratorEyeShadowType, AwardedSpecialPuzzleType, PuzzleBoosterType,
    MultiTileLayer;
// The name of a value in a table, or empty.
std::string_view Name(EnumTable table, int value);
} // namespace BoardNames

} // namespace brindle
