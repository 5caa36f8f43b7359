/*
 * Turns the end of a board into saved results, owed rewards, forms and scene changes. Attach hangs
 * these static handlers on the board's hooks, and they keep no state of their own: each looks up
 * the current PuzzleGame and its match data when it runs, since forms call back long after the
 * handler that opened them has returned. A win is stored and its rewards owed before the win form
 * opens, whose buttons lead home or to the next level. Running out of moves leads to an offer that
 * either continues the same board or records the loss. The quit dialog ends in InternalQuitGame,
 * which also reports rounds of the other modes.
 */
#include "game/services/rate/ScoreGuideDialog.h"
#include "game/match3/flow/PuzzleLevelFlow.h"

#include "game/competitions/SkillManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/LaterActivities.h"
#include "game/liveops/TaskActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/modes/highscore/ScoreModeRules.h"
#include "game/match3/modes/HolidayGift.h"
#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/services/GLog.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/core/GameManager.h"
#include "game/merge/EnergyManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiForm.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/SoundExtension.h"
#include "game/services/VibrateManager.h"

#include "framework/GameFramework.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace brindle {

namespace {
// Item ids used in reward lists. OwedRewards finds the entry to raise by kGems, so the win has to
// list its gems under this id.
constexpr int kGems = 2, kCoins = 3;
constexpr int kExperienceMedal = 201;
constexpr int kGemMedal = 202;
constexpr int kGradeUpForm = 10612;

UIComponent& UI() { return GameFramework::Instance().UI(); }

// Props that OpenNoMovesPopup sends to the bottom buttons. A bought type that is neither one of
// these nor a step prop is dropped onto the board instead.
bool IsBottomProp(PuzzleBoosterType t) {
    return t == PuzzleBoosterType::Hammer || t == PuzzleBoosterType::Refresh || t == PuzzleBoosterType::HorRocket || t == PuzzleBoosterType::VerRocket;
}
bool IsStepProp(PuzzleBoosterType t) { return t == PuzzleBoosterType::Step5 || t == PuzzleBoosterType::Step3; }

// A form without a table row cannot be offered; OpenNoMovesPopup asks this before it relies on the
// player answering a dialog.
bool FormExists(UIFormType form) { return UIComponentExtend::Row(static_cast<int>(form)) != nullptr; }

// Only puts the grade-up form on the list of forms to open. The experience itself is added later,
// by the AddExpAndCheckUpgrade calls that run once home is reached.
void QueueGradeUp(int score) {
    if (GradeManager::Instance().WillUpgrade(score)) GuiForm::AddWillOpenForm(kGradeUpForm);
}
} // namespace

// The hooks capture nothing, not even the board passed in, so none of them holds a reference that
// could outlive it. The end hooks lead into this class, while the mode hooks give the other modes
// forms, toasts, music and the clock without their rules calling the UI directly.
void PuzzleLevelFlow::Attach(PuzzleGame& game) {
    game.endHooks.onWin = [] { OpenWinPopup(); };
    game.endHooks.onOutOfMoves = [] { OpenNoMovesPopup(); };
    game.endHooks.onTimeScale = [](float scale) { SetPace(scale); };
    game.endHooks.onEncourage = [] {
        SoundExtension::PauseMusic(GameFramework::Instance().Sound());
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("EncourgeType", std::any(0));   // goal complete
        UIComponentExtend::OpenUIForm(UI(), UIFormType::EncourgeText, GuiParams::AsUserData(std::move(bag)));
    };
    // The rounds of the other modes open their forms and toasts over the board.
    game.modeHooks.openForm = [](int formId, GuiParamsRef bag) {
        // The rules pass plain ints for forms and toasts, and the casts here turn them back into
        // the enum types. The bag is moved on, so the form takes it over from the hook.
        UIComponentExtend::OpenUIForm(UI(), static_cast<UIFormType>(formId), GuiParams::AsUserData(std::move(bag)));
    };
    game.modeHooks.showToast = [](int toast, float seconds) {
        if (PuzzleToastManager* toasts = PuzzleToastManager::Instance()) toasts->ShowToastPVP(static_cast<CandyToastType>(toast), {}, seconds);
    };
    game.modeHooks.startMusic = [] { GameManager::Instance().PlayBgm(GameManager::GetPuzzleBgmId()); };
    game.modeHooks.realTime = [] { return Clock::Instance().RealTime(); };
}

