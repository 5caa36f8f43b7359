/*
 * A tally holds one level's runs, and its figures are worked out from them afresh at each call, so
 * nothing is cached that could go stale. BotTable lays those figures out as a fixed-width table in
 * Text and as a JSON document in Json. Both take the expected win rates from Band and InBand,
 * which apply to normal levels alone.
 */
#include "BotTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace brindle {

namespace {
// Both ends count, for the level numbers first to last as well as for the percentages low to high.
struct Band {
    int first, last, low, high;
};
// Normal levels by their number: the win rate (percent) each stretch of the road is tuned to.
constexpr Band kBands[] = {{1, 10, 90, 100}, {11, 30, 60, 90}, {31, 60, 35, 85}};
// No normal level beyond the bands is to be won less often than this.
constexpr int kFloor = 10;

std::string Figure(const std::optional<float>& value) { return value ? fmt::format("{:.1f}", *value) : "-"; }
} // namespace

int BotTally::Wins() const { return int(std::count_if(runs.begin(), runs.end(), [](const BotRun& r) { return r.won; })); }
int BotTally::Stuck() const { return int(std::count_if(runs.begin(), runs.end(), [](const BotRun& r) { return r.stuck; })); }
float BotTally::WinRate() const { return runs.empty() ? 0.f : float(Wins()) / float(runs.size()); }

// Lost runs are left out, since their moves left would blur how close the wins were. Without a win
// there is no median, shown as "-" in the table and null in the JSON.
std::optional<float> BotTally::MedianMovesLeft() const {
    std::vector<int> left;
    for (const BotRun& r : runs)
        if (r.won) left.push_back(r.movesLeft);
    return BotTable::Median(left);
}

std::optional<float> BotTally::MedianGoalLeft() const {
    std::vector<int> left;
    for (const BotRun& r : runs)
        if (!r.won) left.push_back(r.goalLeft);
    return BotTable::Median(left);
}

// Level 30 gets 60-90, level 31 gets 35-85, and level 61, past the last band, gets 10-100. Other
// modes have no band.
std::optional<std::pair<int, int>> BotTally::Band() const {
    if (mode != "Normal") return std::nullopt;
    for (const auto& band : kBands)
        if (id >= band.first && id <= band.last) return std::pair{band.low, band.high};
    return std::pair{kFloor, 100};
}

// A level without a band counts as inside, so callers check Band first when they count or print.
// Winning 25 of 50 runs is 50 percent: outside for level 30, inside for level 31.
bool BotTally::InBand() const {
    const auto band = Band();
    if (!band) return true;
    const float percent = 100.f * WinRate();
    return percent >= float(band->first) && percent <= float(band->second);
}

// Takes its own copy because it sorts. An even count averages the middle pair: 1, 3, 4, 10 gives
// 3.5.
std::optional<float> BotTable::Median(std::vector<int> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? float(values[mid]) : (float(values[mid - 1]) + float(values[mid])) / 2.f;
}

std::string BotTable::Text(const std::vector<BotTally>& tallies) {
    std::string out = fmt::format("{:>5}  {:<9} {:>6} {:>10} {:>10}  {}\n", "level", "mode", "won", "moves left", "goal left", "band");
    int inBand = 0, banded = 0;
    for (const BotTally& t : tallies) {
        const auto band = t.Band();
        std::string note = band ? fmt::format("{}-{}%{}", band->first, band->second, t.InBand() ? "" : "  OUTSIDE") : "";
        if (t.Stuck()) note += fmt::format("  ({} stuck)", t.Stuck());
        out += fmt::format("{:>5}  {:<9} {:>5.1f}% {:>10} {:>10}  {}\n", t.id, t.mode, 100.f * t.WinRate(), Figure(t.MedianMovesLeft()),
                           Figure(t.MedianGoalLeft()), note);
        // Only banded levels enter either count, so the summary's "of" figure is the number of
        // normal levels, not of all tallies.
        if (band) banded++, inBand += t.InBand();
    }
    out += fmt::format("{} levels; {} of {} normal levels in their band; {} never won\n", tallies.size(), inBand, banded, NeverWon(tallies).size());
    return out;
}

std::string BotTable::Json(const std::vector<BotTally>& tallies, int seeds) {
    nlohmann::json levels = nlohmann::json::array();
    for (const BotTally& t : tallies) {
        nlohmann::json row{{"level", t.id}, {"mode", t.mode}, {"file", t.file}, {"runs", t.runs.size()}, {"wins", t.Wins()},
                           {"winRate", t.WinRate()}, {"stuck", t.Stuck()}};
        const auto moves = t.MedianMovesLeft();
        const auto goal = t.MedianGoalLeft();
        row["medianMovesLeftWon"] = moves ? nlohmann::json(*moves) : nlohmann::json(nullptr);
        // Every win's moves left, fewest first: a level with k moves fewer is won by the runs
        // that had k or more left, so a retune can be read off without playing again.
        std::vector<int> left;
        for (const BotRun& r : t.runs)
            if (r.won) left.push_back(r.movesLeft);
        std::sort(left.begin(), left.end());
        // With 0, 2 and 5 left, a level two moves shorter would keep two of its three wins.
        row["movesLeftWon"] = left;
        row["medianGoalLeftLost"] = goal ? nlohmann::json(*goal) : nlohmann::json(nullptr);
        if (const auto band = t.Band()) {
            row["band"] = {band->first, band->second};
            row["inBand"] = t.InBand();
        }
        levels.push_back(std::move(row));
    }
    return nlohmann::json{{"seeds", seeds}, {"levels", std::move(levels)}}.dump(2) + "\n";
}

std::vector<std::string> BotTable::NeverWon(const std::vector<BotTally>& tallies) {
    std::vector<std::string> names;
    // A level with no runs also has zero wins but proves nothing, so it is not named.
    for (const BotTally& t : tallies)
        if (!t.runs.empty() && t.Wins() == 0) names.push_back(fmt::format("level {} ({}, {}) was never won", t.id, t.mode, t.file));
    return names;
}

} // namespace brindle
