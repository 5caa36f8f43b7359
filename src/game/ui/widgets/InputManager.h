// Turns the primary pointer button and the back key into events every frame: press, double
// press, hold, drag start, drag, release, quick slide and back (escapeClick). Only one case fires
// per frame, in that order, so the back key is heard only on a frame the pointer button is idle.
#pragma once

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"

#include <functional>
#include <vector>

namespace brindle {

class InputManager : public Component {
public:
    static constexpr float DOUBLE_CLICK_GAP = 0.35f;
    static constexpr int DOUBLE_CLICK_DISTANCE = 20;
    static constexpr float DRAG_DISTANCE = 50.f;

    // The one manager, made on first use and kept across scene changes.
    static InputManager& Instance();

    CallbackList<> doubleClick, mouseDown, mouseUp, mouseHover, mouseDragStart, escapeClick;
    CallbackList<Vec2> mouseDrag, mouseSlide;

    void SetEnable(bool enable) { SetEnabled(enable); if (!enable) m_clickPosition = Vec2(0.f); }
    Vec2 mousePosition() const;
    Vec2 GetDragDelta() const;
    // The fingers on the screen, the wheel's steps this frame and the first finger's movement
    // since the last frame: none, 0 and zero while the manager is off.
    std::vector<Touch> touchs() const;
    float mouseScrollWheelAxis() const;
    Vec2 GetMoveDelta() const;
    // Key queries answer only while the manager is on.
    bool GetKeyDown(Key code) const;
    bool GetKey(Key code) const;
    bool GetKeyUp(Key code) const;
    void Init() {}

    std::string_view TypeName() const override { return "InputManager"; }

protected:
    void Update() override;
    void OnEndOfFrame() override;
    void OnDestroy() override;

private:
    bool IsDoublePress(Vec2 pointer);
    bool DragTest(Vec2 pointer, Vec2& direction) const;

    Vec2 m_clickPosition{0.f};
    double m_preClickTime = 0.0;
    Vec2 m_preMousePosition{0.f};
    bool m_isDraging = false;
};

} // namespace brindle
