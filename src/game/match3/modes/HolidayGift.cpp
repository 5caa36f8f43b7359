/*
 * Marks candies with the event's token and keeps the run's counts in step with them. The
 * constructor draws the quota once, `InitBoardGift` places the first tokens, and generator drops
 * add more while `CanSpawn` allows. Collecting a token lowers only the board count, whereas a
 * replacement or a reshuffle also lowers the handed-out total, which frees room in the quota.
 */
#include "game/match3/modes/HolidayGift.h"

#include "game/match3/controller/PuzzleGame.h"

#include <algorithm>

namespace brindle {

HolidayGift::HolidayGift(PuzzleGame& scene, HolidayGiftType type, int minSpawn, int maxSpawn, int generalRate, int initGeneralNum,
                         int maxGiftNumInRound, int currencyId)
    : holidayGiftType(type), MinSpawnRange(minSpawn), MaxSpawnRange(std::max(minSpawn, maxSpawn)), GeneratorRate(generalRate),
      InitGeneralNum(std::min(initGeneralNum, minSpawn)), MaxGiftNumInRound(maxGiftNumInRound), CurrencyId(currencyId), m_Scene(scene) {
    // `InitGeneralNum` is capped at `minSpawn` and the quota is never drawn below that, so the
    // set-up alone can't overshoot it.
    NeedSpawnNum = scene.Rng().Range(MinSpawnRange, MaxSpawnRange + 1);
}

// Rounds up to whole hundreds: level 100 gives 199 / 100 = 1, level 101 gives 200 / 100 = 2, and
// from 901 on it stays at 10.
int HolidayGift::Tier(int level) { return std::clamp((std::max(level, 1) + 99) / 100, 1, kMaxTier); }

bool HolidayGift::SpawnRange(int level, const std::vector<int>& range, int& minSpawn, int& maxSpawn) {
    if (range.size() < 2) return false;
    const int tier = Tier(level);
    minSpawn = tier + range[0];
    maxSpawn = tier + range[1];
    return true;
}

void HolidayGift::Give(Tile& candy) {
    candy.holidyGift = holidayGiftType;
    ++BoardGiftNum;
    ++TotalGeneratedNum;
}

void HolidayGift::InitBoardGift() {
    std::vector<Tile*> pool = m_Scene.GetNormalPuzzleList(-1);
    for (int i = 0; i < InitGeneralNum && !pool.empty(); ++i) {
        const size_t pick = size_t(m_Scene.Rng().Range(0, int(pool.size())));
        Give(*pool[pick]);
        // A picked candy leaves the pool, or it could be drawn twice and counted as two tokens.
        pool.erase(pool.begin() + long(pick));
    }
}

void HolidayGift::OnGeneratorCreateCandy(Tile& candy) {
    const int r = m_Scene.Rng().Range(1, 101);
    if (GeneratorRate >= r && CanSpawn()) Give(candy);
}

void HolidayGift::OnGiftCollected(Tile& candy) {
    if (candy.holidyGift != holidayGiftType) return;
    candy.holidyGift = HolidayGiftType::None;
    TotalCollectedNum = std::min(TotalCollectedNum + 1, MaxSpawnRange);
    BoardGiftNum = std::max(0, BoardGiftNum - 1);
}

void HolidayGift::OnCandyReplace() {
    BoardGiftNum = std::max(0, BoardGiftNum - 1);
    TotalGeneratedNum = std::max(0, TotalGeneratedNum - 1);
}

void HolidayGift::OnRegenerateLevel() {
    int carrying = 0;
    for (const Tile* candy : m_Scene.GetNormalPuzzleList(-1))
        if (candy->holidyGift != HolidayGiftType::None) ++carrying;
    BoardGiftNum = std::max(0, BoardGiftNum - carrying);
    TotalGeneratedNum = std::max(0, TotalGeneratedNum - carrying);
}

} // namespace brindle
