// The level bot's figures: one row a level (win rate, median moves left when won, median goal
// left when lost), printed as a table and written as JSON, and the bands the normal levels are
// tuned to.
#pragma once

#include "LevelBot.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

struct BotTally {
    int id = 0;
    std::string mode, file;
    std::vector<BotRun> runs;

    int Wins() const;
    int Stuck() const;
    float WinRate() const;   // 0-1
    // Medians over the runs won, and the runs lost; empty without such runs.
    std::optional<float> MedianMovesLeft() const;
    std::optional<float> MedianGoalLeft() const;
    // The band a normal level's win rate is tuned to, as "90-100"; empty for the other modes.
    std::optional<std::pair<int, int>> Band() const;
    bool InBand() const;
};

class BotTable {
public:
    static std::optional<float> Median(std::vector<int> values);
    static std::string Text(const std::vector<BotTally>& tallies);
    static std::string Json(const std::vector<BotTally>& tallies, int seeds);
    // "level N (MODE, FILE) was never won" for each such level.
    static std::vector<std::string> NeverWon(const std::vector<BotTally>& tallies);
};

} // namespace brindle