// Scale and step are set as a pair. With kFixedStep at 0.02, a scale of 2 gives a step of 0.01 and
// a scale of 0.5 gives 0.04. A scale of 0 keeps the step at 0.02, because dividing by it has no
// usable result.
void PuzzleLevelFlow::SetPace(float scale) {
    Clock& clock = Clock::Instance();
    clock.SetTimeScale(scale);
    // The fixed step shrinks with the pace, so fixed-step motion keeps its rate of game time.
    clock.SetFixedStep(scale > 0.f ? kFixedStep / scale : kFixedStep);
}

void PuzzleLevelFlow::RestoreTimeScale() { SetPace(1.f); }

// Returns only the surplus, not the raised total: if GetRewardDiamond turns 10 gems into 12, the
// result is 2. Callers add it to the count they already have.
int PuzzleLevelFlow::MedalBonus(int gems) {
    SkillManager& skills = SkillManager::Instance();
    if (skills.GetMaxMedalId(kGemMedal) <= 0) return 0;
    return skills.GetRewardDiamond(gems, SceneType::NORMAL_MATCH) - gems;
}

// Works on its own copy, so the caller's list keeps the plain counts that the win form receives
// beside ExtraGems. For 10 gems, a medal bonus of 2 and 5 extra gems, a first win owes 17 and a
// repeated win 15. Only the first gem entry is raised, and a list without one comes back
// unchanged.
std::vector<ItemData> PuzzleLevelFlow::OwedRewards(std::vector<ItemData> rewards, int extraGems, bool firstWin) {
    for (ItemData& item : rewards)
        if (item.id == kGems) {
            item.num += (firstWin ? MedalBonus(item.num) : 0) + extraGems;
            break;
        }
    return rewards;
}

// ---- The win ----------------------------------------------------------------------------------

