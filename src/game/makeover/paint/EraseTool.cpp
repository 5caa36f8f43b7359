/*
 * Moves a tool with the pointer and tells its masks when a drag begins and ends. A press within
 * grabRadius takes the tool, held frames move it and, if a mask has set EnableRotate, tilt it, and
 * the release raises OnDragEnd once. The masks do the painting: each EraseHelper reads PenPoint
 * while EnableTool is set and reports back through its isDraging and isTouched, which decide
 * whether the in-use effect shows. Animations go through PlayAnim, which lets one finish before
 * another starts unless the caller forces it.
 */
#include "game/makeover/paint/EraseTool.h"

#include "game/makeover/paint/EraseHelper.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EraseTool, "EraseTool", [](FieldList<EraseTool>& f) {
    f.Add("dragOffsetX", &EraseTool::dragOffsetX).Add("dragOffsetY", &EraseTool::dragOffsetY).Add("grabRadius", &EraseTool::grabRadius);
});
BRINDLE_REGISTER_COMPONENT(EraseFxHelper, "EraseFxHelper", [](FieldList<EraseFxHelper>& f) {
    f.Add("fxGo", &EraseFxHelper::fxGo).Add("fxGo4Using", &EraseFxHelper::fxGo4Using);
});

void EraseFxHelper::OnEnable() {
    ShowEffect(false);
    ShowUsingEffect(false);
}
void EraseFxHelper::ShowEffect(bool show) {
    if (Node* n = fxGo.TryGet()) n->SetActive(show);
}
void EraseFxHelper::ShowUsingEffect(bool show) {
    if (Node* n = fxGo4Using.TryGet()) n->SetActive(show);
}

void EraseTool::OnCreate() {
    if (EraseFxHelper* fx = GetNode().GetComponent<EraseFxHelper>()) fxHelper = Ref<EraseFxHelper>(*fx);
    if (RigRenderer* skel = GetNode().GetComponentInChildren<RigRenderer>(true)) toolSkel = Ref<RigRenderer>(*skel);
}

// The drag offset is taken over here and not at load, so until the first call the tool follows the
// finger without it.
void EraseTool::SetEnableTool(bool enable) {
    EnableTool = enable;
    dragOffsetPos = Vec3(dragOffsetX, dragOffsetY, 0.f);
}

void EraseTool::AttactCamera(Camera* camera) { mCamera = camera ? Ref<Camera>(*camera) : Ref<Camera>(); }

void EraseTool::AttachEraseMask(EraseHelper& mask) { eraseMaskList.emplace_back(mask); }

void EraseTool::DetachEraseMask(EraseHelper& mask) {
    // Masks that no longer exist are dropped in the same pass.
    std::erase_if(eraseMaskList, [&mask](const Ref<EraseHelper>& m) { return m.TryGet() == &mask || !m.TryGet(); });
}

Vec3 EraseTool::PenPoint() const {
    const Vec3 at = GetNode().WorldPosition();
    return Vec3(at.x + offsetX, at.y + offsetY, 0.f);
}

void EraseTool::PlayAnim(const std::string& anim, bool loop, bool isCompleteAnim, std::function<void()> complete) {
    RigRenderer* skel = toolSkel.TryGet();
    if (!skel) return;
    // While an animation runs, a new one is dropped unless isCompleteAnim is set, but its callback
    // still runs at once so the caller's sequence goes on.
    if (isPlayingAnim && !isCompleteAnim) {
        Log::Info("[Tool] anim drop : {}", anim);
        if (complete) complete();
        return;
    }
    Log::Info("[Tool] anim play : {}", anim);
    isPlayingAnim = true;
    const RigTrackEntryPtr entry = skel->Play(anim, loop);
    if (!entry) {
        // Nothing to wait for: the next animation may play and the caller goes on.
        isPlayingAnim = false;
        if (complete) complete();
        return;
    }
    auto done = std::make_shared<std::function<void()>>(std::move(complete));
    entry->listeners.Add(*this, [this, done, loop](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete) return;
        isPlayingAnim = false;
        if (!*done) return;
        // The callback is copied before the slot is cleared, since clearing it would destroy the
        // function about to run. A looping animation keeps it and calls it on each Complete
        // notice.
        auto run = *done;
        if (!loop) *done = nullptr;
        run();
    });
}

std::optional<Vec3> EraseTool::PointerWorld() const {
    if (!screenToWorld) return std::nullopt;
    return screenToWorld(Input::Instance().PointerPosition());
}

void EraseTool::Update() {
    Input& input = Input::Instance();
    Node& node = GetNode();
    // A press on the tool takes it (dragging works before the tool paints).
    if (input.PointerDown() && mCamera.IsValid())
        if (const auto p = PointerWorld()) {
            const Vec3 at = node.WorldPosition();
            if (glm::length(Vec2(p->x - at.x, p->y - at.y)) <= grabRadius) {
                m_pressed = true;
                // Keeps the tool from jumping to the finger: taken at (90, 40) while standing at
                // (100, 50), the offset is (10, 10), and a finger at (200, 40) puts it at (210,
                // 50) before the drag offset.
                m_Offset = at - *p;
            }
        }
    if (m_pressed && input.PointerHeld()) {
        isDraging = true;
        if (!hasDraging) {
            hasDraging = true;
            OnDragBegin.Invoke();
        }
        if (const auto p = PointerWorld()) {
            const Vec3 at = node.WorldPosition();
            const float x = p->x + m_Offset.x;
            if (EnableRotate) {
                // Tilt grows by rotateStep per moving frame, so at 0.6 a steady drag reaches the
                // 15 degree limit after 25 frames. Sideways steps within the threshold leave it as
                // it is.
                if (x - at.x > kTiltThreshold) rotate += rotateStep;
                else if (at.x - x > kTiltThreshold) rotate -= rotateStep;
                rotate = std::clamp(rotate, -kMaxTilt, kMaxTilt);
                node.SetLocalEuler(Vec3(0.f, 0.f, rotate));
            }
            node.SetWorldPosition(Vec3(x + dragOffsetPos.x, p->y + m_Offset.y + dragOffsetPos.y, at.z));
        }
    }
    if (!input.PointerHeld()) {
        m_pressed = false;
        if (isDraging) {
            // The drag state is cleared before the masks are told, so a callback already sees the
            // tool as released.
            isDraging = false;
            hasDraging = false;
            rotate = 0.f;
            OnDragEnd.Invoke();
        }
    }
    EraseFxHelper* fx = fxHelper.TryGet();
    if (!fx || !fx->fxGo4Using.IsValid()) return;
    bool painting = false;
    if (isDraging)
        for (const auto& mask : eraseMaskList)
            if (const EraseHelper* m = mask.TryGet(); m && m->isDraging && m->isTouched) painting = true;
    // Switches the effect only when the answer changes, not on every frame.
    if (fx->fxGo4Using->ActiveSelf() != painting) fx->ShowUsingEffect(painting);
}

} // namespace brindle
