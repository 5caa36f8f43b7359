/*
 * Turns a finishing place into payable items and records them as owed. FinishStage is the entry at
 * the match end: it checks the place against TopNumber, saves the next stage, adds the experience,
 * has ClaimList build the items and hands them to Grants::Owe under kOweTag. ClaimList starts from
 * PlaceList, raises the coins and adds the event's token. The class keeps no state of its own, so
 * a changed setting, medal or event shows in the next call.
 */
#include "game/competitions/pvp/PvpRewards.h"

#include "game/competitions/SkillManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/RouterManger.h"

#include "framework/GameFramework.h"

#include <algorithm>

namespace brindle {

int PvpRewards::TopNumber() {
    const int configured = GameFramework::Instance().Config().GetInt("Candy.PVPTopNumber", kDefaultTopNumber);
    return std::clamp(configured, 0, kDefaultTopNumber);
}

std::vector<ItemData> PvpRewards::PlaceList(const DRDiscoverMatch& stage, int place) {
    // With a top number of 3, place 4 gets nothing here; with 4 it falls through to the third
    // list.
    if (place < 1 || place > TopNumber()) return {};
    const std::string& rewards = place == 1 ? stage.Rewards1() : place == 2 ? stage.Rewards2() : stage.Rewards3();
    return StoreUtils::GetItems(rewards, false);
}

int PvpRewards::EventTokens(int place) {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift || !gift->IsEnabled() || gift->CurrencyId() <= 0 || place < 1) return 0;
    // Ranks count from 0 here: place 1 asks for 0, and place 4 gives min(4, 3) - 1 = 2, the same
    // as place 3.
    return gift->GetPVPTokenCoins(std::min(place, kSharedRank) - 1);
}

int PvpRewards::CoinsWithMedal(int coins) {
    if (SkillManager::Instance().GetMaxMedalId(kPvpStarMedal) == 0) return coins;
    return SkillManager::Instance().GetRewardStar(coins, SceneType::PVP_MATCH);
}

std::vector<ItemData> PvpRewards::ClaimList(const DRDiscoverMatch& stage, int place) {
    std::vector<ItemData> items = PlaceList(stage, place);
    for (ItemData& item : items)
        if (item.id == kCoins) item.num = CoinsWithMedal(item.num);
    // While the NPC gift event runs, the place also pays its token.
    if (const int tokens = EventTokens(place); tokens > 0) items.emplace_back(NPCGiftActivity::RunningCurrency(), tokens);
    items = StoreUtils::GetItemDataWithSkinFilter(items);
    ItemData::AttachItemOutline(items);
    return items;
}

GrantId PvpRewards::FinishStage(int place, int stagePlayed, int score) {
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match || place < 1 || place > TopNumber()) return Grants::kNone;
    const auto stage = match->GetPVPMatch(stagePlayed);
    // The player moves on before the stage row is checked, so a missing row costs the items but
    // not the progress.
    match->SetCurrentPVPLevel(stagePlayed + 1);
    // The experience too: a kill on the podium, before the banner's flight, keeps it.
    if (score > 0) GradeManager::Instance().AddExp(score, ExpSceneType::PVP_MATCH, false);
    if (!stage) return Grants::kNone;
    std::vector<ItemData> items = ClaimList(*stage, place);
    if (items.empty()) return Grants::kNone;
    // Owed in the stage's commit: a kill before the banner's flight lands pays once.
    return Grants::Owe(std::move(items), "pvp_place", false, kOweTag);
}

} // namespace brindle
