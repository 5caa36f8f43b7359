/*
 * Reads and changes booster counts in the player's save, and decides when the pre-level boosters
 * open and when a new player gets them. Without a player save, counts read as 0 and changes are
 * ignored. Stock changes are written before the event goes out, so a listener that reads the count
 * again gets the new one.
 */
#include "game/match3/boosters/BoosterHelper.h"

#include "game/core/EventManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemData.h"

#include "framework/GameFramework.h"

#include <algorithm>

namespace brindle {

std::vector<PuzzleBoosterType> BoosterHelper::SpawnBoardBoosterList;

// A type that is already a timed item comes back unchanged, so applying this twice does no harm.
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

// A negative stored number reads as 0, so callers can compare with 0 directly.
int BoosterHelper::GetNum(PuzzleBoosterType type) {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? std::max(0, user->GetBoosterNum(int(type))) : 0;
}

// An amount of 0 returns early, with no write and no event. A spend larger than the stock is not
// refused: 2 in stock with -5 stores and returns 0, so a caller that needs the full amount checks
// GetNum first.
int BoosterHelper::AddAmount(PuzzleBoosterType boosterType, int amount, std::string_view, bool notify, int) {
    const int count = GetNum(boosterType);
    if (amount == 0) return count;
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return count;
    const int stored = std::max(0, count + amount);
    user->SetBoosterNum(int(boosterType), stored);
    if (notify) EventManager::Instance().NotifyEvent(Constant::Event::CandyBoosterNumUpdate, {});
    return stored;
}

// Without a match save this is false, even when the configured level is 0.
bool BoosterHelper::IsUnlockBoardBooster() {
    const MatchProxy* match = ProxyManager::matchProxy();
    const int unlock = GameFramework::Instance().Config().GetInt("Candy.BoardBooster.Unlock", 0);
    return match && match->Model().CurrentLevel >= unlock;
}

// Can be called repeatedly: it does nothing before the unlock level, and nothing once the mark is
// 1.
void BoosterHelper::AutoAddNewUserBoardBooster() {
    if (!IsUnlockBoardBooster() || PrefsUtils::GetInt(kHasRewardNewUserBoardBooster) == 1) return;
    // The mark and the owe land in one commit, so a gift is neither lost nor given twice.
    PrefsUtils::SetInt(kHasRewardNewUserBoardBooster, 1);
    // Settle needs the id that Owe returns, so the gift is recorded before it is paid out.
    const GrantId grant = Grants::Owe({ItemData(int(PuzzleBoosterType::BoardRoundAndColumnBomb), kNewUserBoardBoosters),
                                       ItemData(int(PuzzleBoosterType::BoardRainbow), kNewUserBoardBoosters),
                                       ItemData(int(PuzzleBoosterType::BoardThreeFirework), kNewUserBoardBoosters)},
                                      "new_user_board_booster");
    Grants::Settle(grant);
}

ItemSprite BoosterHelper::GetSpriteByBooster(PuzzleBoosterType type) { return ItemData::GetSprite(int(type)); }

// The moves a step booster adds; 0 tells the caller that the type is not one.
int BoosterHelper::GetStepCount(PuzzleBoosterType type) {
    switch (type) {
    case PuzzleBoosterType::Step5: return 5;
    case PuzzleBoosterType::Step3: return 3;
    default: return 0;
    }
}

} // namespace brindle
