// The race variants of the match event: the player against generated racers, each of which
// moves linearly in time towards a finish time taken from the round row. The first three home
// place.
#include "game/competitions/MatchActivity.h"

#include "game/core/EventManager.h"
#include "game/liveops/ActivityEntrance.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRFakeName.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/RouterManger.h"

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brindle {

namespace {

// CreateTussle numbers the generated racers from 1, so id 0 picks out the player even in sorted
// copies where the player is no longer in front.
constexpr int kPlayerId = 0;
// A racer whose finish minute the row does not give never arrives.
constexpr int kNeverFinish = INT_MAX;
constexpr int kSecondsPerMinute = 60;
constexpr float kEntranceProgressDelay = 0.3f;

// OnStageChange draws from a stream of the same name, so an added or removed draw here can shift
// the results drawn there.
RandomStream& Draws() { return Random::Stream("match-event"); }

int Now() { return PlayerDataLinks::GameTimeSeconds(); }

// Finish times are seconds after the race's start, not Unix times. Earliest comes first, and a
// racer that never arrives sorts last.
bool ByFinishTime(const TusslePlayer& a, const TusslePlayer& b) { return a.FinishTime < b.FinishTime; }
bool ByProgress(const TusslePlayer& a, const TusslePlayer& b) { return a.Progress > b.Progress; }

// Expects row ids to run from 1 to the row count. An id with no row falls back to the first row,
// and an empty table gives an empty name.
std::string FakeName() {
    const auto* table = DataTables::Main().GetDataTable<DRFakeName>();
    if (!table || table->Count() == 0) return {};
    const int id = Draws().Range(1, static_cast<int>(table->Count()) + 1);
    const auto row = table->GetDataRow(id);
    return row ? row->Name() : table->GetAllDataRows().front()->Name();
}

} // namespace

// Players() counts the player too, so 5 players make 4 racers. With finish minutes 3, 5 and 8,
// racers 1 to 3 arrive after 180, 300 and 480 seconds and racer 4 never does.
std::shared_ptr<MultTussle> MatchActivity::CreateTussle(const DRMatchActivity& row) const {
    auto race = std::make_shared<MultTussle>();
    const int players = row.Players();
    const auto& rule = row.AchieveRule();
    if (players > 1 && static_cast<int>(rule.size()) < players - 1)
        Log::Warning("[Match] round row {} lists {} finish minutes for {} racers; the others never finish", row.Id(),
                     rule.size(), players - 1);
    const CommonProxy* common = ProxyManager::common();
    for (int i = 1; i < players; ++i) {
        TusslePlayer racer;
        racer.Id = i;
        racer.IconId = common ? common->GetRndPlayerIconId() : 0;
        racer.Name = FakeName();
        const std::size_t minute = static_cast<std::size_t>(i - 1);
        racer.FinishTime = minute < rule.size() ? rule[minute] * kSecondsPerMinute : kNeverFinish;
        race->players.push_back(std::move(racer));
    }
    // The shuffle stops the list order from giving away the finish order. It must come before the
    // player is inserted, because DoTussleTask and CurrentMultPorcess take players.front() to be
    // the player.
    Draws().Shuffle(race->players);
    TusslePlayer you;
    you.Id = kPlayerId;
    const UserProxy* user = ProxyManager::userProxy();
    you.IconId = user ? user->Model().ProfileChangeSet : 0;
    you.Name = "You";
    // A placeholder: FinishedList fills in the real value once the player reaches the goal.
    you.FinishTime = -1;
    race->players.insert(race->players.begin(), std::move(you));
    race->StartTime = Now();
    return race;
}

// Credits the player only when the task matches the round's goal type; other tasks leave the race
// untouched.
void MatchActivity::DoTussleTask(TaskType type, int num) {
    if (!IsTussle()) return;
    const auto model = MatchData();
    const auto row = model->activity();
    if (!row || !model->Tussle || model->Tussle->players.empty() || static_cast<int>(type) != row->GoalType()) return;
    MultTussle& race = *model->Tussle;
    TusslePlayer& you = race.players.front();
    const int goal = row->GoalNum();
    // Progress stays within 0 and the goal: with a goal of 20, 18 plus 5 gives 20.
    you.Progress = std::clamp(you.Progress + num, 0, std::max(goal, 0));
    // A value below 1 means not finished yet. The time is stamped once, so tasks done after the
    // finish cannot push the player to a later place.
    if (you.Progress >= goal && race.YouFinishTime < 1) race.YouFinishTime = Now();
    if (type != TaskType::CollectStar) {
        if (type == TaskType::FinishOrder) GLog::activity_progress(you.Progress, model->ActivityId, 0);
        ActivityEntrance::PlayActivityProcess(model->ActivityId, num, nullptr, kEntranceProgressDelay);
    }
    Save();
}

// Works out each racer's progress from the time since the start instead of adding steps, so one
// call catches up on any time spent away.
void MatchActivity::FreshOtherPlayerProcess() {
    if (!IsTussle()) return;
    const auto model = MatchData();
    const auto row = model->activity();
    if (!row || !model->Tussle) return;
    MultTussle& race = *model->Tussle;
    const int goal = row->GoalNum();
    // Unix times subtract as integers; the ratio is single precision.
    const float elapsed = static_cast<float>(Now() - race.StartTime);
    bool moved = false;
    for (TusslePlayer& racer : race.players) {
        if (racer.Id == kPlayerId || racer.FinishTime == kNeverFinish) continue;
        int target = goal;
        // A finish time of 0 skips the division and puts the racer at the goal at once. Otherwise,
        // with a goal of 20 and 600 seconds to finish, 150 seconds give 5. Rounding down keeps a
        // racer short of the goal until its time is up.
        if (racer.FinishTime > 0) {
            const float share = elapsed / static_cast<float>(racer.FinishTime) * static_cast<float>(goal);
            target = std::clamp(static_cast<int>(std::floor(share)), 0, goal);
        }
        // Progress only rises, so a clock that reads earlier than before takes nothing back from a
        // racer.
        if (target > racer.Progress) {
            racer.Progress = target;
            moved = true;
        }
    }
    if (moved) Save();
}

// Collects copies of everyone at the goal, ordered by finish time. It does not advance the racers,
// so the list is only as fresh as the last FreshOtherPlayerProcess.
std::vector<TusslePlayer> MatchActivity::FinishedList() {
    std::vector<TusslePlayer> finished;
    const auto model = MatchData();
    const auto row = model ? model->activity() : nullptr;
    if (!row || !model->Tussle) return finished;
    MultTussle& race = *model->Tussle;
    for (TusslePlayer& racer : race.players) {
        if (racer.Progress < row->GoalNum()) continue;
        // Turns the player's Unix stamp into seconds after the start, the unit the racers use. A
        // start at 1000 and a finish at 1250 give 250, which ranks behind a racer with 240. This
        // writes to the stored race, not to a copy.
        if (racer.Id == kPlayerId) racer.FinishTime = race.YouFinishTime - race.StartTime;
        finished.push_back(racer);
    }
    // The stable sort keeps list order on equal times, and the player stands first in the list, so
    // the player wins a tie.
    StableSort(finished, ByFinishTime);
    return finished;
}

MatchActivity::TussleStatus MatchActivity::CheckTussleStatus(int& rank) {
    rank = -1;
    // Racers must be advanced before the list is taken, or one whose time has passed would be
    // missing from the ranking.
    FreshOtherPlayerProcess();
    const auto finished = FinishedList();
    const auto model = MatchData();
    if (!model || !model->Tussle || model->Tussle->players.empty()) return TussleStatus::None;
    const auto you = std::find_if(finished.begin(), finished.end(), [](const TusslePlayer& p) { return p.Id == kPlayerId; });
    if (you == finished.end()) {
        // With three others home no place is left, so the race is lost before the player finishes,
        // and rank stays -1.
        if (static_cast<int>(finished.size()) >= kPodiumPlaces) return TussleStatus::YouFail;
        std::vector<TusslePlayer> all = model->Tussle->players;
        // While the race is open, rank is the standing by progress, with ties going to the player:
        // 7 against 9, 7 and 3 ranks second.
        StableSort(all, ByProgress);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].Id == kPlayerId) rank = static_cast<int>(i) + 1;
        return TussleStatus::Continue;
    }
    rank = static_cast<int>(you - finished.begin()) + 1;
    return rank > kPodiumPlaces ? TussleStatus::YouFail : TussleStatus::YouWin;
}

