/*
 * Chains dialogs and scene transitions around the match boards, passing the caller's callbacks
 * from step to step. Before a level, steps wait in one static queue shared by all calls; each
 * finished step asks for the next, and an empty queue leads to the energy check and then the goal
 * dialog. Entering a level needs match data made beforehand, since the level, its mode and its
 * loaded board are read from there. Scene changes run inside a transition's callbacks, so the
 * functions return before the new scene is in place. Win, fail and play counts go through the
 * match proxy, and costs through the user proxy.
 */
#include "game/match3/flow/ThreeMatchUtils.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/merge/EnergyManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "framework/GameFramework.h"

#include <string>

namespace brindle {

namespace {
// Passed for transitions that leave home; the ways back home and the rebuild in place pass 0.
constexpr float kEnterMiddleDelay = 0.1f;
// The item id that LevelEntryCost charges, one unit for each entry.
constexpr int kEnergyItem = 1;

UIComponent& UI() { return GameFramework::Instance().UI(); }

void OpenForm(UIFormType form, GuiParamsRef bag) { UIComponentExtend::OpenUIForm(UI(), form, GuiParams::AsUserData(std::move(bag))); }

// Runs a callback with an empty argument list; an unset one is skipped, because calling an empty
// std::function throws.
void Call(const GuiParamsDelegate& callback) {
    if (callback) callback({});
}
} // namespace

std::deque<std::function<void()>>& ThreeMatchUtils::PreEntryLevelGoalActions() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

// ---- Before a level ---------------------------------------------------------------------------

void ThreeMatchUtils::OpenLevelGoalWithActivity(int level, GuiParamsDelegate levelPlayCB, GuiParamsDelegate levelCloseCB) {
    MatchProxy* match = ProxyManager::matchProxy();
    const CollectActivity* collect = ActivityManager::CollectActivity();
    // Without a match proxy or a Collection record this reads as not shown, so the introduction is
    // still queued.
    const bool introShown = match && match->Model().Collection && match->Model().Collection->OpenActivityUI;
    if (collect && collect->IsEnabled() && !introShown) {
        // The step holds its own copies of both callbacks, since the dialog answers after this
        // function has returned. Playing on re-enters the queue: with only this step queued, it is
        // empty by then and the energy check follows.
        PreEntryLevelGoalActions().push_back([level, levelPlayCB, levelCloseCB] {
            GuiParamsRef bag = GuiParams::Create();
            bag->AddDelegage("OnPlay", [level, levelPlayCB, levelCloseCB](const std::vector<std::any>&) {
                CheckNextActivityQueue(level, levelPlayCB, levelCloseCB);
            });
            // Cancelling drops every step still waiting, so they can't turn up in front of the
            // next level the player opens.
            bag->AddDelegage("OnCancel", [levelCloseCB](const std::vector<std::any>&) {
                PreEntryLevelGoalActions().clear();
                Call(levelCloseCB);
            });
            OpenForm(UIFormType::CollectActivityDialog, bag);
            // The flag is set and saved as the dialog opens, not when it is answered, so a
            // cancelled introduction counts as shown too. The proxy is fetched afresh because the
            // step runs from the queue, not where it was made.
            if (MatchProxy* saved = ProxyManager::matchProxy(); saved && saved->Model().Collection) {
                saved->Model().Collection->OpenActivityUI = true;
                saved->ManualSave();
            }
        });
    }
    // Starts the chain in both cases: a queued introduction runs first, otherwise the call goes
    // straight on to the energy check.
    CheckNextActivityQueue(level, std::move(levelPlayCB), std::move(levelCloseCB));
}

void ThreeMatchUtils::CheckNextActivityQueue(int level, GuiParamsDelegate levelPlayCB, GuiParamsDelegate levelCloseCB) {
    auto& queue = PreEntryLevelGoalActions();
    if (queue.empty()) {
        OpenLevelGoalDialogWithEnergyCheck(level, std::move(levelPlayCB), std::move(levelCloseCB));
        return;
    }
    // The step is taken out of the queue before it runs. Run in place, it could be destroyed by a
    // clear of the queue while still executing, or be found again by a nested call.
    auto step = std::move(queue.front());
    queue.pop_front();
    if (step) step();
}

void ThreeMatchUtils::OpenLevelGoalDialogWithEnergyCheck(int level, GuiParamsDelegate playCB, GuiParamsDelegate closeCB,
                                                         std::function<void()> noEnergy) {
    if (EnergyManager::Instance().HasEnergy()) {
        OpenLevelGoalDialog(level, std::move(playCB), std::move(closeCB));
        return;
    }
    // Neither playCB nor closeCB is called on this path; noEnergy is the only word the caller
    // gets, and it runs right after the dialog is opened, not once it closes.
    GuiParamsRef bag = GuiParams::Create();
    bag->AddDelegage("PlayCB", [](const std::vector<std::any>&) {});
    OpenForm(UIFormType::EnergyDialog, bag);
    if (noEnergy) noEnergy();
}

void ThreeMatchUtils::OpenLevelGoalDialog(int level, GuiParamsDelegate playCB, GuiParamsDelegate closeCB) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Level", level);
    if (playCB) bag->AddDelegage("PlayCB", std::move(playCB));
    if (closeCB) bag->AddDelegage("CloseCB", std::move(closeCB));
    OpenForm(UIFormType::LevelGoalDialog, bag);
}

