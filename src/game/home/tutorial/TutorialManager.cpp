/*
 * Runs three guides (main, merge board and endless game), each a behaviour tree held by its own
 * overlay form. An Init method reuses the open form or asks for one to be opened, and then the
 * matching opened handler stores the form, loads its tree and starts it. Guides and game code
 * share values through the global blackboard, which InitTutorial creates, so it has to run before
 * the variable setters can store anything. During a board step the current step data decides which
 * tiles count as guided, and finishing or skipping the step clears it.
 */
#include "game/home/tutorial/TutorialManager.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/minigames/endless/EndlessTutorialForm.h"

#include "game/home/tutorial/GuideAssets.h"
#include "game/home/tutorial/PuzzleTutorialForm.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/liveops/ActivityProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "framework/BehaviourTree.h"
#include "framework/BehaviourTreeNodes.h"
#include "framework/GameFramework.h"

namespace brindle {

float TutorialManager::RealNow() { return static_cast<float>(Clock::Instance().RealTime()); }

// All three refs are replaced together, so changing one form means passing the current other two
// as well.
void TutorialManager::SetForms(TutorialForm* main, PuzzleTutorialForm* board, EndlessTutorialForm* endless) {
    m_tutorialForm = Ref<TutorialForm>(main);
    m_pzTutorialForm = Ref<PuzzleTutorialForm>(board);
    m_endTutorialForm = Ref<EndlessTutorialForm>(endless);
}

// ---- Starting and ending guides -----------------------------------------------------------------

void TutorialManager::InitTutorial() {
    // Done before the check of guidesOff, so the variables exist even when no guide runs. Numbers
    // start at -1, which is also what GetIntVariable gives without a blackboard, so a reader
    // cannot tell the two cases apart.
    Blackboard& board = Blackboard::CreateGlobal();
    // The string_view makes this compare the text of the keys; two plain char pointers would
    // compare addresses.
    for (const char* key : BlackboardKey::kAll)
        board.Add(key, key == std::string_view(BlackboardKey::Str_TipPlaceHolder) ? BtValue(std::string()) : BtValue(-1));

    if (guidesOff) return;
    TutorialForm* form = tutorialForm();
    if (!form) {
        // The lambda captures nothing and goes through Instance(), so it holds no pointer of its
        // own. Loading the tree and setting isInited are left to OnMainFormOpened, which is why
        // this branch returns early.
        auto bag = GuiParams::Create(nullptr, [](GuiForm& opened) { TutorialManager::Instance().OnMainFormOpened(opened); });
        if (!UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kTutorialFormId, GuiParams::AsUserData(bag), true, false))
            Log::Warning("[Guide] the main tutorial form {} did not open; no guide runs", kTutorialFormId);
        return;
    }
    // A tree that runs goes on (it reads the new blackboard by name); the form only drops its step.
    form->CleanAll();
    if (!form->bhTree || !form->bhTree->IsRunning()) {
        form->bhTree = Load(kMainGuideAsset);
        form->StartGraph(nullptr);
    }
    // Follows the tree, not the form: after a failed load MainTree() gives null, graph reads
    // return their fallbacks and graph writes do nothing.
    isInited = form->bhTree != nullptr;
}

void TutorialManager::OnMainFormOpened(GuiForm& opened) {
    auto* form = dynamic_cast<TutorialForm*>(&opened);
    if (!form) return;
    m_tutorialForm = Ref<TutorialForm>(*form);
    form->bhTree = Load(kMainGuideAsset);
    form->StartGraph(nullptr);
    isInited = form->bhTree != nullptr;
}

// Keeps one loaded asset per id and makes a new tree from it on each call, so a repeated start
// does not load the asset again. Returns null when loading fails, and callers have to check for
// that.
std::unique_ptr<BehaviourTree> TutorialManager::Load(int assetId) {
    auto& asset = m_assets[assetId];
    if (!asset) asset = GuideAssets::LoadAsset(assetId);
    if (!asset) {
        Log::Warning("[Guide] the guide asset {} cannot be loaded", assetId);
        // operator[] has already put an empty entry in the map, and this removes it. The reference
        // `asset` dangles from here on, so nothing below may use it before the return.
        m_assets.erase(assetId);
        return nullptr;
    }
    return asset->Instantiate();
}

