/*
 * Keeps the player's saved match progress and works out which stage each mode plays next. Load
 * reads the model, fills its missing parts and brings its values into range; OnRegister then sorts
 * the table rows into one list per mode, which the stage lookups depend on. A level within its
 * list picks that row, while a level beyond it falls back on a drawn or capped stage. The setters
 * change the shared m_model and ask for a debounced save, so several changes in a row need no care
 * from the caller.
 */
#include "game/match3/controller/MatchProxy.h"
#include "game/competitions/MatchMedalManager.h"

#include "game/playerdata/PlayerDataLinks.h"
#include "game/services/UACManager.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/SaveJson.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/tables/rows/DRPuzzleScore.h"

#include "engine/random/Random.h"

#include <algorithm>

namespace brindle {

BRINDLE_SAVE_FIELDS(MatchProxy::HighScoreData, lv, challenges, maxStage, rndLv)
BRINDLE_SAVE_FIELDS(MatchProxy::CollectionData, ActivityId, ActiveTime, Enable, CollectType, CollectedNum, PuzzleColor,
                    BoosterType, TaskIndex, LastCloseFloor, OpenActivityUI)
BRINDLE_SAVE_FIELDS(MatchProxy::MatchModel, version, DoneMedal, CurrentLevel, CurrentPVPLevel, RndPVPLevel,
                    CurrentCoOpLevel, HighScoreData, RushData, CoOpFailedCount, PVPFailCount, historyPVPScore,
                    LevelInfo, ContinueWinCnt, Collection, cycleVer, replayStage, realStage, lastMaxStage,
                    EndlessHightest)

inline void to_json(SaveJson::Json& j, const MatchProxy::MatchLevelInfo& info) { j = {{"v", info.v}}; }
inline void from_json(const SaveJson::Json& j, MatchProxy::MatchLevelInfo& info) {
    // Throws on anything but an object, so a malformed record is not quietly taken for an empty
    // one.
    if (!j.is_object()) throw std::runtime_error("a level record must be an object");
    SaveJson::Read(j, "v", info.v);
    info.Normalize();
}

namespace {

// These match the Type column of the stage rows; OnReloadTable leaves a row of any other type out
// of every list.
enum DiscoverType { kPvp = 1, kCoOp = 2, kHighScore = 3, kRush = 4 };

RandomStream& Draws() { return Random::Stream("match.replay"); }
// Uniform in [min, max], both ends reachable.
int Draw(int min, int max) { return Draws().Range(min, max + 1); }

// Stages count from 1 and list positions from 0, so stage 3 is the row at position 2. A stage
// outside the list gives null, which callers must expect.
std::shared_ptr<const DRDiscoverMatch> Stage(const std::vector<std::shared_ptr<const DRDiscoverMatch>>& list, int stage) {
    if (stage < 1 || stage > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(stage - 1)];
}

// The medals the player's server counters already earned are recorded without a dialog.
void InitMatchMedalOnce(MatchProxy::MatchModel& model) {
    MatchMedalManager::Instance().Init();
    MatchMedalManager::Instance().InitMatchMedalOnce(model);
}
void CheckUac25Event() { UACManager::Instance().CheckUAC25Event(); }

} // namespace

MatchProxy::MatchProxy(std::string proxyName) : BaseProxy(std::move(proxyName)) { Load(); }

void MatchProxy::Load() {
    m_model = MatchModel();
    const bool found = LoadStored([this](const std::string& text, std::string& why) {
        return ReadModel(text, m_model, why);
    });
    if (found) {
        // Only a player with a stored model gets this flag here; a fresh start leaves it
        // untouched.
        if (PrefsUtils::GetInt(kHasRewardNewUserBoardBooster) != 1) PrefsUtils::SetInt(kHasRewardNewUserBoardBooster, 1);
        FillMissing();
        InitMatchMedalOnce(m_model);
        Save();
    } else {
        m_model = MatchModel();
        FillMissing();
        Save();
    }
    // Both checks come after FillMissing, as CheckValid dereferences the high score and rush
    // records without testing them.
    CheckCycleLevel();
    CheckValid();
}

void MatchProxy::FillMissing() {
    if (!m_model.HighScoreData) m_model.HighScoreData = std::make_shared<HighScoreData>();
    if (!m_model.RushData) m_model.RushData = std::make_shared<HighScoreData>();
    if (!m_model.Collection) m_model.Collection = std::make_shared<CollectionData>();
}

// Sets up the cycle fields once, for a model whose cycleVer is still 0. With a top level of 100, a
// player on 130 gets realStage 101 and the cycle target of 130 as replayStage; a player on 40 gets
// realStage 40 and the first level past CYCLE_FLOOR.
void MatchProxy::CheckCycleLevel() {
    if (m_model.cycleVer != 0) return;
    const auto& tables = StaticDataManager::Instance();
    m_model.cycleVer = 1;
    if (m_model.CurrentLevel > tables.MaxLevel()) {
        m_model.replayStage = GetCycleTargetLevel(m_model.CurrentLevel);
        m_model.realStage = tables.MaxLevel() + 1;
    } else {
        m_model.replayStage = tables.CYCLE_FLOOR + 1;
        m_model.realStage = m_model.CurrentLevel;
    }
    m_model.lastMaxStage = tables.MaxLevel();
    Save();
}

void MatchProxy::CheckValid() {
    for (int* value : {&m_model.CurrentLevel, &m_model.CurrentPVPLevel, &m_model.CurrentCoOpLevel,
                       &m_model.HighScoreData->lv, &m_model.RushData->lv})
        *value = std::max(*value, 1);
    // The streak is held between 0 and its cap, and a history that is too long loses its oldest
    // scores, which stand at the front.
    m_model.ContinueWinCnt = std::clamp(m_model.ContinueWinCnt, 0, kMaxContinueWin);
    while (m_model.historyPVPScore.size() > kPvpHistory) m_model.historyPVPScore.erase(m_model.historyPVPScore.begin());
}

void MatchProxy::OnRegister() {
    // The lists must be filled first, because the test below compares the level with the number of
    // PvP stages.
    OnReloadTable();
    if (m_model.CurrentPVPLevel > static_cast<int>(pvpMatches.size()) && m_model.RndPVPLevel < 1) {
        ExecuteRndPVPLevel();
    } else {
        m_model.RndPVPLevel = 0;
        Save();
    }
}

void MatchProxy::OnReloadTable() {
    // Everything is emptied first, so a second call does not append the same rows again.
    highScoreMatches.clear();
    rushMatches.clear();
    pvpMatches.clear();
    coOpMatches.clear();
    tableScore.clear();
    // The scores are read before the early return below, so they are available even when the stage
    // table is missing.
    if (const auto* scores = DataTables::Main().GetDataTable<DRPuzzleScore>())
        for (const auto& row : scores->GetAllDataRows()) tableScore[row->Id()] = row;
    const auto* table = DataTables::Main().GetDataTable<DRDiscoverMatch>();
    if (!table) return;
    // Table order within a type becomes the stage number: the third row of a type is its stage 3.
    for (const auto& row : table->GetAllDataRows()) {
        switch (row->Type()) {
        case kPvp: pvpMatches.push_back(row); break;
        case kCoOp: coOpMatches.push_back(row); break;
        case kHighScore: highScoreMatches.push_back(row); break;
        case kRush: rushMatches.push_back(row); break;
        default: break;
        }
    }
}

// A row that is not in the table scores 0.
int MatchProxy::ScoreOf(int rowId) const {
    auto found = tableScore.find(rowId);
    return found != tableScore.end() && found->second ? found->second->Score() : 0;
}

void MatchProxy::Save() { RequestDebouncedSave(); }

void MatchProxy::OnReset() {
    Load();
    Save();
}

std::string MatchProxy::Serialize() const { return WriteModel(m_model); }

bool MatchProxy::ReadModel(std::string_view text, MatchModel& model, std::string& why) {
    // Read into a scratch model and moved over only on success, so a failed read leaves the
    // caller's model as it was.
    MatchModel read;
    if (!SaveJson::FromText(text, read, why)) return false;
    model = std::move(read);
    return true;
}

std::string MatchProxy::WriteModel(const MatchModel& model) { return SaveJson::ToText(model); }

// ---- Normal ladder ------------------------------------------------------------------------

void MatchProxy::SetCurrentLevel(int level, bool force) {
    // Without force the level cannot go down, but setting the same level again passes and still
    // runs the steps below.
    if (!force && level < m_model.CurrentLevel) return;
    m_model.CurrentLevel = level;
    // The level and its stages are both updated before the event goes out, so a listener reading
    // them sees the new values.
    SetCurrentStage(level, force);
    PlayerDataLinks::NotifyEvent(Constant::Event::PuzzleFloorChange);
    Save();
    CheckUac25Event();
    PlayerDataLinks::CheckUac30Event();
}

void MatchProxy::SetCurrentStage(int level, bool force) {
    if (m_model.cycleVer != 1) return;
    const int max = StaticDataManager::Instance().MaxLevel();
    if (m_model.lastMaxStage != max) {
        m_model.lastMaxStage = max;
        ++m_model.replayStage;
    } else if (level <= max) {
        m_model.realStage = level;
    } else if (force) {
        m_model.realStage = max + 1;
        m_model.replayStage = GetCycleTargetLevel(level);
    } else if (m_model.realStage <= max) {
        // Past the top level, realStage steps just beyond it and then replayStage does the
        // counting. With an unchanged top of 100 and realStage 100, reaching level 101 makes
        // realStage 101, and reaching 102 raises replayStage by one.
        ++m_model.realStage;
    } else if (m_model.replayStage <= max) {
        ++m_model.replayStage;
    }
}

void MatchProxy::SetReplayStage(int level) {
    m_model.replayStage = level;
    Save();
}

int MatchProxy::GetCycleTargetLevel(int targetLevel) { return StaticDataManager::Instance().GetCycleTargetLevel(targetLevel); }

// A level without a record reads as 0, and no record is created by asking.
int MatchProxy::Entry(int level, std::size_t index) const {
    const MatchLevelInfo* info = m_model.LevelInfo.Find(std::to_string(level));
    return info ? info->v[index] : 0;
}

// Creates the record if needed and overwrites the value even with a lower one, unlike KeepBest.
void MatchProxy::SetEntry(int level, std::size_t index, int value) {
    m_model.LevelInfo[std::to_string(level)].v[index] = value;
    Save();
}

// Stores the value only if it beats the old one and returns the gain, not the new total. A score
// of 1200 over 1000 returns 200, an equal or lower one returns 0, and the first record of a level
// returns the whole value.
int MatchProxy::KeepBest(int level, std::size_t index, int value) {
    const std::string key = std::to_string(level);
    if (MatchLevelInfo* info = m_model.LevelInfo.Find(key)) {
        const int old = info->v[index];
        if (old >= value) return 0;
        info->v[index] = value;
        Save();
        return value - old;
    }
    m_model.LevelInfo[key].v[index] = value;
    Save();
    return value;
}

// Score and stars share one record per level, in slots 3 and 0; moving a slot would misread
// existing saves.
int MatchProxy::SetLevelScore(int level, int score) { return KeepBest(level, 3, score); }
int MatchProxy::SetLevelStar(int level, int star) { return KeepBest(level, 0, star); }

// ---- Modes --------------------------------------------------------------------------------

int MatchProxy::GetPVPLevel() {
    if (m_model.CurrentPVPLevel <= static_cast<int>(pvpMatches.size())) return m_model.CurrentPVPLevel;
    if (m_model.RndPVPLevel < 1) ExecuteRndPVPLevel();
    return m_model.RndPVPLevel;
}

std::shared_ptr<const DRDiscoverMatch> MatchProxy::GetPVPMatch(int level, bool) {
    // A level below 1 takes the drawn stage too, not only one past the end. With an empty list the
    // result is null.
    if (level >= 1 && level <= static_cast<int>(pvpMatches.size())) return Stage(pvpMatches, level);
    if (m_model.RndPVPLevel < 1) ExecuteRndPVPLevel();
    return Stage(pvpMatches, m_model.RndPVPLevel);
}

void MatchProxy::ExecuteRndPVPLevel() {
    // Stage 1 is never replayed; with fewer than two stages the first is replayed.
    const int count = static_cast<int>(pvpMatches.size());
    // The draw covers 1 to count - 1 and is then shifted by one: with 5 stages it gives 1 to 4, so
    // stages 2 to 5.
    m_model.RndPVPLevel = count >= 2 ? Draw(1, count - 1) + 1 : 1;
    Save();
}

void MatchProxy::SetCurrentPVPLevel(int level) {
    m_model.CurrentPVPLevel = level;
    // Every level set beyond the list draws anew, while one inside it clears the draw so that no
    // old one is left over.
    if (level > static_cast<int>(pvpMatches.size())) ExecuteRndPVPLevel();
    else m_model.RndPVPLevel = 0;
    Save();
}

std::shared_ptr<const DRDiscoverMatch> MatchProxy::GetCoopMatch(int level) const {
    if (coOpMatches.empty()) return nullptr;
    // Co-op does not draw: levels past the end stay on the last stage, so level 9 of 6 plays stage
    // 6.
    return Stage(coOpMatches, std::min(level, static_cast<int>(coOpMatches.size())));
}

void MatchProxy::SetCurrentCoOpLevel(int level) {
    m_model.CurrentCoOpLevel = level;
    Save();
}

std::shared_ptr<const DRDiscoverMatch> MatchProxy::ModeMatch(const std::vector<std::shared_ptr<const DRDiscoverMatch>>& list,
                                                             const HighScoreData& data) const {
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    if (data.lv <= count) return Stage(list, data.lv);
    // The draw may have been made when the list had another length, so it is clamped to the
    // present one.
    return Stage(list, std::clamp(data.rndLv, 1, count));
}

void MatchProxy::SetModeLevel(HighScoreData& data, const std::vector<std::shared_ptr<const DRDiscoverMatch>>& list, int level) {
    data.lv = level;
    const int count = static_cast<int>(list.size());
    // An empty list has nothing to draw from, and rndLv keeps its old value.
    if (level > count && count > 0) data.rndLv = Draw(1, count);
    Save();
}

// Moves the high score and rush modes on by a level and clears their counts for the day. The level
// stops one past the list: with 5 stages, 4 becomes 5, 5 becomes 6, and 6 stays 6. An empty list
// gives level 1.
void MatchProxy::OnNewDay() {
    auto next = [](const HighScoreData& data, std::size_t count) {
        const int n = static_cast<int>(count);
        const int lv = data.lv <= n ? data.lv + 1 : data.lv;
        return std::clamp(lv, 1, n + 1);
    };
    SetCurrentHighScoreLevel(next(*m_model.HighScoreData, highScoreMatches.size()));
    SetCurrentRushLevel(next(*m_model.RushData, rushMatches.size()));
    SetHSUseChallenges(0);
    SetHighScoreStage(0);
    SetRushUseFreeChallenges(0);
    SetRushStage(0);
}

void MatchProxy::RecoredPVPScore(int score) {
    auto& history = m_model.historyPVPScore;
    while (history.size() >= kPvpHistory) history.erase(history.begin());
    history.push_back(score);
    Save();
}

float MatchProxy::AveragePVPScore() const {
    const auto& history = m_model.historyPVPScore;
    // Without any history the average is 0, which also avoids dividing by zero.
    if (history.empty()) return 0.f;
    float sum = 0.f;
    for (int score : history) sum += static_cast<float>(score);
    return sum / static_cast<float>(history.size());
}

// ---- Other records ------------------------------------------------------------------------

void MatchProxy::AddContinueWinCount(int count) {
    // A negative count lowers the streak, though not below 0: a streak of 1 with -3 added becomes
    // 0.
    m_model.ContinueWinCnt = std::min(kMaxContinueWin, std::max(0, m_model.ContinueWinCnt + count));
    Save();
}

void MatchProxy::ClearContinueWinCount() {
    m_model.ContinueWinCnt = 0;
    Save();
}

void MatchProxy::AddDoneMedal(int medalId) {
    auto& medals = m_model.DoneMedal;
    // A medal is recorded once, and a repeat changes nothing. New medals go to the front, so the
    // list runs from newest to oldest.
    if (std::find(medals.begin(), medals.end(), medalId) != medals.end()) return;
    medals.insert(medals.begin(), medalId);
    Save();
}

void MatchProxy::SetEndlessMaxScore(int maxScore) {
    // Only a strictly higher score replaces the record; an equal one does not even ask for a save.
    if (maxScore <= m_model.EndlessHightest) return;
    m_model.EndlessHightest = maxScore;
    Save();
}

void MatchProxy::ForgetLevels(int level, int count) {
    for (int id = level; id <= level + count; ++id) m_model.LevelInfo.Erase(std::to_string(id));
    Save();
}

} // namespace brindle
