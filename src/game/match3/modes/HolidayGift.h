// The NPC gift event's tokens on the candies of one normal level run: how many the level hands out
// in all, the first ones placed at set-up, more on candies the generators drop, and the count
// collected, which the win pays with its rewards. One exists per qualifying run (the event on, a
// normal level never won); it is not saved.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include <cstdint>
#include <vector>

namespace brindle {

class PuzzleGame;
class RandomStream;
class Tile;

class HolidayGift {
public:
    static constexpr int kGeneratorRate = 30;
    static constexpr int kInitGeneralNum = 10;
    static constexpr int kMaxGiftNumInRound = 10;
    static constexpr int kMaxTier = 10;

    HolidayGift(PuzzleGame& scene, HolidayGiftType type, int minSpawn, int maxSpawn, int generalRate, int initGeneralNum,
                int maxGiftNumInRound, int currencyId);

    // The level's tier (one per hundred levels, 1 to 10) and the bounds of its token total from
    // the event's range (its first two numbers); none when the range is short.
    static int Tier(int level);
    static bool SpawnRange(int level, const std::vector<int>& range, int& minSpawn, int& maxSpawn);
    // A run of this board gets tokens: the event on, a normal level, never won.
    static bool Qualifies(bool eventOn, bool normalMode, int timesWon) { return eventOn && normalMode && timesWon < 1; }

    HolidayGiftType holidayGiftType;
    int MinSpawnRange, MaxSpawnRange, GeneratorRate, InitGeneralNum, MaxGiftNumInRound;
    int NeedSpawnNum = 0;
    int BoardGiftNum = 0;
    int TotalGeneratedNum = 0;
    int TotalCollectedNum = 0;
    int CurrencyId = 0;

    bool CanSpawn() const { return TotalGeneratedNum < NeedSpawnNum && BoardGiftNum < MaxGiftNumInRound; }
    // The first tokens, on plain candies drawn from the board.
    void InitBoardGift();
    void OnGeneratorCreateCandy(Tile& candy);
    void OnGiftCollected(Tile& candy);
    // A token candy left the board without being destroyed: the token may be handed out again.
    void OnCandyReplace();
    // The reshuffle: the token candies on the board no longer count as handed out.
    void OnRegenerateLevel();

private:
    void Give(Tile& candy);
    PuzzleGame& m_Scene;
};

} // namespace brindle
