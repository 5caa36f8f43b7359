/*
 * Builds and holds the data of the match being played: level or stage, board, players, boosters
 * and what is at stake. A factory puts the new object in one shared slot, which MatchData hands
 * out and Clear empties. Mode, level and table row are set before LoadLevelConfig, since the
 * board's file is chosen from them. In a normal level the chosen boosters move from BoosterHelper
 * into this object, and UseBoardBooster later charges them to the player. The reward, star and
 * streak methods work on those stored values together with the saved progress.
 */
#include "game/match3/controller/PuzzleMatchData.h"

#include "game/liveops/ActivityManager.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "game/store/StoreUtils.h"
#include "game/tables/ItemData.h"
#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/competitions/pvp/PuzzleRecord.h"

#include "framework/GameFramework.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <limits>
#include <fmt/format.h>

namespace brindle {

namespace {
// A function-local static, so the slot exists from its first use whatever the start-up order. It
// shares ownership: code that took the pointer from MatchData keeps its data after Clear or a
// newer match.
std::shared_ptr<PuzzleMatchData>& Slot() {
    static std::shared_ptr<PuzzleMatchData> slot;
    return slot;
}

int ConfigInt(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }

// The arrow's sweep: 1.3 s up to level 19, 0.05 s quicker every ten levels, never under 0.8 s.
constexpr float kArrowSlowest = 1.3f, kArrowFastest = 0.8f, kArrowStep = 0.05f;
} // namespace

std::shared_ptr<PuzzleMatchData> PuzzleMatchData::MatchData() { return Slot(); }

RandomStream& PuzzleMatchData::Draws() { return Random::Stream("match.data"); }

std::shared_ptr<PuzzleMatchData> PuzzleMatchData::CreateLevelMatchData(int level, int costEnergy, bool test) {
    auto data = std::make_shared<PuzzleMatchData>();
    Slot() = data;
    MatchProxy* match = ProxyManager::matchProxy();
    data->CandyMode = PuzzleMode::Normal;
    data->costEnergyCount = costEnergy;
    // A copy for this run: the saved count can change during the level, while gifts and stakes
    // must follow the streak the player came in with.
    data->continueWinCnt = match ? match->Model().ContinueWinCnt : 0;
    data->Test = test;
    data->limitedTime = false;
    data->Level = level >= 1 ? level : (match ? match->Model().CurrentLevel : 1);
    data->LevelInfo = StaticDataManager::Instance().GetLevelInfo(data->Level);
    data->match3SuccessTime = match ? match->GetLevelSuccessTimes(data->Level) : 0;
    data->SpawnBoardBoosterList = BoosterHelper::SpawnBoardBoosterList;
    // The choice is moved, not shared: emptied here, it cannot carry over into the next level.
    BoosterHelper::SpawnBoardBoosterList.clear();
    data->SpawnBoardBoosterListSingle = Change2SingleBooster(data->SpawnBoardBoosterList);
    data->BallonStartLevel = ConfigInt("Ad.Ballon.StartLevel");
    data->LoadLevelConfig(0);
    return data;
}

namespace {
// The day's stage of a single-player score mode: past the last stage row the saved replay stage.
int ScoreModeLevel(const MatchProxy::HighScoreData* data, size_t rows) {
    if (!data) return 1;
    // With 30 rows, stage 30 is played as it is and stage 31 gives way to rndLv.
    return data->lv > int(rows) ? data->rndLv : data->lv;
}
} // namespace

// What high score and rush share: the stage, its row, the player alone and an empty record.
std::shared_ptr<PuzzleMatchData> PuzzleMatchData::CreateScoreModeData(PuzzleMode mode) {
    auto data = std::make_shared<PuzzleMatchData>();
    SetMatchData(data);
    MatchProxy* match = ProxyManager::matchProxy();
    data->CandyMode = mode;
    const bool rush = mode == PuzzleMode::Rush;
    if (match) {
        const auto& model = match->Model();
        data->Level = rush ? ScoreModeLevel(model.RushData.get(), match->rushMatches.size())
                           : ScoreModeLevel(model.HighScoreData.get(), match->highScoreMatches.size());
        data->LevelDiscover = rush ? match->CurrentRushMatch() : match->CurrentHighScoreMatch();
    }
    data->limitedTime = rush;
    const DRDiscoverMatch* row = data->LevelDiscover.get();
    // Rush is limited by time, so its moves are set to the largest int; the row's steps count only
    // for high score.
    data->TotalMoves = rush ? std::numeric_limits<int>::max() : (row ? row->Steps() : 0);
    if (rush && row) {
        data->TimesPerRound = row->Time();
        data->TotalRound = int(row->ScoreStage().size());
    }
    data->You = MakeYou();
    data->Players = {data->You};
    data->PlayersWithYou = data->Players;
    data->Record = std::make_shared<PuzzleRecord>(static_cast<int>(mode), data->Level, 0, data->TotalMoves, 0, 0);
    data->LoadLevelConfig(0);
    return data;
}

std::shared_ptr<PuzzleMatchData> PuzzleMatchData::CreateHighScoreMatchData() { return CreateScoreModeData(PuzzleMode::HighScore); }

std::shared_ptr<PuzzleMatchData> PuzzleMatchData::CreateRushMatchData() { return CreateScoreModeData(PuzzleMode::Rush); }

// Gives the number of the highest stage reached, at most 3. With stages 100, 200 and 300 a score
// of 250 gives 2; meeting a bound exactly counts.
int PuzzleMatchData::GetRewardStageHS_Rush(int score) const {
    if (!LevelDiscover) return 0;
    const std::vector<int>& stages = LevelDiscover->ScoreStage();
    int reached = 0;
    for (size_t i = 0; i < stages.size() && i < 3; ++i)
        if (score >= stages[i]) reached = int(i) + 1;
    return reached;
}

// beginStage is left out and endStage included: 1 to 3 gives the rewards of stages 2 and 3. Equal
// or falling bounds give nothing, and a negative beginStage counts as 0.
std::vector<ItemData> PuzzleMatchData::GetHighScoreRushRewards(int beginStage, int endStage) const {
    std::vector<ItemData> items;
    if (!LevelDiscover || beginStage >= endStage) return items;
    for (int stage = std::max(beginStage, 0) + 1; stage <= endStage; ++stage)
        for (ItemData& item : StoreUtils::GetItems(LevelDiscover->GetRewards(stage))) items.push_back(std::move(item));
    return items;
}

void PuzzleMatchData::Clear() {
    if (SelectedBoostersTemp) SelectedBoostersTemp->clear();
    Slot().reset();
}

void PuzzleMatchData::OnReloadTable() { ReloadRivalTables(); }

void PuzzleMatchData::SetMatchData(std::shared_ptr<PuzzleMatchData> data) { Slot() = std::move(data); }

bool PuzzleMatchData::IsBonusLevel() const { return puzzleLevel && puzzleLevel->levelType == LevelType::Bonus; }

// A normal level uses the Id of its table row, or 0 without a row; the other modes use the stage
// number itself.
int PuzzleMatchData::LevelFileId() const {
    if (CandyMode == PuzzleMode::Normal) return LevelInfo ? LevelInfo->Id() : 0;
    return Level;
}

// round matters only in co-op, counted from 0. An id of 0 or less leaves puzzleLevel null, so
// readers must test it as IsBonusLevel does.
void PuzzleMatchData::LoadLevelConfig(int round) {
    int id = LevelFileId();
    // Co-op plays a board a round, named by the stage row.
    if (CandyMode == PuzzleMode::CoOp) {
        const std::vector<int>* boards = LevelDiscover ? &LevelDiscover->BoardConfig() : nullptr;
        id = boards && round >= 0 && round < static_cast<int>(boards->size()) ? (*boards)[static_cast<size_t>(round)] : 0;
        if (id <= 0) Log::Error("Co-op stage {} has no board for round {}", Level, round + 1);
    }
    puzzleLevel = id > 0 ? PuzzleLevelReader::Load(id, ModeFolder(CandyMode)) : nullptr;
}

std::string_view PuzzleMatchData::ModeFolder(PuzzleMode mode) {
    switch (mode) {
        case PuzzleMode::PVP: return "PVP";
        case PuzzleMode::CoOp: return "CoOp";
        case PuzzleMode::HighScore: return "HighScore";
        case PuzzleMode::Rush: return "Rush";
        default: return "Normal";
    }
}

// Each bound belongs to the higher rating: with bounds 100, 200 and 300, a score of 200 gives two
// stars and 199 one.
int PuzzleMatchData::GetStarNum(int score) const {
    if (!LevelInfo || score < LevelInfo->Score1()) return 0;
    if (score < LevelInfo->Score2()) return 1;
    if (score < LevelInfo->Score3()) return 2;
    return 3;
}

// nullopt means the streak does not apply to this kind of run; an empty list means it does but
// gives nothing now. A streak of 1 gives one line bomb, 2 adds a round bomb, 3 a rainbow as well.
std::optional<std::vector<PuzzleBoosterType>> PuzzleMatchData::GetContinueWinBoosters() {
    if (Test || CandyMode != PuzzleMode::Normal) return std::nullopt;
    std::vector<PuzzleBoosterType> gifts;
    const ContinueWinActivity* streak = ActivityManager::ContinueWin();
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!streak || !streak->IsEnabled() || (match && match->GetLevelSuccessTimes(Level) >= 1)) return gifts;
    if (continueWinCnt < 1 || continueWinCnt > MatchProxy::kMaxContinueWin) return gifts;
    if (continueWinCnt >= 2) gifts.push_back(PuzzleBoosterType::BoardRoundBomb);
    gifts.push_back(Draws().Range(0, 100) < 51 ? PuzzleBoosterType::BoardHorizontalBomb : PuzzleBoosterType::BoardVerticalBomb);
    if (continueWinCnt == 3) gifts.push_back(PuzzleBoosterType::BoardRainbow);
    return gifts;
}

