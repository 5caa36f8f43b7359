/*
 * Steps the collect event through its runs, with all progress kept in the CollectionData of the
 * match-3 save. Initial has to come first: it sorts the task rows, makes the record if there is
 * none and lets CheckActivity open a run through Activate. Level results come in through
 * GetRewardTasks or OweRewardTasks, which move TaskIndex along the chain. Update closes a run that
 * is out of tasks or time, and Close notes the level from which CheckActivity measures the pause
 * before the next run.
 */
#include "game/liveops/CollectActivity.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/board/BoardTypes.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemData.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRCollectionTask.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/random/Random.h"

namespace brindle {

namespace {

MatchProxy* Match() { return ProxyManager::Instance().HasProxy(MatchProxy::kName) ? ProxyManager::matchProxy() : nullptr; }
// Borrowed from the match save and null before that save or its record exists. Each method fetches
// it afresh instead of keeping it.
MatchProxy::CollectionData* Run() {
    MatchProxy* match = Match();
    return match ? match->Model().Collection.get() : nullptr;
}
int CurrentLevel() {
    const MatchProxy* match = Match();
    return match ? match->Model().CurrentLevel : 0;
}
RandomStream& Draws() { return Random::Stream("collect"); }

} // namespace

bool CollectActivity::IsEnabled() const {
    const auto* run = Run();
    return !m_dataError && run && run->Enable && ActivityInfo && ActivityInfo->Enable();
}

// Seconds left: a start at 1000 with a duration of 600 leaves 100 at time 1500. The result goes
// negative once time is up, which CheckEndActivity counts as over.
int CollectActivity::RemainTime() const {
    const auto* run = Run();
    if (!ActivityInfo || !run) return 0;
    return run->ActiveTime + ActivityInfo->Duration() - PlayerDataLinks::GameTimeSeconds();
}

void CollectActivity::Initial() {
    m_dataError = false;
    // Emptied first so that a second Initial does not list the rows twice.
    puzzleCollectTasks.clear();
    boosterCollectTasks.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRCollectionTask>())
        for (const auto& row : table->GetAllDataRows()) {
            // A target of 0 would count as reached with nothing collected, and a negative one
            // would add to the count in GetRewardTasks instead of using it up.
            if (row->TargetNum() <= 0) {
                Log::Error("CollectionTask row {}: TargetNum {} must be above 0; the collect event is off", row->Id(), row->TargetNum());
                m_dataError = true;
            }
            if (row->CollectType() == static_cast<int>(CollectType::Puzzle)) puzzleCollectTasks.push_back(row);
            else if (row->CollectType() == static_cast<int>(CollectType::Booster)) boosterCollectTasks.push_back(row);
        }
    const auto* table = DataTables::Main().GetDataTable<DRCollectionTask>();
    if (!table || table->GetAllDataRows().empty()) {
        // No tasks shipped: the event simply stays off.
        Log::Warning("CollectionTask has no rows; the collect event is off");
        m_dataError = true;
    } else if (puzzleCollectTasks.empty() || boosterCollectTasks.empty()) {
        // Activate draws the kind at random, and a kind without tasks would have MaxIndex 0, so
        // its run would be over as soon as it opened.
        Log::Error("CollectionTask: each kind needs a task (colours {}, boosters {}); the collect event is off",
                   puzzleCollectTasks.size(), boosterCollectTasks.size());
        m_dataError = true;
    }
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    if (m_dataError) return;
    MatchProxy* match = Match();
    if (match && !match->Model().Collection) match->Model().Collection = std::make_shared<MatchProxy::CollectionData>();
    // An open run without a start time would look long expired, so its time starts now.
    if (auto* run = Run(); run && IsEnabled() && run->ActiveTime < 1) {
        run->ActiveTime = PlayerDataLinks::GameTimeSeconds();
        SaveRun();
    }
    CheckActivity();
}

void CollectActivity::SaveRun() const {
    if (MatchProxy* match = Match()) match->ManualSave();
}