void PuzzleLevelFlow::OpenWinPopup() {
    // Control runs in a fixed order: reset the pace, give energy back, store score and stars,
    // build the rewards, commit them as a grant, and only then open the form. Whatever the form
    // shows has therefore been saved already, and its buttons only choose where to go next.
    PuzzleGame* game = PuzzleGame::Instance();
    const auto data = game ? game->MatchData() : nullptr;
    if (!game || !data) return;
    game->currentFailTimes = 0;
    // Done before the test check, so a test run also leaves bonus time at normal pace.
    RestoreTimeScale();
    if (data->Test) return;   // a test run stores nothing and opens nothing
    if (data->costEnergyCount > 0) EnergyManager::Instance().AddEnergy(data->costEnergyCount, "", 0);

    MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return;
    const int level = data->Level;
    const int score = game->gameState.Score;
    const int stepCount = game->GetMoveCount();
    const bool bonus = game->IsBonusLevel();
    const int stars = data->GetStarNum(score);
    int gems = SkillManager::Instance().GetRewardDiamond(game->gameState.GetExtraDiamond(), SceneType::NORMAL_MATCH);
    match->SetLevelScore(level, score);
    // The value returned by SetLevelStar, not the star count, becomes the coin reward further
    // down; when it is 0 or less, no coin entry is added.
    const int gained = match->SetLevelStar(level, stars);
    // Read before SetLevelSuccessTimes raises it. A count of 0 means this is the first win, and
    // the level progress, the floor task, the win streak, the medal bonus and the collect run all
    // depend on that answer.
    const int wins = match->GetLevelSuccessTimes(level);
    const bool firstWin = wins < 1;
    if (firstWin) {
        match->SetCurrentLevel(level + 1, false);
        if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::Floor, 1);
    } else {
        // A level won before pays the configured amount in place of the gems worked out above;
        // without the config key that is 0.
        gems = GameFramework::Instance().Config().GetInt("HistoryMatchGems", 0);
    }
    game->gameRecorder.LevelRecord(PuzzleGameRecorder::Win, *game, gained, gems);
    const ContinueWinActivity* streak = ActivityManager::ContinueWin();
    // The new streak is the count held in the match data plus one, so a run that started at 2
    // passes 3. Bonus levels and repeated wins leave the streak alone.
    if (firstWin && !bonus && streak && streak->IsEnabled()) match->AddContinueWinCount(data->continueWinCnt + 1);
    const int extraGems = data->GetLevelExtraGems();
    match->SetLevelSuccessTimes(level, wins + 1);
    data->LevelSuccess = true;
    ScoreGuideDialog::AskAfterWin(level);

    std::vector<ItemData> rewards;
    if (gained > 0) rewards.emplace_back(kCoins, gained);
    rewards.emplace_back(kGems, gems);
    // The NPC gift's tokens collected on the board are paid with the win.
    if (const HolidayGift* tokens = game->holidayGift.get(); tokens && tokens->TotalCollectedNum > 0)
        rewards.emplace_back(tokens->CurrencyId, tokens->TotalCollectedNum);

    // The result and everything the win form will pay commit together: a game that dies while the
    // form shows still pays it once, at the next start. The collect run moves on in that commit
    // too, the tasks it completes amended into the win's owe; the form only shows them.
    KeyValueStore& store = KeyValueStore::Instance();
    // Nothing may return between this call and ReleaseCommits, or the store would be left holding
    // its commits. Keep new early exits above this line.
    store.HoldCommits();
    const GrantId grant = Grants::Owe(OwedRewards(rewards, extraGems, firstWin), "match3_win", false, std::string(kWinGrantTag));
    CollectActivity* collect = ActivityManager::CollectActivity();
    const bool collecting = firstWin && collect && collect->IsEnabled() && data->CollectItemNum > 0;
    // Has to be read before GetRewardTasks moves the collect run on. The form gets it as
    // CollectFrom, the count from before this win; without a stored collection it is 0.
    const int carriedBefore = collecting && match->Model().Collection ? match->Model().Collection->CollectedNum : 0;
    std::vector<std::shared_ptr<const DRCollectionTask>> collectTasks;
    // Takes the grant's id because the rewards of completed tasks join that same owe, so the owe
    // must already exist here.
    if (collecting) collectTasks = collect->GetRewardTasks(data->CollectItemNum, grant);
    // Writes out the proxies' changes while commits are still held, so the stored result and the
    // grant reach the store together. Flushing after the release would let one be saved without
    // the other.
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
    QueueGradeUp(score);

    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Level", level);
    bag->AddValue("Type", static_cast<int>(game->Level().levelType));
    bag->AddValue("StepCount", stepCount);
    bag->AddValue("Rewards", rewards);
    bag->AddValue("Score", score);
    bag->AddValue("StarCount", stars);
    bag->AddValue("CollectNum", data->CollectItemNum);
    bag->AddValue("ExtraGems", extraGems);
    // Hands the form the id of the owe, so that its claim settles this grant rather than paying
    // the rewards a second time.
    bag->AddValue("Grant", grant);
    if (collecting) {
        bag->AddValue("CollectFrom", carriedBefore);
        bag->AddValue("CollectTasks", std::move(collectTasks));
    }
    // The score is captured by value because the board may be gone when the button is pressed. The
    // experience waits for BackToMain's callback, so a grade-up shows over home and not over the
    // board.
    bag->AddDelegage("Back2MainCB", [score](const std::vector<std::any>&) {
        ThreeMatchUtils::BackToMain(false, [score] {
            GradeManager::Instance().AddExpAndCheckUpgrade(score, ExpSceneType::NORMAL_MATCH, true, nullptr, kExperienceMedal);
        });
    });
    bag->AddDelegage("NextLevelCB", [level](const std::vector<std::any>&) { OpenLevelGoalDialogInternal(level + 1); });
    UIComponentExtend::OpenUIForm(UI(), UIFormType::LevelFinishDialog, GuiParams::AsUserData(std::move(bag)));
}

