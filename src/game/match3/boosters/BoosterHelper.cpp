#include "game/match3/boosters/BoosterHelper.h"

namespace brindle {

std::vector<PuzzleBoosterType> BoosterHelper::SpawnBoardBoosterList;

PuzzleBoosterType BoosterHelper::ChangeBooster2BoosterTime(PuzzleBoosterType type) {
    switch (type) {
        case PuzzleBoosterType::BoardRainbow_time:
        case PuzzleBoosterType::BoardRoundAndColumnBomb_time:
        case PuzzleBoosterType::BoardFirework_time: return type;
        case PuzzleBoosterType::BoardRainbow: return PuzzleBoosterType::BoardRainbow_time;
        case PuzzleBoosterType::BoardRoundAndColumnBomb: return PuzzleBoosterType::BoardRoundAndColumnBomb_time;
        default: return PuzzleBoosterType::BoardFirework_time;
    }
}

} // namespace brindle
