/*
 * Pairs the values of the guide enums declared in the header with their text names, and hands each
 * table out through a function of its own.
 */
#include "game/home/tutorial/TutorialTypes.h"

namespace brindle {

namespace {
// 0x80000000 is above INT_MAX, so it is cast and stored as a negative number with the same bits.
constexpr EnumName kWeakGuideMask[] = {
    {"None", 1},
    {"ActivityGamePass", 2},
    {"GuideBubble", 4},
    {"GuideNotEnoughtEnergy", 8},
    {"GuideShop", 16},
    {"GuideBag", 32},
    {"GuideBoosterX2", 64},
    {"GuideBoosterX4", 128},
    {"GuideWinnerShare", 256},
    {"PVPGudieFinished", 0x40000000},
    {"EndlessMatchFinish", static_cast<int>(0x80000000u)},
};
constexpr EnumName kHollow[] = {{"Rect", 0}, {"Circle", 1}, {"Clone", 2}};
constexpr EnumName kArrow[] = {{"None", 0}, {"Top", 1}, {"Bottom", 2}, {"Left", 3}, {"Right", 4}};
constexpr EnumName kParent[] = {{"FormCanvas", 0}, {"MergeCanvas", 1}};
} // namespace

EnumTable WeakGuideMaskNames() { return kWeakGuideMask; }
EnumTable HollowTypeNames() { return kHollow; }
EnumTable GuideArrowDirNames() { return kArrow; }
EnumTable ButtonParentTypeNames() { return kParent; }

} // namespace brindle
