/*
 * Reads the merge board's tunable values from the global configuration at each call and caches
 * nothing here. A missing key gives 0, or 60 for the bubble duration.
 */
#include "game/merge/board/MergeConst.h"

#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "framework/GameFramework.h"

namespace brindle::MergeConst {

namespace {
int Config(std::string_view key, int fallback) { return GameFramework::Instance().Config().GetInt(key, fallback); }
} // namespace

int SpwanTokenRate() { return Config("MergeGame.SpwanTokenRate", 0); }

int GetSpwanStarRate(bool boosterVfx) {
    const MergeProxy* merge = ProxyManager::Merge();
    // X4 is tested first, so it wins when both boosters are on.
    if (boosterVfx && merge && merge->BoosterX4()) return Config("MergeGame.SpwanStarRateX4", 0);
    if (boosterVfx && merge && merge->BoosterX2()) return Config("MergeGame.SpwanStarRateX2", 0);
    return Config("MergeGame.SpwanStarRate", 0);
}

int BubbleTileDuration() { return Config("MergeGame.BubbleTileDuration", 60); }

int LimitGemsChangeAd() { return Config("MergeGame.LimitGemsChangeAd", 0); }

} // namespace brindle::MergeConst