// Tries three roads in order: the level map, the energy shop, then the goal dialog. The first one
// that applies ends the method, so the match event's map comes up even when no energy is left.
void PuzzleLevelFlow::OpenLevelGoalDialogInternal(int level) {
    // With the match event's Winner Share, or its slot unlocking at this level, the level map
    // (from the puzzle, after a win) takes over: it offers the level itself.
    if (const MatchActivity* match = ActivityManager::Match(); match && (match->IsWinnerShare() || match->IsUnlockSlot(level))) {
        RouterManger::Instance().Goto(RouterManger::GetMatchLevelMapURL(LevelMapSource::Puzzle, LevelStatus::Success));
        return;
    }
    if (!EnergyManager::Instance().HasEnergy()) {
        // The energy shop opens over home: a finished board has nothing left to offer.
        ThreeMatchUtils::OpenLevelGoalDialogWithEnergyCheck(level, {}, {}, [] { ThreeMatchUtils::BackToMain(false); });
        return;
    }
    ThreeMatchUtils::OpenLevelGoalWithActivity(
        level,
        [level](const std::vector<std::any>&) {
            // The cost is looked up when the player starts, not when the dialog opens. Match data
            // notes 1 for a paid entry and 0 for a free one, and it has to exist before EnterMatch
            // loads the puzzle from it.
            const std::vector<ItemData> cost = ThreeMatchUtils::LevelEntryCost();
            PuzzleMatchData::CreateLevelMatchData(level, cost.empty() ? 0 : 1, false);
            // Charged and entered like a level from the map; a level that cannot load goes home.
            if (!ThreeMatchUtils::EnterMatch(cost, nullptr, false)) ThreeMatchUtils::BackToMain(false);
        },
        [](const std::vector<std::any>&) { ThreeMatchUtils::BackToMain(false); });
}

// ---- Out of moves -----------------------------------------------------------------------------