std::vector<ActivityType> PuzzleMatchData::GetStayContinueTypes() const {
    std::vector<ActivityType> stakes;
    if (CandyMode != PuzzleMode::Normal) return stakes;
    // The match event's Winner Share and slot variants stand alone as the stake.
    if (const MatchActivity* event = ActivityManager::Match()) {
        if (event->IsWinnerShare()) return {ActivityType::WinnersShare};
        if (event->IsZidor()) return {ActivityType::ZidorSlot};
    }
    // The streak is at stake by this run's own copy: entering a never-won level cleared the saved
    // count, and a replay of a won level neither breaks nor raises it.
    const ContinueWinActivity* streak = ActivityManager::ContinueWin();
    const MatchProxy* match = ProxyManager::matchProxy();
    const bool neverWon = !match || match->GetLevelSuccessTimes(Level) < 1;
    if (streak && streak->IsEnabled() && neverWon && continueWinCnt > 0) stakes.push_back(ActivityType::ContinueWin);
    if (CollectItemNum >= 1) stakes.push_back(ActivityType::Collect);
    return stakes;
}

// The bonus is for a first win only, so it has to be read before that win is counted.
int PuzzleMatchData::GetLevelExtraGems() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (match && match->GetLevelSuccessTimes(Level) >= 1) return 0;
    switch (LevelInfo ? LevelInfo->Difficulty() : 0) {
        case 2: return ConfigInt("SuperHardFloorRewardGems");
        case 1: return ConfigInt("HardFloorRewardGems");
        default: return 0;
    }
}

