#include "game/core/procedures/ScenePlayProcedures.h"

#include "game/core/GameManager.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/LaunchPage.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/UIMergeForm.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiForm.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/tables/Constant.h"

#include "engine/core/Log.h"
#include "framework/GameFramework.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace brindle {

namespace {
int SceneId(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }

// The discover guide's step while the endless game is open, and the step leaving it moves to.
constexpr int kDiscoverGuideInEndless = 100, kDiscoverGuideAfterEndless = 11;

// The launcher's splash lies under every form; the merge board is drawn by a camera below the
// forms, so the splash steps aside while the board shows. The puzzle and endless boards cover the
// whole screen, so it steps aside there too rather than being drawn unseen under them.
void ShowLaunchPicture(bool show) {
    GameEntry::DestroyBlackCover();
    Node* canvas = GameFramework::Instance().UI().MainCanvas();
    if (!canvas) return;
    for (const char* name : {"Splash", "SplashLogo"})
        if (Node* picture = canvas->FindChild(name)) picture->SetActive(show);
}

// The cover's copies of the home bar and entrances, which only home's own controls hide.
void ShowCoverTargets(bool show) {
    UITopCoverForm* cover = UITopCoverForm::Instance();
    if (!cover) return;
    for (Node* part : {static_cast<Node*>(cover->TopBar() ? &cover->TopBar()->GetNode() : nullptr), cover->BtnNormal(), cover->LeftBar(),
                       cover->RightBar(), cover->Legend(), cover->Album(), cover->Home()})
        if (part) part->SetActive(show);
}
} // namespace

namespace {
// The discover guide's co-op step and the one after a co-op match.
constexpr int kDiscoverCoopStep = 100, kDiscoverCoopDone = 21;
} // namespace

void ProcedurePuzzle::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::ScenePuzzle);
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), UIFormType::UIHomeForm);
    // The home bar's landing points would stand over the board's own bar; the level's dialogs
    // bring their own.
    ShowCoverTargets(false);
    ShowLaunchPicture(false);
}

void ProcedurePuzzle::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    // Whatever the level's end still owes is paid as the board is left.
    for (std::string_view tag : {PuzzleLevelFlow::kWinGrantTag, PuzzleLevelFlow::kTryGrantTag})
        for (GrantId owed : Grants::OwedWithTag(tag)) Grants::Settle(owed);
    if (const auto data = PuzzleMatchData::MatchData()) {
        // A co-op match not won reopens the floor list once the discover guide is done; the guide's
        // co-op step 100 moves on to 21 either way.
        if (data->CandyMode == PuzzleMode::CoOp && !isShutdown) {
            TutorialManager& guide = TutorialManager::Instance();
            if (!data->LevelSuccess && guide.GetIntVariable(BlackboardKey::Int_DiscoverStep) < 0)
                RouterManger::Instance().Goto(RouterManger::GetActPuzzle(RouterManger::ACT_COOP, MatchSource::Home));
            if (guide.GetIntVariable(BlackboardKey::Int_DiscoverStep) == kDiscoverCoopStep)
                guide.SetVariableValue(BlackboardKey::Int_DiscoverStep, kDiscoverCoopDone);
        }
        // A lost level whose grade-up is on its way leaves the map to open as the grade-up closes.
        const auto& coming = GuiForm::willOpenForms;
        const bool gradeUpComing = std::find(coming.begin(), coming.end(), static_cast<int>(UIFormType::UserUpgradeDialog)) != coming.end();
        if (data->CandyMode == PuzzleMode::Normal && !data->LevelSuccess && !isShutdown && !gradeUpComing)
            RouterManger::Instance().Goto(RouterManger::GetMatchLevelMapURL(LevelMapSource::Puzzle, LevelStatus::Fail));
    }
    TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_MatchStep, -1);
    PuzzleMatchData::Clear();
    // Bonus time's pace never outlives the board.
    PuzzleLevelFlow::RestoreTimeScale();
    if (!isShutdown) {
        ShowCoverTargets(true);
        ShowLaunchPicture(true);
    }
}

