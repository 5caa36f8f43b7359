/*
 * Keeps the tallies of one level run and signals when a counted kind matters to a goal. Most Add
 * methods raise a counter and pass the kind to Counted, which asks hasGoalFor before calling
 * onGoalKindCounted. Reset starts a new run but keeps both hooks and the PVP booster count.
 */
#include "game/match3/board/PuzzleGameState.h"

#include "game/match3/board/PuzzleLevel.h"

#include <algorithm>

namespace brindle {

void PuzzleGameState::Reset(bool levelWonBefore, int historyFloorMaxGems) {
    // The hooks are moved out first because assigning a fresh state below would wipe them.
    auto keepHooks = std::make_pair(std::move(onGoalKindCounted), std::move(hasGoalFor));
    const int pvpBoosters = PVPBoosterUseNum;
    *this = PuzzleGameState{};
    PVPBoosterUseNum = pvpBoosters;
    onGoalKindCounted = std::move(keepHooks.first);
    hasGoalFor = std::move(keepHooks.second);
    m_levelWonBefore = levelWonBefore;
    m_historyFloorMaxGems = historyFloorMaxGems;
}

// Runs after the counter has gone up, so the hook already sees the new total. Without both hooks,
// counting goes on silently.
void PuzzleGameState::Counted(int goalClass, int kind) {
    if (onGoalKindCounted && hasGoalFor && hasGoalFor(goalClass, kind)) onGoalKindCounted();
}

void PuzzleGameState::AddCandy(PuzzleColor color) {
    ++collectedCandies[int(color)];
    Counted(int(GoalClass::ColorPuzzle), int(color));
}
void PuzzleGameState::AddCover(CoverType type) {
    ++collectedCovers[int(type)];
    Counted(int(GoalClass::Cover), int(type));
}
void PuzzleGameState::AddElement(ElementType type) {
    ++collectedElements[int(type)];
    Counted(int(GoalClass::Element), int(type));
}
void PuzzleGameState::AddTopCover(TopCoverType type) {
    ++collectedTopCovers[int(type)];
    Counted(int(GoalClass::TopCover), int(type));
}
void PuzzleGameState::AddSpecialBlock(SpecialBlockType type) {
    ++collectedSpecialBlocks[int(type)];
    Counted(int(GoalClass::SpecialPuzzle), int(type));
}
void PuzzleGameState::AddMovableBlock(MovableBlockType type) {
    ++collectedMovableBlocks[int(type)];
    Counted(int(GoalClass::MovablePuzzle), int(type));
    // A flower goal counts the second stage, so its end check runs for Flower2 as well.
    if (type == MovableBlockType::Flower2 && onGoalKindCounted) onGoalKindCounted();
}
void PuzzleGameState::AddGatherer(GathererType type) {
    ++collectedGatherers[int(type)];
    Counted(int(GoalClass::Gatherer), int(type));
}
void PuzzleGameState::AddObstacle(ObstacleType type) {
    ++collectedObstacle[int(type)];
    Counted(int(GoalClass::Obstacle), int(type));
}

// On a level won before, the total is held between 0 and m_historyFloorMaxGems: with a limit of 5,
// 3 plus 4 gives 5, where a first win would give 7. The limit must not be negative, since
// std::clamp needs its bounds in order.
void PuzzleGameState::AddExtraDiamond(int count) {
    int& diamonds = collectedDroppableBlocks[int(DroppableBlockType::Diamond)];
    diamonds = m_levelWonBefore ? std::clamp(diamonds + count, 0, m_historyFloorMaxGems) : diamonds + count;
}

} // namespace brindle
