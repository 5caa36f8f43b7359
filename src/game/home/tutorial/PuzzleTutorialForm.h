// Form 10004, the merge board's guide overlay: for each guided move it dims the screen but for
// the holes of the move's tiles, loops a paw from the tile to drag to its goal (or taps on the one
// to tap) and shows a line of description. The board reports the move back through the manager.
// It owns the merge-board guide's tree and ticks it every frame.
#pragma once

#include "game/home/tutorial/TutorialTypes.h"
#include "game/ui/GuiForm.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace brindle {

class BehaviourTree;
class Blackboard;

inline constexpr int kPuzzleTutorialFormId = 10004;

class PuzzleTutorialForm final : public GuiForm {
public:
    static constexpr float moveTime = 0.5f;
    static constexpr float kMaskFadeSeconds = 0.2f;
    static constexpr float kBagHoleCells = 1.2f;

    PuzzleTutorialForm() = default;
    std::string_view TypeName() const override { return "PuzzleTutorialForm"; }

    std::unique_ptr<BehaviourTree> bhTree;
    float totalwidth = 0.f, totalheight = 0.f;
    Vec2 m_offset{10.f, 150.f};
    const std::shared_ptr<PzTuStepData>& StepData() const { return m_stepData; }

    void StartGraph(Blackboard* newParentBlackboard);
    void ExecuteSwipGuide(std::shared_ptr<PzTuStepData> stepData);
    void ChessboardHandle();
    void CleanAll();
    void KillFinger();
    // Finger loops started so far (one runs at a time).
    int FingerLoopsStarted() const { return m_loopsStarted; }
    bool FingerLoopRunning() const { return m_fingerLoop.IsRunning(); }

    // The holes of board tiles (and the bag, for a negative entry), in fractions of the form.
    // `p0`, `p1` are board positions 0 and 1 in the form's rectangle; `bag` the bag button there.
    static std::vector<brindle::Rect> TileHoles(const std::vector<int>& tiles, Vec2 p0, Vec2 p1, Vec2 bag, Vec2 formSize, int width);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void CreateMultiRect();
    void AddTiles(const std::vector<int>& tiles);
    void StartFingerAnim();
    void ShowDescription();
    Vec2 BoardToForm(Vec3 world) const;
    static Routine ShowEnterFingerAnimation(Ref<PuzzleTutorialForm> self, Vec2 startPos, Vec2 endPos);

    std::shared_ptr<PzTuStepData> m_stepData;
    SequenceHandle m_sequence;
    RoutineHandle m_fingerLoop;
    Color m_MaskColor;
    bool m_fingerStarted = false;
    int m_loopsStarted = 0;
};

} // namespace brindle