// ---- Switching scenes -------------------------------------------------------------------------

std::vector<ItemData> ThreeMatchUtils::LevelEntryCost() {
    // The empty list makes EnterMatch skip the charge altogether.
    if (EnergyManager::Instance().HasEnergyUnlimitedTime()) return {};
    return {ItemData(kEnergyItem, 1)};
}

bool ThreeMatchUtils::EnterMatch(const std::vector<ItemData>& costItems, std::function<void()> onTransition, bool isHome) {
    const auto data = PuzzleMatchData::MatchData();
    if (!data || !data->puzzleLevel) {
        // The file was logged as it failed to load; the player stays where the level was offered.
        Log::Warning("level {} is refused: its level file did not load", data ? data->Level : 0);
        // Drops the match data made for the refused level, so no later code takes it for a running
        // one. The caller learns of the refusal from the false result, and onTransition never
        // runs.
        PuzzleMatchData::Clear();
        return false;
    }
    // Charging comes after the level check, so a refused level costs nothing. With no user proxy
    // or an empty list the entry goes on uncharged.
    if (UserProxy* user = ProxyManager::userProxy(); user && !costItems.empty()) user->CostItems(costItems, "", 0);
    CheckAndClearContinueWinCount();
    willEnterPuzzle = true;
    // The cast also gives null when there is no current procedure, which counts as not being in
    // the puzzle.
    const bool inPuzzle = dynamic_cast<ProcedurePuzzle*>(ProcedureBase::Current()) != nullptr;
    if (isHome && !inPuzzle) {
        SwitchFromHome(std::string(Constant::Config::ScenePuzzle), std::move(onTransition), {});
        return true;
    }
    // The empty scene key goes with a board rebuilt in place: no SwitchScene is called. The
    // caller's onTransition runs first, then the puzzle scene is told of the transition.
    UIManager::PerformMergeTransition(std::string(), 0.f, [onTransition = std::move(onTransition)](const std::string&) {
        if (onTransition) onTransition();
        PuzzleScene::OnSceneTransition(true);
    });
    return true;
}

