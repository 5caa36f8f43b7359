// The mask of one paint target on the heroine: the tool's pen tip paints strokes into the mask's
// stroke texture (PaintSurface), which wipes the mask picture where they lie; the target is done
// by coverage of a grid of sample points or by time spent on it, with an optional time bar. Each
// mask paints with its own copy of the erase material, so one mask's strokes never show on another.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <any>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace brindle {

class Camera;
class DRSkinPaintInfo;
class EraseTool;
class HeroDressProgress;
class PaintSurface;
class SpriteRenderer;

class EraseHelper : public Component {
public:
    std::string_view TypeName() const override { return "EraseHelper"; }

    static constexpr float PEN_TICK = 0.5f;
    static constexpr float kNoTime = 2147483648.f;
    static constexpr int kTimeCompletion = 2;
    // Where a parked brush stands, outside every stroke camera's view.
    static constexpr float kPenPark = -750.f;

    Ref<SpriteRenderer> sprRender;
    Ref<SpriteRenderer> calcRender;
    Ref<EraseTool> tool;
    std::vector<Vec2> samplePoints;
    std::vector<Vec2> erasePoints;
    int sampleNumW = 10;
    float sampleH = 0.02f;
    float completePercent = 0.9f;
    bool checkOnTime = true;
    bool resetIfNoComplete = true;
    std::function<void()> onComplete;
    std::function<void()> OnInterrupt;
    std::string toolIdleAnim;
    // The row's drag animation and whether the tool tilts while dragged (taken at attachment).
    std::string toolDragAnim;
    bool toolEnableRotate = false;
    int completeType = 1;
    float touchedTime = 0.f;
    float completeTime = kNoTime;
    Ref<HeroDressProgress> progress;
    bool isDraging = false;
    bool isTouched = false;
    float penTick = PEN_TICK;

    void AttachTool(EraseTool& tool, const DRSkinPaintInfo& paintInfo, SpriteRenderer* calcSpr, HeroDressProgress* dressProgress,
                    Camera* toolCamera, std::function<void()> complete, std::function<void()> interrupt);
    void DetachTool();
    void ResetRTCamera();
    void ResetPen();
    bool CheckCompleted() const;
    static bool InOval(Vec2 point, Vec2 centerPoint, float x, float y);
    // Builds the sample grid of the sampled picture (the calc picture when set).
    void GenSamplePoints();
    bool CheckPenPoint(Vec3 q);
    // One pen step at q: the stroke, coverage, the target test and the timed completion.
    void PenUpdate(Vec3 q, float deltaSeconds);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnInterrupted(const std::vector<std::any>& args);
    void OnInterrupted4Spr(const std::vector<std::any>& args);
    void DragBegin();
    void DragEnd();
    void HideBar();
    SpriteRenderer* Sampled() const;
    Routine RebuildGrid();
    PaintSurface* Surface();
    int m_beginHandle = -1;
    int m_endHandle = -1;
    bool m_listening = false;
    std::shared_ptr<bool> m_attachedOnce;
    float m_brushWidth = 20.f;
};

} // namespace brindle