// Reached with a form already open, this keeps a running tree or loads a new one; otherwise it
// opens the form and OnPuzzleFormOpened does the loading. The failures handled here end in
// SkipTutorial2Puzzle and return before the board is put in tutorial mode.
void TutorialManager::InitTutorial2Puzzle() {
    ChessboardTrigger = false;
    if (guidesOff) return;
    if (PuzzleTutorialForm* form = pzTutorialForm()) {
        // The running merge guide goes on; a fresh copy would orphan it.
        form->CleanAll();
        // Checked after CleanAll, which therefore must leave the tree in place.
        if (!form->bhTree || !form->bhTree->IsRunning()) {
            form->bhTree = Load(kMergeGuideAsset);
            if (!form->bhTree) {
                SkipTutorial2Puzzle();
                return;
            }
            form->StartGraph(nullptr);
        }
    } else {
        auto bag = GuiParams::Create(nullptr, [](GuiForm& opened) { TutorialManager::Instance().OnPuzzleFormOpened(opened); });
        if (!UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kPuzzleTutorialFormId, GuiParams::AsUserData(bag), true,
                                           false)) {
            Log::Warning("[Guide] the merge-board tutorial form {} did not open; the board plays unguided", kPuzzleTutorialFormId);
            SkipTutorial2Puzzle();
            return;
        }
    }
    if (MergeGame* game = MergeGame::Instance()) {
        game->SetTutorial(true);
        // The board's own hint hand is hidden so that it does not show beside the guide.
        if (Node* hand = game->weakHand.TryGet()) hand->SetActive(false);
    }
}

void TutorialManager::OnPuzzleFormOpened(GuiForm& opened) {
    auto* form = dynamic_cast<PuzzleTutorialForm*>(&opened);
    if (!form) return;
    m_pzTutorialForm = Ref<PuzzleTutorialForm>(*form);
    form->bhTree = Load(kMergeGuideAsset);
    form->CleanAll();
    if (!form->bhTree) {
        // Without its guide the board would stay in tutorial mode for good.
        SkipTutorial2Puzzle();
        return;
    }
    form->StartGraph(nullptr);
}

void TutorialManager::InitTutorial2Endless() {
    ChessboardTrigger = false;
    SetVariableValue(BlackboardKey::Int_stepEndless, 0);
    // Set before anything below can fail: SkipTutorial2Endless calls OnGuidePlayEnd only while
    // IsTutorial is true, so a failed start would otherwise not reach the board.
    if (EndlessManager* board = EndlessManager::Instance()) board->IsTutorial = true;
    if (EndlessTutorialForm* form = endTutorialForm()) {
        // The overlay is still open: a running guide goes on (a fresh copy would orphan it), else
        // the overlay takes the guide again, hidden until its first step.
        form->CleanAll();
        if (!form->bhTree || !form->bhTree->IsRunning()) {
            form->bhTree = Load(kEndlessGuideAsset);
            if (!form->bhTree) {
                // Without its guide the game would wait for guided drops for good.
                SkipTutorial2Endless();
                return;
            }
            form->StartGraph(nullptr);
        }
        return;
    }
    auto bag = GuiParams::Create(nullptr, [](GuiForm& opened) { TutorialManager::Instance().OnEndlessFormOpened(opened); });
    if (!UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kEndlessTutorialForm, GuiParams::AsUserData(bag), true, false)) {
        Log::Warning("[Guide] the endless guide form {} did not open; the game plays unguided", kEndlessTutorialForm);
        SkipTutorial2Endless();
    }
}

void TutorialManager::OnEndlessFormOpened(GuiForm& opened) {
    auto* form = dynamic_cast<EndlessTutorialForm*>(&opened);
    if (!form) return;
    m_endTutorialForm = Ref<EndlessTutorialForm>(*form);
    form->bhTree = Load(kEndlessGuideAsset);
    form->CleanAll();
    if (!form->bhTree) {
        // Without its guide the game would wait for guided drops for good.
        SkipTutorial2Endless();
        return;
    }
    form->StartGraph(nullptr);
}

// Marks the guide complete in the player's data first, which happens even when no form is open.
// Clearing isInited then cuts off the graph variables.
void TutorialManager::SkipTutorial() {
    if (UserProxy* user = ProxyManager::userProxy()) user->SetTutorialIsComplete(true);
    if (TutorialForm* form = tutorialForm()) form->Close(true);
    m_tutorialForm.Reset();
    isInited = false;
}