std::vector<TusslePlayer> MatchActivity::GetFinishedPlayers() { return FinishedList(); }

// Hands out one finisher per call, in finish order, skipping those already in alreadyShowPlayer.
// Repeated calls walk through the finishers until nothing is returned.
std::optional<TusslePlayer> MatchActivity::CheckPlayer(int& rank) {
    rank = -1;
    const auto finished = FinishedList();
    const auto model = MatchData();
    if (!model || !model->Tussle) return std::nullopt;
    auto& shown = model->Tussle->alreadyShowPlayer;
    for (std::size_t i = 0; i < finished.size(); ++i) {
        const int id = finished[i].Id;
        if (std::any_of(shown.begin(), shown.end(), [id](const TusslePlayer& p) { return p.Id == id; })) continue;
        shown.push_back(finished[i]);
        Save();
        rank = static_cast<int>(i) + 1;
        return finished[i];
    }
    return std::nullopt;
}

int MatchActivity::CurrentMultPorcess() const {
    const auto model = MatchData();
    if (!model || !model->Tussle || model->Tussle->players.empty()) return 0;
    return model->Tussle->players.front().Progress;
}

// Copies progress into HisProgress, so the gap between the two is what each racer has gained since
// the last sync.
void MatchActivity::SyncTussleData() {
    if (!IsTussle()) return;
    const auto model = MatchData();
    if (!model->Tussle) return;
    for (TusslePlayer& racer : model->Tussle->players) racer.HisProgress = racer.Progress;
    Save();
}