void CollectActivity::CheckActivity() {
    const auto* run = Run();
    if (m_dataError || !run || !ActivityInfo || IsEnabled()) return;
    const int level = CurrentLevel();
    const bool first = run->ActivityId < 1 && level >= ActivityInfo->UnlockByFloor();
    // Strictly more: a run closed at level 20 lets the next one open at level 24, not at 23.
    const bool again = run->ActivityId >= 1 && level > run->LastCloseFloor + kLevelsAfterClose;
    if (first || again) Activate();
}

void CollectActivity::Activate() {
    auto* run = Run();
    if (!run) return;
    // Read before the increment below, which would hide it. On a first run the || stops early, so
    // no number is drawn for the kind.
    const bool firstRun = run->ActivityId < 1;
    ++run->ActivityId;
    run->Enable = true;
    // The first run is a colour; later ones two times in three.
    run->CollectType = firstRun || Draws().Range(0, 9) < 6 ? static_cast<int>(CollectType::Puzzle) : static_cast<int>(CollectType::Booster);
    run->CollectedNum = 0;
    run->TaskIndex = 0;
    run->ActiveTime = PlayerDataLinks::GameTimeSeconds();
    // The arrays have four entries, so this relies on Range leaving out its upper bound and giving
    // 0 to 3. The same holds for the kind: 6 of the 9 values 0 to 8 are below 6.
    if (run->CollectType == static_cast<int>(CollectType::Puzzle)) run->PuzzleColor = kColours[Draws().Range(0, 4)];
    else run->BoosterType = kBoosters[Draws().Range(0, 4)];
    run->OpenActivityUI = false;
    SaveRun();
}

// ActivityId is kept, so that CheckActivity treats the next opening as a later run and applies the
// pause counted from LastCloseFloor.
void CollectActivity::Close() {
    auto* run = Run();
    if (!run) return;
    run->Enable = false;
    run->LastCloseFloor = CurrentLevel();
    run->CollectType = 0;
    run->PuzzleColor = 0;
    run->BoosterType = 0;
    run->TaskIndex = 0;
    run->CollectedNum = 0;
    run->OpenActivityUI = false;
    SaveRun();
}

void CollectActivity::Update() {
    if (!IsEnabled() || !CheckEndActivity()) return;
    // A run whose time is up, or whose last task is done (a game that died before the win's form
    // closed it), stays open while a level is shown.
    const ProcedureBase* procedure = ProcedureBase::Current();
    const int puzzle = GameFramework::Instance().Config().GetInt(Constant::Config::ScenePuzzle, 0);
    if (procedure && procedure->CurrentSceneId == puzzle) return;
    Close();
}

// A missing run counts as ended. TaskIndex equals MaxIndex once GetRewardTasks has completed the
// last task.
bool CollectActivity::CheckEndActivity() {
    const auto* run = Run();
    return !run || run->TaskIndex >= MaxIndex() || RemainTime() < 1;
}

int CollectActivity::CurrentCollectType() const { return Run() ? Run()->CollectType : 0; }
int CollectActivity::CurrentColor() const { return Run() ? Run()->PuzzleColor : 0; }
int CollectActivity::CurrentBooster() const { return Run() ? Run()->BoosterType : 0; }

// Any kind but Puzzle gives the booster list, including the 0 of a closed run, so MaxIndex says
// something about a run only while one is open.
const std::vector<std::shared_ptr<const DRCollectionTask>>& CollectActivity::CollectTasks() const {
    return CurrentCollectType() == static_cast<int>(CollectType::Puzzle) ? puzzleCollectTasks : boosterCollectTasks;
}

// Null once the last task is done and the run is not yet closed, so callers have to test the
// answer.
std::shared_ptr<const DRCollectionTask> CollectActivity::CurrentTask() const {
    const auto* run = Run();
    const auto& tasks = CollectTasks();
    if (!run || run->TaskIndex < 0 || run->TaskIndex >= static_cast<int>(tasks.size())) return nullptr;
    return tasks[static_cast<size_t>(run->TaskIndex)];
}