void ProcedureEndless::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::SceneEndless);
    GameFramework& framework = GameFramework::Instance();
    framework.Event().Subscribe(*this, &ProcedureEndless::OnOpenUIFormSuccess);
    UIComponentExtend::OpenUIForm(framework.UI(), EndlessMatchForm::kFormId, UserData{}, true, false);
    UITopCoverForm::Instance();
    // The game's own bar stands where the cover's copy of the home bar would.
    ShowCoverTargets(false);
    ShowLaunchPicture(false);
}

void ProcedureEndless::OnOpenUIFormSuccess(const OpenUIFormSuccessEventArgs& e) {
    if (!e.form || e.form->AssetName() != FormAssets::PathOf(EndlessMatchForm::kFormId)) return;
    auto* form = e.form->LogicAs<EndlessMatchForm>();
    EndlessManager* board = EndlessManager::Instance();
    if (!form || !board) return;
    board->UIForm = Ref<EndlessMatchForm>(*form);
    form->endless = Ref<EndlessManager>(*board);
    board->StartGame();
    GameManager::Instance().PlayBgm(GameManager::GetPuzzleBgmId());
}

void ProcedureEndless::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    GameFramework& framework = GameFramework::Instance();
    if (!isShutdown) UIComponentExtend::CloseUIForm(framework.UI(), EndlessMatchForm::kFormId);
    framework.Event().Unsubscribe(*this, &ProcedureEndless::OnOpenUIFormSuccess);
    TutorialManager& guide = TutorialManager::Instance();
    // A guided game left half-way starts its lesson again from the first step next time.
    if (guide.endTutorialForm()) guide.SkipTutorial2Endless();
    if (EndlessManager* board = EndlessManager::Instance()) board->ReleaseScene();
    // Whatever the board still owes (bonus cells or a stage reward in flight) is paid as it is left.
    for (const char* tag : {EndlessManager::kCellGrantTag, EndlessManager::kStageGrantTag})
        for (GrantId owed : Grants::OwedWithTag(tag)) Grants::Settle(owed);
    if (guide.GetIntVariable(BlackboardKey::Int_DiscoverStep) == kDiscoverGuideInEndless)
        guide.SetVariableValue(BlackboardKey::Int_DiscoverStep, kDiscoverGuideAfterEndless);
    if (!isShutdown) {
        ShowCoverTargets(true);
        ShowLaunchPicture(true);
    }
}

void ProcedureMerge::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::SceneMerge);
    GameFramework& framework = GameFramework::Instance();
    framework.Event().Subscribe(*this, &ProcedureMerge::OnOpenUIFormSuccess);
    UIComponentExtend::OpenUIForm(framework.UI(), UIMergeForm::kFormId, UserData{}, true, false);
    UITopCoverForm::Instance();
    EventSystem::Instance().SetMultiTouchEnabled(false);
    ShowLaunchPicture(false);
}

void ProcedureMerge::OnOpenUIFormSuccess(const OpenUIFormSuccessEventArgs& e) {
    if (!e.form || e.form->AssetName() != FormAssets::PathOf(UIMergeForm::kFormId)) return;
    if (MergeGame* game = MergeGame::Instance())
        if (auto* form = e.form->LogicAs<UIMergeForm>()) game->UIForm = Ref<UIMergeForm>(*form);
    GameManager::Instance().PlayBgm(GameManager::GetPuzzleBgmId());
}

void ProcedureMerge::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    GameFramework& framework = GameFramework::Instance();
    framework.Event().Unsubscribe(*this, &ProcedureMerge::OnOpenUIFormSuccess);
    if (MergeGame* game = MergeGame::Instance()) game->ReleaseScene();
    // Whatever the board still owes (coins or items in flight) is paid as it is left.
    for (GrantId owed : Grants::OwedWithTag("merge")) Grants::Settle(owed);
    if (UserProxy* user = ProxyManager::userProxy()) user->flyingCoins = 0;
    if (!isShutdown) UIComponentExtend::CloseUIForm(framework.UI(), UIMergeForm::kFormId);
    EventSystem::Instance().SetMultiTouchEnabled(true);
    ShowLaunchPicture(true);
}

} // namespace brindle
