#include "game/competitions/pvp/MatchPlayerData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

namespace {

// The index of the latest entry due by `duration`, scanning from the end.
template <class T> std::optional<size_t> LatestDue(const std::vector<T>& list, int duration) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].time <= duration) return i;
    return std::nullopt;
}

} // namespace

void MatchPlayerData::InitRound(int maxSteps, int, int curentRoundIndex) {
    if (Eliminate || !record) return;
    // A record from the server may hold fewer rounds than the match: that rival then plays no
    // more moves (it never becomes done; the round ends on its clock).
    if (curentRoundIndex < 0 || curentRoundIndex >= static_cast<int>(record->rounds.size())) {
        Log::Warning("[Match] player {} has no recorded round {}", PlayerId, curentRoundIndex + 1);
        TotalMoves = RemainMoves = maxSteps;
        currentMoves.clear();
        currentEmojis.clear();
        return;
    }
    TotalMoves = RemainMoves = maxSteps;
    const RoundInfo& round = record->rounds[static_cast<size_t>(curentRoundIndex)];
    currentMoves = round.moves;
    currentEmojis = round.emojis;
}

void MatchPlayerData::Simulation(int duration) {
    if (Eliminate) return;
    const auto due = LatestDue(currentMoves, duration);
    if (!due) return;
    Score += currentMoves[*due].score;
    --RemainMoves;
    currentMoves.erase(currentMoves.begin() + static_cast<std::ptrdiff_t>(*due));
}

std::optional<Emoji> MatchPlayerData::SimulationEmoji(int duration) {
    if (Eliminate) return std::nullopt;
    const auto due = LatestDue(currentEmojis, duration);
    if (!due) return std::nullopt;
    const Emoji emoji = currentEmojis[*due];
    currentEmojis.erase(currentEmojis.begin() + static_cast<std::ptrdiff_t>(*due));
    return emoji;
}

void SortByScore(MatchPlayers& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return MatchPlayerData::SortDec(*a, *b); });
}

MatchPlayers KnockOut(MatchPlayers& players, int round) {
    SortByScore(players);
    MatchPlayers out;
    if (round < 1 || round >= 31) return out;
    const size_t stay = players.size() >> round;
    for (size_t i = stay; i < players.size(); ++i)
        if (!players[i]->Eliminate) {
            players[i]->Eliminate = true;
            out.push_back(players[i]);
        }
    return out;
}

} // namespace brindle