void ThreeMatchUtils::SwitchFromHome(const std::string& sceneKey, std::function<void()> onTransition, std::function<void()> onComplete) {
    UIManager::PerformMergeTransition(
        sceneKey, kEnterMiddleDelay,
        [onTransition = std::move(onTransition)](const std::string& key) {
            // The caller's work runs before the scene switch, while home is still current;
            // SwitchHome does it the other way round.
            if (onTransition) onTransition();
            if (ProcedureBase* current = ProcedureBase::Current())
                current->SwitchScene(key, true, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
            UIComponentExtend::CloseUIForm(UI(), UIFormType::UIHomeForm);
        },
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void ThreeMatchUtils::EnterMergeMatch(std::function<void()> transitionAction, bool isHome, std::function<void()> onComplete) {
    (void)isHome;   // home or not, the merge board is one scene away
    SwitchFromHome(std::string(Constant::Config::SceneMerge), std::move(transitionAction), std::move(onComplete));
}

// Charges like EnterMatch, but checks no match data and touches neither the win streak nor
// willEnterPuzzle.
void ThreeMatchUtils::EnterEndlessMatch(const std::vector<ItemData>& costItems, std::function<void()> onTransition, bool isHome) {
    (void)isHome;
    if (UserProxy* user = ProxyManager::userProxy(); user && !costItems.empty()) user->CostItems(costItems, "", 0);
    SwitchFromHome(std::string(Constant::Config::SceneEndless), std::move(onTransition), {});
}

// The source key is copied into a string because the view may no longer be valid when the
// transition calls back. middleComplete runs just after the switch is requested, complete from the
// transition's second callback.
void ThreeMatchUtils::SwitchHome(std::string_view sourceKey, std::function<void()> complete, std::function<void()> middleComplete) {
    UIManager::PerformMergeTransition(
        std::string(Constant::Config::SceneHome), 0.f,
        [source = std::string(sourceKey), middleComplete = std::move(middleComplete)](const std::string& key) {
            if (ProcedureBase* current = ProcedureBase::Current())
                current->SwitchScene(key, true, false, source, false, -1, -1, -1, false);
            if (middleComplete) middleComplete();
        },
        [complete = std::move(complete)] {
            if (complete) complete();
        });
}

void ThreeMatchUtils::BackToMain(bool hasFail, std::function<void()> complete, std::function<void()> middleComplete) {
    (void)hasFail;
    SwitchHome(Constant::Config::ScenePuzzle, std::move(complete), std::move(middleComplete));
}

void ThreeMatchUtils::EndlessBackToMain(bool hasFail, std::function<void()> complete, std::function<void()> middleComplete) {
    (void)hasFail;
    SwitchHome(Constant::Config::SceneEndless, std::move(complete), std::move(middleComplete));
}

void ThreeMatchUtils::MergeBackToMain(std::function<void()> complete, std::function<void()> middleComplete) {
    SwitchHome(Constant::Config::SceneMerge, std::move(complete), std::move(middleComplete));
}

// Works at entry, not at defeat: a level with 0 recorded wins clears the streak as it is entered,
// while one with 1 win or more leaves it alone. OnLevelFail doesn't touch the streak.
void ThreeMatchUtils::CheckAndClearContinueWinCount() {
    const auto data = PuzzleMatchData::MatchData();
    MatchProxy* match = ProxyManager::matchProxy();
    const ContinueWinActivity* streak = ActivityManager::ContinueWin();
    // Only a normal level's number names a level of the ladder; the other modes' stages do not.
    if (!data || !match || data->CandyMode != PuzzleMode::Normal) return;
    if (match->GetLevelSuccessTimes(data->Level) < 1 && streak && streak->IsEnabled()) match->ClearContinueWinCount();
}

// ---- Purchases from a level -------------------------------------------------------------------

void ThreeMatchUtils::OpenBuyBoosterDialog(int form, int boosterType, GuiParamsDelegate getBoosters) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ItemId", boosterType);
    if (getBoosters) bag->AddDelegage("BuyCB", std::move(getBoosters));
    UIComponentExtend::OpenUIForm(UI(), form, GuiParams::AsUserData(std::move(bag)));
}

// Quitting takes two stages when activities are at stake. The first quit opens a second dialog
// naming them, and only quitting there reaches quitCB; with no activities the first quit calls it
// directly.
void ThreeMatchUtils::OpenBuyMoreStepDialog(int level, std::function<void(const std::vector<PuzzleBoosterType>&)> buyCB,
                                            GuiParamsDelegate quitCB, std::vector<ActivityType> activityTypes) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Level", level);
    bag->AddValue("BuyCB", buyCB);
    bag->AddDelegage("OnQuitGame", [buyCB, quitCB, activityTypes](const std::vector<std::any>& args) {
        if (activityTypes.empty()) {
            Call(quitCB);
            return;
        }
        // The boosters picked in the first dialog arrive as its first argument. The pointer form
        // of any_cast gives null for another type instead of throwing, so a missing or different
        // argument leaves the list empty.
        std::vector<PuzzleBoosterType> boosters;
        if (!args.empty())
            if (const auto* list = std::any_cast<std::vector<PuzzleBoosterType>>(&args.front())) boosters = *list;
        GuiParamsRef stay = GuiParams::Create();
        stay->AddValue("Activitys", activityTypes);
        stay->AddValue("Boosters", boosters);
        // Staying hands those same boosters to buyCB, as a purchase in the first dialog would.
        stay->AddDelegage("OnAdGame", [buyCB, boosters](const std::vector<std::any>&) {
            if (buyCB) buyCB(boosters);
        });
        if (quitCB) stay->AddDelegage("OnQuitGame", quitCB);
        OpenForm(UIFormType::StayContinueDialog, stay);
        PuzzleScene::MarkStakesOffered(activityTypes);
    });
    OpenForm(UIFormType::BuyMoreStepDialog, bag);
}

// ---- Bookkeeping ------------------------------------------------------------------------------

void ThreeMatchUtils::OnLevelFail(int candyMode, int level, int score, bool dropout) {
    (void)dropout;
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return;
    // Co-op and PVP each keep one counter for the whole mode, while a normal level counts its
    // failures under its own number, so level 7 going from 2 to 3 leaves level 8 as it was. Other
    // modes record nothing.
    switch (static_cast<PuzzleMode>(candyMode)) {
        case PuzzleMode::CoOp: match->SetCoOpFailedCount(match->CoOpFailedCount() + 1); break;
        case PuzzleMode::PVP: match->SetPVPFailCount(match->PVPFailCount() + 1); break;
        case PuzzleMode::Normal:
            match->SetLevelFailTimes(level, match->GetLevelFailTimes(level) + 1);
            match->SetLevelScore(level, score);
            // The match data may already be gone when a failure is recorded, hence the check.
            if (const auto data = PuzzleMatchData::MatchData()) data->LevelSuccess = false;
            break;
        default: break;
    }
}

// EnterMatch doesn't call this itself, so a start is counted only where the caller asks for it.
void ThreeMatchUtils::OnLevelPlay(int level) {
    if (MatchProxy* match = ProxyManager::matchProxy()) match->SetLevelPlayTimes(level, match->GetLevelPlayTimes(level) + 1);
}

} // namespace brindle
