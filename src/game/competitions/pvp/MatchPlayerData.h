// One participant of a knockout or co-op match: the player (id 0) or a rival replayed from a
// recorded game. Once a second the level controller replays for each rival at most one move and
// one emote that are due by the round's clock, the latest due first, so a rival that fell behind
// (a tick without network) catches up one move a tick. After each knockout round the lower half
// of the table is knocked out; equal scores keep their order.
#pragma once

#include "game/competitions/pvp/PuzzleRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class MatchPlayerData {
public:
    int PlayerId = 0;
    std::string PlayerName;
    int IconId = 0;
    bool Ready = false;
    int RndColorId = 1;
    int level = 1;
    bool Eliminate = false;
    int Score = 0;
    int TotalMoves = 0;
    int RemainMoves = 0;
    int IndexOf = 0;
    std::shared_ptr<PuzzleRecord> record;
    std::vector<MoveInfo> currentMoves;
    std::vector<Emoji> currentEmojis;

    bool Done() const { return RemainMoves < 1; }

    // Loads a round of the record; `totalSecond` is not used. An eliminated participant, one
    // without a record, or a round the record does not hold, is left unchanged (logged).
    void InitRound(int maxSteps, int totalSecond, int curentRoundIndex);
    // Replays the latest move due by `duration` seconds of the round, if any.
    void Simulation(int duration);
    // Takes the latest emote due by `duration`, if any.
    std::optional<Emoji> SimulationEmoji(int duration);

    // Descending score, no second key: for a stable sort.
    static bool SortDec(const MatchPlayerData& a, const MatchPlayerData& b) { return a.Score > b.Score; }
};

using MatchPlayers = std::vector<std::shared_ptr<MatchPlayerData>>;

// Orders the participants by score, equal ones keeping their places.
void SortByScore(MatchPlayers& players);
// After knockout round `round` (from 1) of `players` (ordered in place): the first n / 2^round
// stay; every later one not yet out is marked and returned in order.
MatchPlayers KnockOut(MatchPlayers& players, int round);

} // namespace brindle
