/*
 * Gathers the figures of one run from the fields filled during play, the board and the saved match
 * data, and sends them as one analytics record. The constructor takes the booster count and win
 * streak at set-up, so later changes to either leave the record alone. LevelRecord only reads, and
 * leaves out test runs and modes other than normal.
 */
#include "game/match3/controller/PuzzleGameRecorder.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRLevelInfo.h"

#include <algorithm>
#include <iterator>

namespace brindle {

PuzzleGameRecorder::PuzzleGameRecorder(std::shared_ptr<PuzzleMatchData> data) : matchData(std::move(data)) {
    // UseBoardBooster later empties this list, so its size has to be taken at set-up.
    if (matchData) outBoosterCount = int(matchData->SpawnBoardBoosterList.size());
    if (const MatchProxy* match = ProxyManager::matchProxy()) zidod_gifts = match->Model().ContinueWinCnt;
}

void PuzzleGameRecorder::LevelRecord(int status, const PuzzleGame& gameScene, int star, int diamond) const {
    if (!matchData || matchData->Test || matchData->CandyMode != PuzzleMode::Normal) return;
    const MatchProxy* match = ProxyManager::matchProxy();
    const int level = matchData->Level;
    // Read now: a win records before it counts itself.
    const int wins = match ? match->GetLevelSuccessTimes(level) : 0;
    const int fails = match ? match->GetLevelFailTimes(level) : 0;
    const auto& row = matchData->LevelInfo;
    GLog::NormalFloor f{};
    f.floor_id = level;
    f.booster_outside = outBoosterCount;
    f.booster_inside = gameScene.inBoosterCount;   // counted by the booster buttons
    f.zidod_gifts = zidod_gifts;
    f.success_standard = gameScene.currentFailTimes < 1 ? 1 : 0;
    f.success_addsteps = status == Win && add_steps > 0 ? 1 : 0;
    f.add_steps = add_steps;
    f.remaining_steps = leftStep;
    f.quit = status == Quit ? 1 : 0;
    f.fail_popup_zidod = fail_popup_zidod;
    f.fail_popup_collect = fail_popup_collect;
    f.star = star;
    f.gems = diamond;
    f.multi_gems = multi_gems;
    f.score = gameScene.gameState.Score;
    f.floor_factor = row ? row->Difficulty() : 0;
    f.finish_type = status == Win ? 1 : 0;
    f.retry_previous = wins > 0 ? 1 : 0;
    // Only a first win carries a number, the losses before it: a first win after 4 losses sends 4,
    // anything else sends -1.
    f.trials = status == Win && wins == 0 ? fails : -1;
    // Past the last level of the table the row played can differ from the level number, so its Id
    // goes out too; otherwise 0.
    f.target_floor_id = row && level > StaticDataManager::Instance().MaxLevel() ? row->Id() : 0;
    GLog::match3_normal_floor(f);
    if (status == Win && wins == 0 && std::find(std::begin(uaLevelList), std::end(uaLevelList), level) != std::end(uaLevelList))
        GLog::app_ua_level_finish(level);
}

} // namespace brindle
