// One match-3 level as its file describes it: the board size, the limit, the goals, the refill
// colours, the extra settings and one record per cell. The loader reads the level document
// (JSON, kinds by name, derived records named by "$type") and refuses a file the board cannot
// play; a run plays its own copy, so the shared model stays as loaded.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class PuzzleGameState;

struct PuzzleColorInfo {
    PuzzleColor color = PuzzleColor::Blue;
    float weight = 0.f;
};

struct PuzzleGenInfo {
    GeneratorType type = GeneratorType::Blue;
    float weight = 0.f;
    bool special = false;
};

// The class of a cell record: what the cell places when the level starts.
enum class LevelTileClass { Base, Empty, Puzzle, SpecialPuzzle, SpecialBlock, MovableBlock, Gatherer, DroppableBlock };

struct PuzzleLevelTile {
    LevelTileClass recordClass = LevelTileClass::Base;
    int type = 0;   // the kind of its class: PuzzleType, SpecialPuzzleType, SpecialBlockType, ...
    ElementType elementType = ElementType::None;
    CoverType coverType = CoverType::None;
    bool coverBreaking = false;   // never stored: a cover of the cell is being broken
    TopCoverType topCoverType = TopCoverType::None;
    PortalType portalType = PortalType::None;
    int portalIdx = 0;
    int portal2Idx = 0;
    int puzzleTypeMask = 0;
    std::vector<PuzzleGenInfo> genInfos;
    int borderMask = 0;
    // Special blocks only.
    PuzzleColor color = PuzzleColor::Blue;
    std::vector<int> shoeBoxNum;
    int cloudDirection = 0;
    int musicalNum = 0;
    GeneratorEyeShadowType eyeShadowType = GeneratorEyeShadowType::None;

    bool isGatherer() const { return (puzzleTypeMask & PuzzleTypeMask::Gatherer) != 0; }
    bool isGenerator() const { return (puzzleTypeMask & PuzzleTypeMask::Generator) != 0; }
    bool topBorder() const { return (borderMask & BorderMask::Top) != 0; }
    bool bottomBorder() const { return (borderMask & BorderMask::Bottom) != 0; }
    bool leftBorder() const { return (borderMask & BorderMask::Left) != 0; }
    bool rightBorder() const { return (borderMask & BorderMask::Right) != 0; }
    void SetGenerator(bool on) { puzzleTypeMask = on ? (puzzleTypeMask | PuzzleTypeMask::Generator) : (puzzleTypeMask & ~PuzzleTypeMask::Generator); }
};

struct DrapeData {
    PuzzleColor targetColor = PuzzleColor::Blue;
    int targetNum = 0;
    int priority = 0;
    std::vector<int> tileIndex;
};

// The kind of a multi-cell object record.
enum class MultiTileClass { Base, CloudCreater, Grass, RatHole, Garland, Ruler, SafeBox, SkinCareBox, WineCooler };

struct MultiTileObject {
    MultiTileClass recordClass = MultiTileClass::Base;
    std::vector<int> tiles;
    MultiTileLayer layer = MultiTileLayer::Bottom;
    int Direction = 0;    // garland, ruler
    int IconIndex = 0;    // garland, ruler
    int safeLayer = 0;
    int skinCareNum = 0;
    bool Contains(int tileIndex) const;
};

struct PuzzleExtInfo {
    int collectablePR = 0;
    bool collectableGen = true;
    AwardedSpecialPuzzleType awardPuzzleType = AwardedSpecialPuzzleType::Rocket;
    PuzzleBoosterType booster = PuzzleBoosterType::BoardHorizontalBomb;
    std::vector<DrapeData> drapes;
    std::vector<MultiTileObject> multiTileObjs;
};

// The goal classes of a level file.
enum class GoalClass {
    ColorPuzzle, Obstacle, Element, Cover, TopCover, SpecialPuzzle, Gatherer, MovablePuzzle, Cloud, Star, ExtraStar, ExtraDiamond,
};

struct PuzzleGoal {
    GoalClass goalClass = GoalClass::ColorPuzzle;
    int kind = 0;        // the value of the goal's kind field (colour, element, cover, ...)
    int amount = 0;      // the target of a goal with an amount
    bool completed = false;   // cloud goals

    bool HasAmount() const { return goalClass <= GoalClass::MovablePuzzle; }
    bool IsComplete(const PuzzleGameState& state) const;
    int GetGoalNum(const PuzzleGameState& state) const;
    // The goal's kind as its enumeration name ("Red", "Carton"); "Cloud"; empty for the coin goals.
    std::string GetTypeString() const;
    std::string GetLeftAmountString(const PuzzleGameState& state) const;
    void AddAmount(int n) { if (HasAmount()) amount += n; }
};

struct PuzzleLevel {
    int id = 0;
    int width = 0;
    int height = 0;
    LevelType levelType = LevelType::Normal;
    LimitType limitType = LimitType::Moves;
    int limit = 0;
    std::vector<PuzzleGoal> goals;
    std::vector<PuzzleColorInfo> colorInfos;
    PuzzleExtInfo extInfos;
    std::vector<std::optional<PuzzleLevelTile>> tiles;   // width x height, index x + y x width
    int InitRugNum = 0;

    bool GoalComplete(const PuzzleGameState& state) const;
    int GetScore(const PuzzleGameState& state) const;
    int GetTargetScore() const;
    int GetElementNum(ElementType type) const;
    const PuzzleGoal* GetMovableBlockGoal(MovableBlockType type) const;
};

namespace PuzzleColorInfoUtils {
bool ContainColor(const std::vector<PuzzleColorInfo>& list, PuzzleColor color);
void Remove(std::vector<PuzzleColorInfo>& list, PuzzleColor color);
// Weighted draw: r in [0, total], entries walked subtracting weights; the first entry on rounding.
const PuzzleColorInfo* Random(const std::vector<PuzzleColorInfo>& list, float r01);
} // namespace PuzzleColorInfoUtils

namespace PuzzleGenInfoUtils {
bool ContainType(const std::vector<PuzzleGenInfo>& list, GeneratorType type);
const PuzzleGenInfo* Get(const std::vector<PuzzleGenInfo>& list, GeneratorType type);
const PuzzleGenInfo* Random(const std::vector<PuzzleGenInfo>& list, float r01);
} // namespace PuzzleGenInfoUtils

// Reading and writing level documents. The reader refuses what the board cannot play: a
// malformed document, an unknown kind or "$type", a `tiles` array that is not width x height,
// and indexes (portals, curtains, multi-cell objects, icons) off the board, portal loops, a
// multi-cell cell without its object record and a generator without a plain entry. Each refusal
// names the file and the cell.
class PuzzleLevelReader {
public:
    static std::optional<PuzzleLevel> Parse(std::string_view text, std::string_view fileName, std::string& error);
    static std::string Write(const PuzzleLevel& level);
    // The checks on a model already built (the parser runs them too).
    static bool Validate(const PuzzleLevel& level, std::string_view fileName, std::string& error);
    // The level of the given mode from the package: none for a missing or refused file (logged).
    static std::shared_ptr<const PuzzleLevel> Load(int levelId, std::string_view modeName = "Normal");
};

} // namespace brindle