// Works with no form or no board present. Dropping the step data makes the IsGuidingTile checks
// answer false at once, and unlike SkipTutorial this records nothing in the player's data.
void TutorialManager::SkipTutorial2Puzzle() {
    if (PuzzleTutorialForm* form = pzTutorialForm()) form->Close(true);
    m_pzTutorialForm.Reset();
    currentStepData.reset();
    if (MergeGame* game = MergeGame::Instance()) game->SetTutorial(false);
}

void TutorialManager::SkipTutorial2Endless() {
    if (GuiForm* form = m_endTutorialForm.TryGet()) form->Close(true);
    m_endTutorialForm.Reset();
    currentEndlessStepData.reset();
    // A board that is not in its guide is left alone, so OnGuidePlayEnd is not called for a game
    // that plays normally.
    if (EndlessManager* board = EndlessManager::Instance(); board && board->IsTutorial) board->OnGuidePlayEnd();
}

// ---- State --------------------------------------------------------------------------------------

bool TutorialManager::IsUsingTutorial() const {
    const TutorialForm* form = tutorialForm();
    return form && form->IsUseing;
}

// Tells whether a guide is really in progress, not just whether the tree is ticking. With a repeat
// root and three idle branches the answer is false although the root runs; once one branch runs it
// is true.
bool TutorialManager::IsInGuideBranch() const {
    const BehaviourTree* tree = MainTree();
    if (!tree || !tree->IsRunning() || !tree->Root()) return false;
    const BtNode& root = *tree->Root();
    // The main guide loops for ever over its branches: the loop itself always runs.
    if (dynamic_cast<const BtRepeat*>(&root)) {
        for (const auto& child : root.Children())
            if (child && child->IsRunning()) return true;
        return false;
    }
    return root.IsRunning();
}

unsigned TutorialManager::WeakGuideStatus() const {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? static_cast<unsigned>(user->WeakGuideStatus()) : 0u;
}

// The status is passed on whole and no old bits are merged in, so a caller adding one flag has to
// start from WeakGuideStatus().
void TutorialManager::SetWeakGuideStatus(unsigned status) {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return;
    user->SetWeakGuideStatus(static_cast<int>(status));
    if ((status & static_cast<unsigned>(WeakGuideMask::PVPGudieFinished)) == 0) return;
    // Tests the flag itself, not a change of it, so a later call with the flag still set unlocks
    // PVP if the activity data was absent the first time. The PVPUnlocked check prevents a second
    // unlock.
    if (ActivityProxy* activity = ProxyManager::activity(); activity && !activity->Model().PVPUnlocked) activity->SetPVPUnlock();
}

// ---- Blackboard ---------------------------------------------------------------------------------

void TutorialManager::SetVariableValue(std::string_view key, int value) {
    // A missing blackboard and a refused key end the same way: a warning is logged and the value
    // is dropped.
    if (Blackboard* board = Blackboard::Global(); !board || !board->Set(key, value))
        Log::Warning("[Guide] the blackboard has no variable '{}'", key);
}

void TutorialManager::SetVariableValue(std::string_view key, std::string value) {
    if (Blackboard* board = Blackboard::Global(); !board || !board->Set(key, std::move(value)))
        Log::Warning("[Guide] the blackboard has no variable '{}'", key);
}

int TutorialManager::GetIntVariable(std::string_view key) const {
    const Blackboard* board = Blackboard::Global();
    return board ? board->GetInt(key, -1) : -1;
}

std::string TutorialManager::GetTextVariable(std::string_view key) const {
    const Blackboard* board = Blackboard::Global();
    return board ? board->GetText(key) : std::string();
}

// ---- Graph variables ----------------------------------------------------------------------------

const BehaviourTree* TutorialManager::MainTree() const {
    // Needs both isInited and a live form, so after SkipTutorial this is null even if a closing
    // form still exists.
    const TutorialForm* form = tutorialForm();
    return isInited && form ? form->bhTree.get() : nullptr;
}

int TutorialManager::GraphInt(const char* name) const {
    const BehaviourTree* tree = MainTree();
    return tree ? tree->Own().GetInt(name, -1) : -1;
}

float TutorialManager::GraphFloat(const char* name, float fallback) const {
    const BehaviourTree* tree = MainTree();
    return tree ? tree->Own().GetFloat(name, fallback) : fallback;
}

