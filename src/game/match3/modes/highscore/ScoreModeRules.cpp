/*
 * Works out, for both score modes, the free attempts left, the stage a score reaches and what
 * newly reached stages pay. Progress is kept in MatchProxy, separately for rush and high score,
 * and limits come from the config, so no state is held here. OweNewStages turns a score into a
 * stage, compares it with the saved one and books the rewards in between as a grant, while
 * OnClaimReward brings the saved stage up to date and adds experience. Without a proxy, reads give
 * 0 or null and progress is not written.
 */
#include "game/match3/modes/highscore/ScoreModeRules.h"

#include "game/liveops/GradeManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/ItemData.h"
#include "game/tables/rows/DRDiscoverMatch.h"

#include "framework/GameFramework.h"

#include <algorithm>

namespace brindle {

namespace {
int Config(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }
} // namespace

int ScoreModeRules::SavedStage(PuzzleMode mode) {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return 0;
    return IsRush(mode) ? match->RushStage() : match->HighScoreStage();
}

int ScoreModeRules::UsedAttempts(PuzzleMode mode) {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return 0;
    return IsRush(mode) ? match->RushUseFreeChallenges() : match->HSUseChallenges();
}

int ScoreModeRules::FreeAttempts(PuzzleMode mode) { return Config(IsRush(mode) ? "Rush.FreeTimes" : "HighScore.FreeTimes"); }

// CountAttempt has no upper limit, so more attempts can be used than are free. With 3 free and 5
// used the result is 0, not -2.
int ScoreModeRules::AttemptsLeft(PuzzleMode mode) { return std::max(0, FreeAttempts(mode) - UsedAttempts(mode)); }

void ScoreModeRules::CountAttempt(PuzzleMode mode) {
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return;
    if (IsRush(mode)) match->SetRushUseFreeChallenges(match->RushUseFreeChallenges() + 1);
    else match->SetHSUseChallenges(match->HSUseChallenges() + 1);
}

std::shared_ptr<const DRDiscoverMatch> ScoreModeRules::CurrentRow(PuzzleMode mode) {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return nullptr;
    return IsRush(mode) ? match->CurrentRushMatch() : match->CurrentHighScoreMatch();
}

// Stages count from 1, and 0 means none reached. With 100, 250 and 400, a score of 260 gives 2.
// Entries past the third are ignored.
int ScoreModeRules::StageOf(const DRDiscoverMatch* row, int score) {
    if (!row) return 0;
    int reached = 0;
    for (size_t i = 0; i < row->ScoreStage().size() && i < 3; ++i)
        if (score >= row->ScoreStage()[i]) reached = int(i) + 1;
    return reached;
}

std::vector<ItemData> ScoreModeRules::Rewards(const DRDiscoverMatch* row, int from, int to) {
    std::vector<ItemData> items;
    if (!row) return items;
    // The range leaves out from and includes to: with 1 saved and 3 reached, stages 2 and 3 pay.
    // Both ends are clamped to the stages that have rewards.
    for (int stage = std::max(from, 0) + 1; stage <= std::min(to, row->RewardsCount()); ++stage)
        for (ItemData& item : StoreUtils::GetItems(row->GetRewards(stage))) items.push_back(std::move(item));
    return items;
}

GrantId ScoreModeRules::OweNewStages(PuzzleMode mode, int score) {
    MatchProxy* match = ProxyManager::matchProxy();
    const auto row = CurrentRow(mode);
    const int saved = SavedStage(mode);
    const int reached = StageOf(row.get(), score);
    if (!match || reached <= saved) return Grants::kNone;
    std::vector<ItemData> items = StoreUtils::GetItemDataWithSkinFilter(Rewards(row.get(), saved, reached));
    // The best stage and the owe of what it pays are written in the same frame, so one commit
    // holds both: a kill before the claim pays once at the next start, never twice.
    if (IsRush(mode)) match->SetRushStage(reached);
    else match->SetHighScoreStage(reached);
    // The stage stays saved even when the skin filter leaves nothing to pay.
    if (items.empty()) return Grants::kNone;
    return Grants::Owe(std::move(items), IsRush(mode) ? "rush_stage" : "highscore_stage", false, std::string(kOweTag));
}

void ScoreModeRules::OnClaimReward(const ScoreModeRun& run) {
    MatchProxy* match = ProxyManager::matchProxy();
    const int reached = StageOf(CurrentRow(run.mode).get(), run.score);
    // The saved stage is only ever raised, so a weaker run keeps the best one, and nothing changes
    // if OweNewStages has already stored this stage. No stage rewards are paid here.
    if (match && reached > SavedStage(run.mode)) {
        if (IsRush(run.mode)) match->SetRushStage(reached);
        else match->SetHighScoreStage(reached);
    }
    GradeManager::Instance().AddExpAndCheckUpgrade(run.score, IsRush(run.mode) ? ExpSceneType::Rush60 : ExpSceneType::HighScore, true, {}, 0);
    if (IsRush(run.mode)) GLog::match3_rush(run.level, run.attempts, run.score, run.reviveTimes * Config("Rush.AddTimeAD"), -1);
}

} // namespace brindle