void CollectActivity::SwitchNextTask() {
    auto* run = Run();
    if (!run) return;
    ++run->TaskIndex;
    // Close saves the run itself, so either branch saves once.
    if (run->TaskIndex < MaxIndex()) SaveRun();
    else Close();
}

std::string CollectActivity::GetCollectSprite() const {
    if (CurrentCollectType() == static_cast<int>(CollectType::Booster))
        return "Item/" + BoosterHelper::GetSpriteByBooster(static_cast<PuzzleBoosterType>(CurrentBooster())).name;
    // Red serves both for its own colour and for a value without a case.
    const char* name = "Red";
    switch (static_cast<PuzzleColor>(CurrentColor())) {
    case PuzzleColor::Blue: name = "Blue"; break;
    case PuzzleColor::Green: name = "Green"; break;
    case PuzzleColor::Yellow: name = "Yellow"; break;
    default: break;
    }
    return std::string("PuzzleGame/") + name;
}

std::vector<std::shared_ptr<const DRCollectionTask>> CollectActivity::GetRewardTasks(int collectNumInOneGame, GrantId levelGrant) {
    std::vector<std::shared_ptr<const DRCollectionTask>> done;
    auto* run = Run();
    if (!run) return done;
    KeyValueStore& store = KeyValueStore::Instance();
    // Commits are held so that the run's progress and the amended owe reach the store together; a
    // kill between them could otherwise lose or repeat rewards. The return for a missing run comes
    // before this, which keeps hold and release paired. OweRewardTasks holds around this call as
    // well, so the pairs nest.
    store.HoldCommits();
    int n = collectNumInOneGame + run->CollectedNum;
    int i = run->TaskIndex;
    const auto& tasks = CollectTasks();
    // One level can finish several tasks, and the surplus carries over. With targets 10 and 20, 4
    // already collected and 30 new, n goes from 34 to 24 to 4: two tasks are done and 4 count
    // towards the third.
    while (i < static_cast<int>(tasks.size())) {
        const int target = tasks[static_cast<size_t>(i)]->TargetNum();
        if (n < target) break;
        done.push_back(tasks[static_cast<size_t>(i)]);
        n -= target;
        ++i;
        run->TaskIndex = i;
    }
    run->CollectedNum = n;
    SaveRun();
    if (levelGrant != Grants::kNone && !done.empty())
        if (auto owed = Grants::Find(levelGrant)) {
            // Amend gets the complete list, so the items already owed are copied first and the
            // task rewards go after them.
            std::vector<ItemData> items = owed->items;
            for (const auto& task : done) {
                const auto rewards = StoreUtils::GetItems(task->Rewards(), false);
                items.insert(items.end(), rewards.begin(), rewards.end());
            }
            Grants::Amend(levelGrant, std::move(items));
        }
    // Saves still waiting for their debounce are pushed out before the release, so that they
    // belong to the same commit.
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
    return done;
}

CollectActivity::OwedTasks CollectActivity::OweRewardTasks(int collectNumInOneGame) {
    OwedTasks owed;
    KeyValueStore& store = KeyValueStore::Instance();
    store.HoldCommits();
    // Called without a grant, so it advances the run but adds to no owe; the rewards are gathered
    // below into a new one.
    owed.tasks = GetRewardTasks(collectNumInOneGame);
    std::vector<ItemData> items;
    for (const auto& task : owed.tasks) {
        const auto rewards = StoreUtils::GetItems(task->Rewards(), false);
        items.insert(items.end(), rewards.begin(), rewards.end());
    }
    // Completed tasks that yield no items create no owe either, and the grant stays kNone.
    if (!items.empty()) owed.grant = Grants::Owe(items, "collect_event");
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
    return owed;
}

} // namespace brindle