// Graph variables belong to the tree instance and are lost when another tree replaces it. Integers
// also travel through the float parameter, which is exact only up to 16777216: 16777217 would be
// stored as 16777216. `isFloat` picks the stored type.
void TutorialManager::SetGraph(const char* name, float value, bool isFloat) {
    TutorialForm* form = tutorialForm();
    if (!isInited || !form || !form->bhTree) return;
    form->bhTree->Own().Set(name, isFloat ? BtValue(value) : BtValue(static_cast<int>(value)));
}

int TutorialManager::Int_GamePassStep() const { return GraphInt(GuideGraphKey::Int_GamePassStep); }
void TutorialManager::SetInt_GamePassStep(int value) { SetGraph(GuideGraphKey::Int_GamePassStep, static_cast<float>(value), false); }
int TutorialManager::Int_PVPPuzzleGuide() const { return GraphInt(GuideGraphKey::Int_PVPPuzzleGuide); }
void TutorialManager::SetInt_PVPPuzzleGuide(int value) { SetGraph(GuideGraphKey::Int_PVPPuzzleGuide, static_cast<float>(value), false); }
float TutorialManager::Float_LastClickTime() const { return GraphFloat(GuideGraphKey::Float_LastClickTime, 0.f); }
void TutorialManager::SetFloat_LastClickTime(float value) { SetGraph(GuideGraphKey::Float_LastClickTime, value, true); }

// ---- Board guidance -----------------------------------------------------------------------------

void TutorialManager::ExecuteSwipGuide(std::shared_ptr<PzTuStepData> stepData) {
    // The step is stored before the form is told, so tile checks made while the form handles it
    // already see the new step. The parameter is empty after the move, hence the member is passed
    // on below.
    currentStepData = std::move(stepData);
    ChessboardTrigger = false;
    if (PuzzleTutorialForm* form = pzTutorialForm()) form->ExecuteSwipGuide(currentStepData);
}

// Ends the step: no tile is guided any more, and ChessboardTrigger stays true until the next step
// or a new start of a board guide clears it.
void TutorialManager::ChessboardHandle() {
    currentStepData.reset();
    ChessboardTrigger = true;
    if (PuzzleTutorialForm* form = pzTutorialForm()) form->ChessboardHandle();
}

// Index 0 means that no tile is set. With A = 12 and B = 13, tile 12 matches here, tile 13 matches
// IsGuidingTile2, and tile 0 matches neither.
bool TutorialManager::IsGuidingTile1(int idx) const {
    return currentStepData && currentStepData->swapTileIndexA != 0 && idx == currentStepData->swapTileIndexA;
}

bool TutorialManager::IsGuidingTile2(int idx) const {
    return currentStepData && currentStepData->swapTileIndexB != 0 && idx == currentStepData->swapTileIndexB;
}

// Needs both ends of the move: with A = 12 and B = 0 this is false for tile 12, although
// IsGuidingTile1(12) is true.
bool TutorialManager::IsGuidingTile(int idx) const {
    if (!currentStepData) return false;
    const int a = currentStepData->swapTileIndexA, b = currentStepData->swapTileIndexB;
    return a != 0 && b != 0 && (idx == a || idx == b);
}

// A tap step names the same tile twice. A = B = 12 gives true for tile 12, while A = 12 and B = 13
// gives false for every tile.
bool TutorialManager::IsGuidingTileForClick(int idx) const {
    if (!currentStepData) return false;
    const int a = currentStepData->swapTileIndexA, b = currentStepData->swapTileIndexB;
    return a != 0 && b != 0 && idx == a && idx == b;
}

// Unlike the merge version, this also hands the step to the board. A null step still reaches the
// form but not the board, since the board call dereferences it.
void TutorialManager::ExecuteEndlessSwipGuide(std::shared_ptr<EndTuStepData> stepData) {
    currentEndlessStepData = stepData;
    ChessboardTrigger = false;
    if (EndlessTutorialForm* form = endTutorialForm()) form->ExecuteSwipGuide(stepData);
    if (EndlessManager* board = EndlessManager::Instance(); board && stepData) board->ExecuteTutorial(*stepData);
}

void TutorialManager::EndlessChessboardHandle() {
    currentEndlessStepData.reset();
    ChessboardTrigger = true;
    if (EndlessTutorialForm* form = endTutorialForm()) form->ChessboardHandle();
}

// Without a current step no tile is guided; otherwise the step data itself decides, with no zero
// check made here.
bool TutorialManager::IsEndlessGuidingTile(int idx) const {
    return currentEndlessStepData && currentEndlessStepData->IsTargetTile(idx);
}

} // namespace brindle