void PuzzleLevelFlow::OpenNoMovesPopup() {
    PuzzleGame* game = PuzzleGame::Instance();
    const auto data = game ? game->MatchData() : nullptr;
    if (!game || !data) return;
    // Counted before the test check. InternalQuitGame later reads this count to choose how to go
    // home, and a win sets it back to 0.
    ++game->currentFailTimes;
    if (data->Test) return;
    const int level = data->Level;
    SoundExtension::PauseMusic(GameFramework::Instance().Sound());

    // Runs when the offer is paid, possibly much later, so it fetches the board again and does
    // nothing if that is gone. It continues in two stages: the bottom props fly to their buttons,
    // then landed applies the purchase.
    auto buy = [](const std::vector<PuzzleBoosterType>& bought) {
        PuzzleGame* board = PuzzleGame::Instance();
        const auto run = board ? board->MatchData() : nullptr;
        if (!board || !run) return;
        ++run->TryAgainTimes;
        SoundExtension::ResumeMusic(GameFramework::Instance().Sound());
        // Raised before the flight starts, so the board counts as busy from the purchase until
        // AddBoardBooster has dropped its list.
        board->SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
        std::vector<PuzzleBoosterType> bottom, onBoard;
        // Splits the purchase and keeps its order: Step5, Hammer and some third type that is
        // neither a bottom nor a step prop give a bottom list of Step5 and Hammer, with the third
        // alone in onBoard.
        for (PuzzleBoosterType type : bought) (IsBottomProp(type) || IsStepProp(type) ? bottom : onBoard).push_back(type);
        // Copies both lists, because the animation may call this after the purchase handler has
        // returned. If the board is gone by then, it leaves before settling and the bottom
        // boosters stay owed.
        auto landed = [bottom, onBoard] {
            PuzzleGame* game = PuzzleGame::Instance();
            const auto data = game ? game->MatchData() : nullptr;
            if (!game || !data) return;
            data->BeginAddSteps = true;
            // One step prop counts per purchase, the larger first: a list holding both Step5 and
            // Step3 continues with 5 moves, not 8.
            if (std::find(bottom.begin(), bottom.end(), PuzzleBoosterType::Step5) != bottom.end()) game->Continue(5, true, "");
            else if (std::find(bottom.begin(), bottom.end(), PuzzleBoosterType::Step3) != bottom.end()) game->Continue(3, true, "");
            VibrateManager::Instance().PlayOnce();
            // The purchase owed the bottom boosters as it took its price; they land in stock now.
            for (GrantId owed : Grants::OwedWithTag(kTryGrantTag)) Grants::Settle(owed);
            // The board list drops onto candies, which then clears the adding flag.
            game->AddBoardBooster(onBoard);
        };
        // The bottom list flies to its buttons and the moves counter first.
        if (board->showBoosterAnimation && !bottom.empty()) board->showBoosterAnimation(bottom, landed);
        else landed();
    };
    // The loss of a level after the offer is declined. It is also called directly with no
    // arguments when there is no offer to show, so it must not read its parameter.
    auto quit = [level](const std::vector<std::any>&) {
        PuzzleGame* board = PuzzleGame::Instance();
        const int score = board ? board->gameState.Score : 0;
        ThreeMatchUtils::OnLevelFail(static_cast<int>(PuzzleMode::Normal), level, score, false);
        QueueGradeUp(score);
        // A grade-up comes first, at home: the level map then opens as it closes, as after a win,
        // rather than at once over it, where the grade-up would wait behind the map and hold its Play.
        const bool gradeUp = GradeManager::Instance().WillUpgrade(score);
        if (board) board->gameRecorder.LevelRecord(PuzzleGameRecorder::Fail, *board, 0, 0);
        ThreeMatchUtils::BackToMain(true, [score, gradeUp] {
            // Stays empty unless a grade-up is due; in that case it carries the road to the level
            // map, for AddExpAndCheckUpgrade to run afterwards.
            std::function<void()> openMap;
            if (gradeUp)
                openMap = [] { RouterManger::Instance().Goto(RouterManger::GetMatchLevelMapURL(LevelMapSource::Puzzle, LevelStatus::Fail)); };
            GradeManager::Instance().AddExpAndCheckUpgrade(score, ExpSceneType::NORMAL_MATCH, true, std::move(openMap), 0);
        });
    };
    if (!FormExists(UIFormType::BuyMoreStepDialog)) {
        // Without the offer the level is lost at once rather than left on a finished board.
        quit({});
        return;
    }
    ThreeMatchUtils::OpenBuyMoreStepDialog(level, buy, quit, data->GetStayContinueTypes());
}

// ---- Quitting ---------------------------------------------------------------------------------

void PuzzleLevelFlow::OnBackButtonClick() {
    PuzzleGame* game = PuzzleGame::Instance();
    // Once the board has finished, its win or out-of-moves flow is in charge, and a quit dialog on
    // top could end the same level twice.
    if (!game || game->gameFinished) return;
    OpenQuitGameDialog();
}