void MatchActivity::CheckTussleDialog() {
    if (!IsTussle()) return;
    int rank = -1;
    if (CheckTussleStatus(rank) == TussleStatus::Continue) return;
    CommonProxy* common = ProxyManager::common();
    // A match popup already waiting in the queue is not added twice, and MatchStatus is then left
    // as it was.
    if (!common || common->HasNewFunction(PopUpDialogType::Match)) return;
    common->AddNewFunction(PopUpDialogType::Match);
    MatchStatus = MatchDialogEvent::None;
}

void MatchActivity::InitialWithTussle() {
    if (!IsTussle()) return;
    // The check advances the racers, so it runs before the sync for the snapshot to include their
    // latest progress.
    CheckTussleDialog();
    SyncTussleData();
}

void MatchActivity::_TussleInnerNextRound() {
    const auto model = MatchData();
    const auto row = model->activity();
    // The row comes from the model, so the round has to be switched before this runs. Without a
    // row an empty race is stored, which the other race methods check for.
    model->Tussle = row ? CreateTussle(*row) : std::make_shared<MultTussle>();
    SyncTussleData();
    Save();
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

std::optional<int64_t> MatchActivity::OweTusslePlace(int place) {
    const auto model = MatchData();
    const auto row = model ? model->activity() : nullptr;
    if (!row || !model->Tussle || model->Tussle->Settled) return std::nullopt;
    // Places count from 1 and rewards from 0, so place 2 reads reward 1.
    const int index = std::clamp(place, 1, kPodiumPlaces) - 1;
    auto items = StoreUtils::GetItems(row->GetRewardAt(index));
    model->Tussle->Settled = true;
    Save();
    // The owe commits together with the settled mark just saved. The place's claim keeps it out
    // of the piggy bank and the coin counts, so the owe is credited alike wherever it settles.
    return Grants::Owe(std::move(items), "match_race", true, kRaceOweTag);
}

} // namespace brindle
