// The tool of a paint or erase action: the player drags it over the heroine with the finger; it
// tilts with horizontal movement, plays its own animations, raises drag-begin and drag-end to the
// masks it paints, and shows its effect objects. It lives on a hero stage, so the finger's screen
// point is turned into the stage's world by `screenToWorld` (the picture the stage draws into).
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Camera;
class EraseHelper;
class RigRenderer;

class EraseFxHelper : public Component {
public:
    std::string_view TypeName() const override { return "EraseFxHelper"; }
    Ref<Node> fxGo;
    Ref<Node> fxGo4Using;
    void ShowEffect(bool show);
    void ShowUsingEffect(bool show);

protected:
    void OnEnable() override;
};

class EraseTool : public Component {
public:
    std::string_view TypeName() const override { return "EraseTool"; }

    static constexpr float kTiltThreshold = 0.0006f;
    static constexpr float kMaxTilt = 15.f;

    Ref<Camera> mCamera;
    std::function<std::optional<Vec3>(Vec2)> screenToWorld;
    Vec3 m_Offset{0.f};
    bool isDraging = false;
    bool hasDraging = false;
    float rotate = 0.f;
    float rotateStep = 0.6f;
    bool EnableRotate = false;
    Ref<EraseFxHelper> fxHelper;
    Ref<RigRenderer> toolSkel;
    bool isPlayingAnim = false;
    CallbackList<> OnDragBegin;
    CallbackList<> OnDragEnd;
    bool EnableTool = false;
    std::vector<Ref<EraseHelper>> eraseMaskList;
    float offsetX = 0.f, offsetY = 0.f, width = 20.f;
    float progressX = 30.f, progressY = 80.f;
    float areaRatio = 0.3f;
    float dragOffsetX = 0.f, dragOffsetY = 0.f;
    Vec3 dragOffsetPos{0.f};
    // How far from the tool a press still takes it, in world units.
    float grabRadius = 140.f;

    void SetEnableTool(bool enable);
    void AttactCamera(Camera* camera);
    void AttachEraseMask(EraseHelper& mask);
    void DetachEraseMask(EraseHelper& mask);
    void PlayAnim(const std::string& anim, bool loop, bool isCompleteAnim, std::function<void()> complete);
    // The pen tip: the tool's position plus the attached offset.
    Vec3 PenPoint() const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    std::optional<Vec3> PointerWorld() const;
    bool m_pressed = false;
};

} // namespace brindle
