// The counters of one level run: what was collected of each kind, the score and whether the
// moves ran out. Goals never store progress; they read these counters.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include <array>
#include <functional>

namespace brindle {

class PuzzleGameState {
public:
    // Every counter of every kind back to 0.
    void Reset(bool levelWonBefore, int historyFloorMaxGems);

    std::array<int, 8> collectedCandies{};
    std::array<int, 8> collectedObstacle{};
    std::array<int, 8> collectedElements{};
    std::array<int, 8> collectedCovers{};
    std::array<int, 2> collectedTopCovers{};
    std::array<int, 30> collectedSpecialBlocks{};
    std::array<int, 1> collectedGatherers{};
    std::array<int, 15> collectedMovableBlocks{};
    std::array<int, 15> collectedMovableBlocksPre{};
    std::array<int, 2> collectedDroppableBlocks{};
    int Score = 0;
    int PVPBoosterUseNum = 0;
    bool consumeAllMoves = false;

    // Called after a count of a kind that has a goal, so the board can check the level's end.
    std::function<void()> onGoalKindCounted;
    // Whether a goal watches this kind (the goal panel's question).
    std::function<bool(int goalClass, int kind)> hasGoalFor;

    void AddCandy(PuzzleColor color);
    void AddCover(CoverType type);
    void AddElement(ElementType type);
    void AddTopCover(TopCoverType type);
    void AddSpecialBlock(SpecialBlockType type);
    void AddMovableBlock(MovableBlockType type);
    void AddGatherer(GathererType type);
    void AddObstacle(ObstacleType type);
    void AddMovableBlockPre(MovableBlockType type) { ++collectedMovableBlocksPre[int(type)]; }
    void AddDroppableBlock(DroppableBlockType type) { ++collectedDroppableBlocks[int(type)]; }
    void AddScore(int points) { Score += points; }
    void AddExtraDiamond(int count);
    int GetExtraDiamond() const { return collectedDroppableBlocks[int(DroppableBlockType::Diamond)]; }

private:
    void Counted(int goalClass, int kind);
    bool m_levelWonBefore = false;
    int m_historyFloorMaxGems = 0;
};

} // namespace brindle
