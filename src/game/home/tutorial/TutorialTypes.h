// The names and records the guides share: the twelve variables of the global blackboard through
// which any feature advances a guide, the saved bits of the one-shot hints, and the records the
// guide assets carry as node parameters (a talk, a merge-board move, an endless move).
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"

#include <string>
#include <vector>

namespace brindle {

namespace BlackboardKey {
inline constexpr const char* Int_stepEndless = "stepEndless";
inline constexpr const char* Int_MatchStep = "MatchStep";
inline constexpr const char* Int_FlipStep = "FlipStep";
inline constexpr const char* Int_DeruGiftStep = "DeruGiftStep";
inline constexpr const char* Int_WinnerShareStep = "WinnerShareStep";
inline constexpr const char* Int_DiscoverStep = "DiscoverStep";
inline constexpr const char* Int_LipstickStep = "LipstickStep";
inline constexpr const char* Int_DailyTask = "DailyTask";
inline constexpr const char* Int_CommonStep = "CommonStep";
inline constexpr const char* Str_TipPlaceHolder = "Str_TipPlaceHolder";
inline constexpr const char* Int_MergeStep = "MergeStep";
inline constexpr const char* Int_MergeElementId = "MergeElementId";
// Every name, in the order the blackboard is built.
inline constexpr const char* kAll[] = {Int_stepEndless, Int_MatchStep,   Int_FlipStep,    Int_DeruGiftStep,
                                       Int_WinnerShareStep, Int_DiscoverStep, Int_LipstickStep, Int_DailyTask,
                                       Int_CommonStep,  Str_TipPlaceHolder, Int_MergeStep,  Int_MergeElementId};
} // namespace BlackboardKey

// The main guide's own variables (asset 20001 declares them).
namespace GuideGraphKey {
inline constexpr const char* Int_GamePassStep = "GamePassStep";
inline constexpr const char* Int_PVPPuzzleGuide = "PVPPuzzleGuide";
inline constexpr const char* Float_LastClickTime = "ClickTimeStamp";
} // namespace GuideGraphKey

// Bits of the saved one-shot hints (UserProxy::WeakGuideStatus). None is 1, not 0.
enum class WeakGuideMask : unsigned {
    None = 1,
    ActivityGamePass = 2,
    GuideBubble = 4,
    GuideNotEnoughtEnergy = 8,
    GuideShop = 16,
    GuideBag = 32,
    GuideBoosterX2 = 64,
    GuideBoosterX4 = 128,
    GuideWinnerShare = 256,
    PVPGudieFinished = 0x40000000u,
    EndlessMatchFinish = 0x80000000u,
};
EnumTable WeakGuideMaskNames();

enum class HollowType { Rect = 0, Circle = 1, Clone = 2 };
enum class GuideArrowDir { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
enum class ButtonParentType { FormCanvas = 0, MergeCanvas = 1 };
EnumTable HollowTypeNames();
EnumTable GuideArrowDirNames();
EnumTable ButtonParentTypeNames();

// One talk of a guide: speaker, text (a dictionary key wins over the plain text), picture.
struct TalkData {
    std::string Name;
    std::string Talk;
    std::string localizationKey;
    int ActorId = 0;
    bool hasContinue = true;
    Vec2 talkPosition{0.f};
};

// One guided action on the merge board. A board index is column + row x width.
struct PzTuStepData {
    bool isDynPos = false;
    int swapTileIndexA = 0;
    int swapTileIndexB = 0;
    std::vector<int> highlightTiles;
    int MustSpawnId = -1;
    int MergeId1 = -1;
    int MergeId2 = -1;
    bool checkInfo = false;
    std::string guideTips;
    std::string localizationKey;
    Vec2 anchoredPosition{0.f};
    bool onlyHighligh = false;
    int MaskAlpha = 230;
};

// One guided move of the endless game.
struct EndTuStepData {
    std::vector<int> highlightTiles;
    int swapTileIndexA = 0;
    int swapTileIndexB = 0;
    float angle = 0.f;
    std::vector<int> selectColors;
    std::vector<int> previewColors;
    std::string localizationKey;
    std::string guideTips;
    Vec2 anchoredPosition{0.f};
    bool onlyHighligh = false;
    bool IsTargetTile(int index) const { return index == swapTileIndexA || index == swapTileIndexB; }
};

} // namespace brindle