void PuzzleLevelFlow::OpenQuitGameDialog() {
    PuzzleGame* game = PuzzleGame::Instance();
    if (!game) return;
    // The callback gets the name of the pressed button, and any other than GiveUpBtn leaves the
    // game running. Giving up with nothing at stake quits at once; otherwise a second dialog names
    // the activities involved and only its OnQuitGame quits.
    GuiParamsRef bag = GuiParams::Create({}, [](const std::string& button) {
        if (button != "GiveUpBtn") return;
        PuzzleGame* board = PuzzleGame::Instance();
        const auto data = board ? board->MatchData() : nullptr;
        const std::vector<ActivityType> stakes = data ? data->GetStayContinueTypes() : std::vector<ActivityType>{};
        if (stakes.empty()) {
            InternalQuitGame();
            return;
        }
        GuiParamsRef stay = GuiParams::Create();
        stay->AddValue("Activitys", stakes);
        stay->AddDelegage("OnQuitGame", [](const std::vector<std::any>&) { InternalQuitGame(); });
        UIComponentExtend::OpenUIForm(UI(), UIFormType::StayContinueDialog, GuiParams::AsUserData(std::move(stay)));
        if (board) {
            // Notes on the level record which stakes were shown. InternalQuitGame writes that
            // record after the second dialog, so the marks have to be set by then.
            if (std::find(stakes.begin(), stakes.end(), ActivityType::ContinueWin) != stakes.end()) board->gameRecorder.fail_popup_zidod = 1;
            if (std::find(stakes.begin(), stakes.end(), ActivityType::Collect) != stakes.end()) board->gameRecorder.fail_popup_collect = 1;
        }
    });
    // Match data comes first because its level can differ from the id of the board being played;
    // the board's id serves only when there is no match data.
    bag->AddValue("levelNum", game->MatchData() ? game->MatchData()->Level : game->Level().id);
    bag->AddValue("levelType", game->Level().levelType);
    UIComponentExtend::OpenUIForm(UI(), UIFormType::QuitGameDialog, GuiParams::AsUserData(std::move(bag)));
}

// A run of another mode given up through the quit dialog reports its own round.
void PuzzleLevelFlow::ReportModeQuit(const PuzzleGame& game, const PuzzleMatchData& data) {
    // A missing key counts as 0, so the revive amounts below then report 0. With a ReviveTime of 2
    // and a configured 15, the report says 30.
    const auto config = [](std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); };
    const int score = game.gameState.Score;
    switch (data.CandyMode) {
        case PuzzleMode::CoOp:
            // You may be null, and the score is then reported as 0. The time sent is the round's
            // length less m_Duration: 60 and 45 give 15.
            GLog::match3_coop_round(data.Level, game.Level().id, 1, data.You ? data.You->Score : 0, game.currentLimit,
                                    data.TimesPerRound - game.m_Duration, 1);
            break;
        case PuzzleMode::Rush:
            GLog::match3_rush(data.Level, ScoreModeRules::AttemptsLeft(PuzzleMode::Rush), score,
                              game.gameRecorder.ReviveTime * config("Rush.AddTimeAD"), 1);
            break;
        case PuzzleMode::HighScore:
            GLog::match3_shopaholic(data.Level, ScoreModeRules::AttemptsLeft(PuzzleMode::HighScore), score,
                                    game.gameRecorder.ReviveTime * config("HS.AddStepsAD"), game.currentLimit, 1);
            break;
        case PuzzleMode::PVP: {
            PuzzleMatchData& run = const_cast<PuzzleMatchData&>(data);
            GLog::match3_knockout_round(data.Level, game.currentRound, run.GetPVPRank(), game.currentLimit,
                                        data.TimesPerRound - game.m_Duration, game.gameState.PVPBoosterUseNum, 1);
            break;
        }
        // A normal level sends no round report here; its quit is covered by the LevelRecord call
        // in InternalQuitGame.
        default: break;
    }
}

void PuzzleLevelFlow::InternalQuitGame() {
    PuzzleGame* game = PuzzleGame::Instance();
    const auto data = game ? game->MatchData() : nullptr;
    if (!game || !data) {
        ThreeMatchUtils::BackToMain(false);
        return;
    }
    // The map is not queued for home here: leaving the puzzle with the level lost routes to it,
    // and that one offers the level again.
    ReportModeQuit(*game, *data);
    // Recorded while the board and its HUD are still up, because the record reads its numbers from
    // the game. OnLeave, the loss and the way home follow in that order.
    game->gameRecorder.LevelRecord(PuzzleGameRecorder::Quit, *game, 0, 0);
    if (GameUiBase* hud = game->UseingGameUi()) hud->OnLeave();
    ThreeMatchUtils::OnLevelFail(static_cast<int>(data->CandyMode), data->Level, game->gameState.Score, true);
    // Passes true only if the out-of-moves count is above 0, so quitting a board that never ran
    // out of moves goes home with false.
    ThreeMatchUtils::BackToMain(game->currentFailTimes > 0);
}

} // namespace brindle