float PuzzleMatchData::GetArrowDuration() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    const int level = match ? match->Model().CurrentLevel : 1;
    if (level < 11) return kArrowSlowest;
    // Integer division makes the steps: level 45 gives 35 / 10 = 3 and so 1.15 s. The lowest value
    // is met at level 110, and the clamp holds it from there on.
    const float duration = kArrowSlowest - kArrowStep * float((level - 10) / 10);
    return std::clamp(duration, kArrowFastest, kArrowSlowest);
}

// The configured thresholds are cumulative and have to rise in the order tested. With Cross 20 and
// RocketH 40, a roll of 30 passes the first and gives a horizontal bomb; a roll above all four
// gives the rainbow.
PuzzleBoosterType PuzzleMatchData::BonusBoosterType(int stepCount) {
    const int r = Draws().Range(0, 101);
    const int range1 = ConfigInt("Candy.LeftStep.Range1"), range2 = ConfigInt("Candy.LeftStep.Range2");
    // With bounds 5 and 10, 5 steps left use range 1, 10 use range 2 and 11 use range 3.
    const int range = stepCount > range2 ? 3 : (stepCount > range1 ? 2 : 1);
    auto threshold = [range](std::string_view name) { return ConfigInt(fmt::format("Candy.LeftStep.Range{}.{}", range, name)); };
    if (r <= threshold("Cross")) return PuzzleBoosterType::BoardFirework;
    if (r <= threshold("RocketH")) return PuzzleBoosterType::BoardHorizontalBomb;
    if (r <= threshold("RocketV")) return PuzzleBoosterType::BoardVerticalBomb;
    if (r <= threshold("Bomb")) return PuzzleBoosterType::BoardRoundBomb;
    return PuzzleBoosterType::BoardRainbow;
}

