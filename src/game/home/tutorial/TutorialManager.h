// The one object that starts the guides: it holds the three overlay forms (main 10003, merge board
// 10004, endless 10010) and the board step being guided, owns the global blackboard through which
// any feature advances a guide, and answers the boards' questions while a move is guided.
//
// A form owns its running tree; the manager only refers to the forms. Nothing here is saved: what
// has been taught lives in the user save (the one-shot hint bits) and the merge save (its step).
#pragma once

#include "game/core/Singleton.h"
#include "game/home/tutorial/TutorialTypes.h"

#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {

class BehaviourTree;
class BehaviourTreeAsset;
class Blackboard;
class EndlessTutorialForm;
class GuiForm;
class PuzzleTutorialForm;
class TutorialForm;

class TutorialManager : public Singleton<TutorialManager> {
public:
    static constexpr int kMainGuideAsset = 20001;
    static constexpr int kMergeGuideAsset = 20002;
    static constexpr int kEndlessGuideAsset = 20004;
    static constexpr int kEndlessTutorialForm = 10010;

    // ---- Forms and the guided step ------------------------------------------------------
    TutorialForm* tutorialForm() const { return m_tutorialForm.TryGet(); }
    PuzzleTutorialForm* pzTutorialForm() const { return m_pzTutorialForm.TryGet(); }
    EndlessTutorialForm* endTutorialForm() const { return m_endTutorialForm.TryGet(); }
    // The forms the guides drive; their open callbacks set them (a test may too).
    void SetForms(TutorialForm* main, PuzzleTutorialForm* board, EndlessTutorialForm* endless = nullptr);
    std::shared_ptr<PzTuStepData> currentStepData;
    std::shared_ptr<EndTuStepData> currentEndlessStepData;
    // The main guide tree has been loaded into its form.
    bool isInited = false;
    // No guide starts in this run (a start option for scripts that test other features).
    static inline bool guidesOff = false;

    // ---- Starting and ending guides -----------------------------------------------------
    // Builds the global blackboard and starts the main guide (form 10003 with tree 20001).
    void InitTutorial();
    // A fresh copy of a guide asset, or null when it cannot be read (logged with the id).
    std::unique_ptr<BehaviourTree> Load(int assetId);
    // Starts the merge-board guide (form 10004 with tree 20002) and puts the board in tutorial mode.
    void InitTutorial2Puzzle();
    void InitTutorial2Endless();
    void SkipTutorial();
    void SkipTutorial2Puzzle();
    void SkipTutorial2Endless();

    // ---- State ------------------------------------------------------------------------
    // The main form is open and a step is on screen.
    bool IsUsingTutorial() const;
    // The main guide is inside one of its branches: a node below the tree's root loop still runs,
    // also in the gap between two steps, when no step is on screen.
    bool IsInGuideBranch() const;
    unsigned WeakGuideStatus() const;
    void SetWeakGuideStatus(unsigned status);
    bool ChessboardTrigger = false;

    // ---- The global blackboard ------------------------------------------------------------
    void SetVariableValue(std::string_view key, int value);
    void SetVariableValue(std::string_view key, std::string value);
    // -1 (or empty text) when the variable or the blackboard is missing.
    int GetIntVariable(std::string_view key) const;
    std::string GetTextVariable(std::string_view key) const;

    // ---- The main guide's own variables -------------------------------------------------
    // Before the main guide has loaded the getters read -1 (0 for the click time), so a missing
    // guide never holds pop-ups back, and the setters do nothing.
    int Int_GamePassStep() const;
    void SetInt_GamePassStep(int value);
    int Int_PVPPuzzleGuide() const;
    void SetInt_PVPPuzzleGuide(int value);
    float Float_LastClickTime() const;
    void SetFloat_LastClickTime(float value);

    // ---- Board guidance ----------------------------------------------------------------
    void ExecuteSwipGuide(std::shared_ptr<PzTuStepData> stepData);
    void ChessboardHandle();
    bool IsGuidingTile1(int idx) const;
    bool IsGuidingTile2(int idx) const;
    bool IsGuidingTile(int idx) const;
    bool IsGuidingTileForClick(int idx) const;
    void ExecuteEndlessSwipGuide(std::shared_ptr<EndTuStepData> stepData);
    void EndlessChessboardHandle();
    bool IsEndlessGuidingTile(int idx) const;

    // Real seconds since start-up (the guides' clock for taps and masks).
    static float RealNow();

private:
    void OnMainFormOpened(GuiForm& form);
    void OnPuzzleFormOpened(GuiForm& form);
    void OnEndlessFormOpened(GuiForm& form);
    float GraphFloat(const char* name, float fallback) const;
    int GraphInt(const char* name) const;
    void SetGraph(const char* name, float value, bool isFloat);
    const BehaviourTree* MainTree() const;

    Ref<TutorialForm> m_tutorialForm;
    Ref<PuzzleTutorialForm> m_pzTutorialForm;
    Ref<EndlessTutorialForm> m_endTutorialForm;
    std::map<int, std::shared_ptr<const BehaviourTreeAsset>> m_assets;
};

} // namespace brindle
