/*
 * Pairs the values of the board's enumerations with the names level files use for them, and looks
 * a name up by its value. The numbers are written out by hand and must equal those of the
 * enumerations in the header, so a value added or moved there has to be changed here too. The
 * arrays are private to this source; other code reaches them through the EnumTable constants,
 * which carry the names of the enumerations.
 */
#include "game/match3/board/BoardTypes.h"

namespace brindle::BoardNames {

namespace {
constexpr EnumName kColor[] = {{"Blue", 0}, {"Green", 1}, {"Orange", 2}, {"Purple", 3}, {"Red", 4}, {"Yellow", 5}, {"Gems", 6}, {"NStar", 7}};
constexpr EnumName kLevelType[] = {{"Normal", 0}, {"Bonus", 1}, {"PVP", 2}, {"CoOp", 3}, {"HighScore", 4}, {"Rush", 5}};
constexpr EnumName kLimitType[] = {{"Moves", 0}, {"Time", 1}};
constexpr EnumName kElement[] = {{"None", 0}, {"Board", 1}, {"Board2", 2}, {"Board3", 3}, {"Grass", 4}, {"Grass2", 5}, {"Cotton", 6}, {"Rug", 7}};
constexpr EnumName kCover[] = {{"None", 0}, {"Chain", 1}, {"Chain2", 2}, {"Balloon", 3}, {"IceCube", 4}, {"IceCube2", 5}, {"Cloud", 6}, {"NailPolish", 7}};
constexpr EnumName kTopCover[] = {{"None", 0}, {"Drape", 1}};
constexpr EnumName kPortal[] = {{"None", 0}, {"PortalFrom", 1}, {"PortalTo", 2}, {"PortalFromAndTo", 3}};
constexpr EnumName kPuzzleType[] = {{"Blue", 0}, {"Green", 1}, {"Orange", 2}, {"Purple", 3}, {"Red", 4}, {"Yellow", 5}, {"Random", 6}, {"Shifting", 7}};
constexpr EnumName kSpecialPuzzle[] = {{"RocketHorizontal", 0}, {"RocketVertical", 1}, {"Bomb", 2}, {"Firework", 3}, {"Rainbow", 4}};
// Generator entries have a numbering of their own: Bomb is 9 here but 2 in kSpecialPuzzle, and
// Shifting is 11 here but 7 in kPuzzleType, so a value must be looked up in the table of its own
// kind.
constexpr EnumName kGenerator[] = {
    {"Blue", 0}, {"Green", 1}, {"Orange", 2}, {"Purple", 3}, {"Red", 4}, {"Yellow", 5}, {"Random", 6},
    {"RocketHorizontal", 7}, {"RocketVertical", 8}, {"Bomb", 9}, {"Firework", 10}, {"Shifting", 11}, {"Rainbow", 12},
    {"Mirror", 13}, {"Coin", 14}, {"Perfume", 15}, {"Flower", 16}, {"Coffee", 17}, {"Cushion", 18}, {"Juice1", 19}, {"Juice2", 20},
};
// Stages of one block lie in a run, Carton 0 to 2, Carving 12 to 14 and MixedCarton 18 to 20, and
// the level checks test them as ranges.
constexpr EnumName kSpecialBlock[] = {
    {"Carton", 0}, {"Carton2", 1}, {"Carton3", 2}, {"Empty0", 3}, {"Unbreakable", 4}, {"UnbreakableHole", 5},
    {"BookBox", 6}, {"Empty1", 7}, {"Empty2", 8}, {"CloudCreater", 9}, {"MailBox", 10}, {"EyeShadowPalette", 11},
    {"Carving", 12}, {"Carving2", 13}, {"Carving3", 14}, {"Guitar", 15}, {"SkinCareBox", 16}, {"Ruler", 17},
    {"MixedCarton", 18}, {"MixedCarton2", 19}, {"MixedCarton3", 20}, {"GrassLand", 21}, {"Phonograph", 22},
    {"SafeBox", 23}, {"Garland", 24}, {"Hairdryer", 25}, {"RatHole", 26}, {"RatHoleEmpty", 27}, {"ToteBag", 28},
    {"WineCooler", 29},
};
// Flower 1 to 2 and Coffee 3 to 5 are runs as well; the goal checks compare these stages by
// number, so their order matters.
constexpr EnumName kMovable[] = {
    {"Mirror", 0}, {"Flower", 1}, {"Flower2", 2}, {"Coffee", 3}, {"Coffee2", 4}, {"Coffee3", 5}, {"PearlMussel1", 6},
    {"PearlMussel2", 7}, {"MusicalNote", 8}, {"Cushion", 9}, {"Cushion2", 10}, {"RingBox1", 11}, {"RingBox2", 12},
    {"Juice1", 13}, {"Juice2", 14},
};
constexpr EnumName kGatherer[] = {{"Perfume", 0}};
constexpr EnumName kDroppable[] = {{"Star", 0}, {"Diamond", 1}};
constexpr EnumName kObstacle[] = {{"Mail", 0}, {"EyeShadow", 1}, {"GuitarNote", 2}, {"SkinCare", 3}, {"Pearl", 4}, {"Dog", 5}, {"Ring", 6}, {"Rat", 7}};
constexpr EnumName kEyeShadow[] = {{"None", 0}, {"LeftTop", 1}, {"Normal", 2}};
constexpr EnumName kAwarded[] = {{"Rocket", 0}, {"Bomb", 1}};
// The values have gaps and begin at -1, so a value cannot serve as an index into the array.
constexpr EnumName kBooster[] = {
    {"None", -1}, {"Hammer", 4}, {"Refresh", 5}, {"BigCrossBomb", 6}, {"Swap", 7}, {"BoardThreeFirework", 8}, {"BoardRainbow", 9},
    {"BoardRoundAndColumnBomb", 10}, {"BoardHorizontalBomb", 11}, {"BoardVerticalBomb", 12}, {"BoardRoundBomb", 13},
    {"BoardFirework", 14}, {"Step5", 15}, {"Step3", 16}, {"HorRocket", 17}, {"VerRocket", 18},
    {"BoardThreeFirework_time", 102}, {"BoardRainbow_time", 103}, {"BoardRoundAndColumnBomb_time", 104},
    {"BoardFirework_time", 105}};
constexpr EnumName kLayer[] = {{"Bottom", 0}, {"Middle", 1}, {"Cover", 2}, {"TopCover", 3}};
} // namespace

// Inside BoardNames these names mean the tables and hide the enumerations. A namespace constant is
// private to its source by default; the header's extern declaration, seen first, is what lets
// other code link to them.
const EnumTable PuzzleColor{kColor}, LevelType{kLevelType}, LimitType{kLimitType}, ElementType{kElement},
    CoverType{kCover}, TopCoverType{kTopCover}, PortalType{kPortal}, PuzzleType{kPuzzleType},
    SpecialPuzzleType{kSpecialPuzzle}, GeneratorType{kGenerator}, SpecialBlockType{kSpecialBlock},
    MovableBlockType{kMovable}, GathererType{kGatherer}, DroppableBlockType{kDroppable}, ObstacleType{kObstacle},
    GeneratorEyeShadowType{kEyeShadow}, AwardedSpecialPuzzleType{kAwarded}, PuzzleBoosterType{kBooster},
    MultiTileLayer{kLayer};

std::string_view Name(EnumTable table, int value) {
    // A value the table lacks, such as 19 for a booster, gives an empty view.
    const EnumName* found = FindEnumValue(table, value);
    return found ? found->name : std::string_view{};
}

} // namespace brindle::BoardNames