void PuzzleMatchData::UseBoardBooster() {
    if (UserProxy* user = ProxyManager::userProxy()) {
        // Charged from the list as chosen, not from the single boosters: a pack of three fireworks
        // costs one pack, not three fireworks.
        for (PuzzleBoosterType type : SpawnBoardBoosterList) {
            const int timed = static_cast<int>(BoosterHelper::ChangeBooster2BoosterTime(type));
            if (user->GetTimelimitItem(timed) > 0) continue;   // unlimited time runs: nothing spent
            const int id = static_cast<int>(type);
            user->SetBoosterNum(id, std::max(0, user->GetBoosterNum(id) - 1));
        }
    }
    // Emptying both lists keeps a second call from charging the same boosters again.
    SpawnBoardBoosterList.clear();
    SpawnBoardBoosterListSingle.clear();
}

// Turns packs into the boosters they hold and timed kinds into plain ones. A pack of three
// fireworks and a timed rainbow become four entries; repeats are kept and the order stays.
std::vector<PuzzleBoosterType> PuzzleMatchData::Change2SingleBooster(const std::vector<PuzzleBoosterType>& list) {
    std::vector<PuzzleBoosterType> single;
    for (PuzzleBoosterType type : list) {
        switch (type) {
            case PuzzleBoosterType::BoardThreeFirework:
            case PuzzleBoosterType::BoardThreeFirework_time: single.insert(single.end(), 3, PuzzleBoosterType::BoardFirework); break;
            case PuzzleBoosterType::BoardRoundAndColumnBomb:
            case PuzzleBoosterType::BoardRoundAndColumnBomb_time:
                single.push_back(PuzzleBoosterType::BoardRoundBomb);
                single.push_back(PuzzleBoosterType::BoardVerticalBomb);
                break;
            case PuzzleBoosterType::BoardRainbow_time: single.push_back(PuzzleBoosterType::BoardRainbow); break;
            case PuzzleBoosterType::BoardFirework_time: single.push_back(PuzzleBoosterType::BoardFirework); break;
            default: single.push_back(type);
        }
    }
    return single;
}

} // namespace brindle
