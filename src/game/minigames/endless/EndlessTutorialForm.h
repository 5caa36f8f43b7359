// Form 10010, the overlay of the endless game's guided first game: for each guided drop it dims
// the screen but for the step's cells and the piece's tray, loops Toffee's paw from the tray to
// the two target cells and shows the step's hint. It owns the guide's tree (asset 20004) and
// ticks it every frame; the board reports each drop back through the tutorial manager.
#pragma once

#include "game/home/tutorial/TutorialTypes.h"
#include "game/ui/GuiForm.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace brindle {

class BehaviourTree;
class Blackboard;

class EndlessTutorialForm final : public GuiForm {
public:
    static constexpr int kFormId = 10010;
    static constexpr float kFingerMoveSeconds = 1.2f;
    static constexpr float kFingerPauseSeconds = 0.3f;
    static constexpr float kFingerDrop = 150.f;   // the paw's tip sits this far below its goal

    std::string_view TypeName() const override { return "EndlessTutorialForm"; }

    std::unique_ptr<BehaviourTree> bhTree;
    float totalwidth = 0.f, totalheight = 0.f;
    const std::shared_ptr<EndTuStepData>& StepData() const { return m_stepData; }

    void StartGraph(Blackboard* newParentBlackboard);
    void CleanAll();
    void ExecuteSwipGuide(std::shared_ptr<EndTuStepData> stepData);
    void ChessboardHandle();

    // The holes of board indexes, in fractions of the form: `p0`, `p1` are board cells 0 and 1
    // in the form's rectangle, `width` the board's columns.
    static std::vector<brindle::Rect> CellHoles(const std::vector<int>& cells, Vec2 p0, Vec2 p1, Vec2 formSize, int width);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void CreateHoles();
    void StartFinger();
    void ShowHint();
    Vec2 BoardToForm(Vec3 world) const;
    Vec2 UiToForm(Vec3 uiWorld) const;
    static Routine FingerLoop(Ref<EndlessTutorialForm> self, Vec2 from, Vec2 to);

    std::shared_ptr<EndTuStepData> m_stepData;
    RoutineHandle m_finger;
    TweenHandle m_move;
};

} // namespace brindle
