/*
 * Answers questions about a level's goals and draws weighted random entries from its colour and
 * generator lists. PuzzleGoal reads its progress from the counters in PuzzleGameState through
 * GetGoalNum, and IsComplete, GetLeftAmountString and the PuzzleLevel totals build on that number.
 * The draws take their random value from the caller, so the same input gives the same pick.
 */
#include "game/match3/board/PuzzleLevel.h"

#include "game/match3/board/PuzzleGameState.h"

#include <algorithm>
#include <string>

namespace brindle {

bool MultiTileObject::Contains(int tileIndex) const {
    return std::find(tiles.begin(), tiles.end(), tileIndex) != tiles.end();
}

namespace {

// Classes without a table give an empty one; GetTypeString returns before coming here when the
// goal has no amount.
EnumTable KindNames(GoalClass goalClass) {
    switch (goalClass) {
    case GoalClass::ColorPuzzle: return BoardNames::PuzzleColor;
    case GoalClass::Obstacle: return BoardNames::ObstacleType;
    case GoalClass::Element: return BoardNames::ElementType;
    case GoalClass::Cover: return BoardNames::CoverType;
    case GoalClass::TopCover: return BoardNames::TopCoverType;
    case GoalClass::SpecialPuzzle: return BoardNames::SpecialBlockType;
    case GoalClass::Gatherer: return BoardNames::GathererType;
    case GoalClass::MovablePuzzle: return BoardNames::MovableBlockType;
    default: return {};
    }
}

// A kind outside the array counts as 0 instead of reading past its end. The sign is tested before
// the cast, as a negative int would become a huge size_t.
template <size_t N> int At(const std::array<int, N>& counts, int kind) {
    return kind >= 0 && size_t(kind) < N ? counts[size_t(kind)] : 0;
}

} // namespace

int PuzzleGoal::GetGoalNum(const PuzzleGameState& s) const {
    switch (goalClass) {
    case GoalClass::ColorPuzzle: return At(s.collectedCandies, kind);
    case GoalClass::Obstacle: return At(s.collectedObstacle, kind);
    case GoalClass::Element: return At(s.collectedElements, kind);
    case GoalClass::Cover: return At(s.collectedCovers, kind);
    case GoalClass::TopCover: return At(s.collectedTopCovers, kind);
    case GoalClass::SpecialPuzzle: return At(s.collectedSpecialBlocks, kind);
    case GoalClass::Gatherer: return At(s.collectedGatherers, kind);
    case GoalClass::MovablePuzzle:
        // A flower counts when its second stage goes.
        return At(s.collectedMovableBlocks, kind == int(MovableBlockType::Flower) ? int(MovableBlockType::Flower2) : kind);
    default: return 0;
    }
}

// Order matters: goals with an amount are settled by their count, a cloud goal by its own flag,
// and the rest only once the moves are used up.
bool PuzzleGoal::IsComplete(const PuzzleGameState& s) const {
    if (HasAmount()) return GetGoalNum(s) >= amount;
    if (goalClass == GoalClass::Cloud) return completed;
    return s.consumeAllMoves;   // the coin and diamond goals of bonus levels
}

std::string PuzzleGoal::GetTypeString() const {
    if (goalClass == GoalClass::Cloud) return "Cloud";
    if (!HasAmount()) return {};
    return std::string(BoardNames::Name(KindNames(goalClass), kind));
}

// Builds one "name":number pair without braces. A goal of 20 with 13 collected gives 7, and with
// 23 collected gives 0, never a negative. Star and diamond goals report what was collected, not
// what is left.
std::string PuzzleGoal::GetLeftAmountString(const PuzzleGameState& s) const {
    switch (goalClass) {
    case GoalClass::Cloud: return "\"cloud\":1";
    case GoalClass::Star:
    case GoalClass::ExtraStar: return "\"star\":" + std::to_string(s.collectedDroppableBlocks[0]);
    case GoalClass::ExtraDiamond: return "\"diamond\":" + std::to_string(s.collectedDroppableBlocks[1]);
    default: return "\"" + GetTypeString() + "\":" + std::to_string(std::max(0, amount - GetGoalNum(s)));
    }
}

// A level with no goals counts as complete.
bool PuzzleLevel::GoalComplete(const PuzzleGameState& state) const {
    for (const PuzzleGoal& goal : goals)
        if (!goal.IsComplete(state)) return false;
    return true;
}

// Counts are not capped at each goal's amount, so 23 collected for a goal of 20 adds 23 and the
// sum can exceed GetTargetScore. Classes that GetGoalNum doesn't handle add 0.
int PuzzleLevel::GetScore(const PuzzleGameState& state) const {
    int sum = 0;
    for (const PuzzleGoal& goal : goals) sum += goal.GetGoalNum(state);
    return sum;
}

int PuzzleLevel::GetTargetScore() const {
    int sum = 0;
    for (const PuzzleGoal& goal : goals)
        if (goal.HasAmount()) sum += goal.amount;
    return sum;
}

// Empty tile slots are skipped before their type is read.
int PuzzleLevel::GetElementNum(ElementType type) const {
    return int(std::count_if(tiles.begin(), tiles.end(), [type](const auto& t) { return t && t->elementType == type; }));
}

// The pointer refers into goals and is valid only while that vector is unchanged. With duplicates,
// the first goal wins.
const PuzzleGoal* PuzzleLevel::GetMovableBlockGoal(MovableBlockType type) const {
    for (const PuzzleGoal& goal : goals)
        if (goal.goalClass == GoalClass::MovablePuzzle && goal.kind == int(type)) return &goal;
    return nullptr;
}

namespace {
// Picks an entry with a chance in proportion to its weight; r01 is expected between 0 and 1. With
// weights 1 and 3, r01 = 0.5 gives r = 2: the first entry takes 1 off, and the remaining 1 falls
// within the second.
template <class List> const typename List::value_type* WeightedDraw(const List& list, float r01) {
    if (list.empty()) return nullptr;
    float total = 0.f;
    for (const auto& e : list) total += e.weight;
    float r = r01 * total;
    for (const auto& e : list) {
        if (r > e.weight) r -= e.weight;
        else return &e;
    }
    // Reached when r is still larger than the last weight, for example through float rounding or
    // an r01 above 1.
    return &list.front();
}
} // namespace

bool PuzzleColorInfoUtils::ContainColor(const std::vector<PuzzleColorInfo>& list, PuzzleColor color) {
    return std::any_of(list.begin(), list.end(), [color](const PuzzleColorInfo& c) { return c.color == color; });
}
// Removes only the first entry of that colour. Erasing also invalidates pointers that Random
// returned to this entry or later ones.
void PuzzleColorInfoUtils::Remove(std::vector<PuzzleColorInfo>& list, PuzzleColor color) {
    auto it = std::find_if(list.begin(), list.end(), [color](const PuzzleColorInfo& c) { return c.color == color; });
    if (it != list.end()) list.erase(it);
}
const PuzzleColorInfo* PuzzleColorInfoUtils::Random(const std::vector<PuzzleColorInfo>& list, float r01) {
    return WeightedDraw(list, r01);
}

bool PuzzleGenInfoUtils::ContainType(const std::vector<PuzzleGenInfo>& list, GeneratorType type) { return Get(list, type) != nullptr; }
// Returns the first entry of the type or null, as a pointer into the caller's list, so it must not
// outlive a change to that list.
const PuzzleGenInfo* PuzzleGenInfoUtils::Get(const std::vector<PuzzleGenInfo>& list, GeneratorType type) {
    auto it = std::find_if(list.begin(), list.end(), [type](const PuzzleGenInfo& g) { return g.type == type; });
    return it == list.end() ? nullptr : &*it;
}
const PuzzleGenInfo* PuzzleGenInfoUtils::Random(const std::vector<PuzzleGenInfo>& list, float r01) {
    return WeightedDraw(list, r01);
}

} // namespace brindle
