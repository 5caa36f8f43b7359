// Routes the pointer to world hit shapes each frame, after the UI has had it: a press over a
// hit-taking UI element never reaches the world behind it. The pressed shape hears press, drag
// (each frame the pointer moves while held) and release, even when the pointer has left it.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace brindle {

class Camera;
class Collider2D;

class ColliderInput : public System {
public:
    static constexpr int kOrder = SystemOrder::Routines + 60;   // right after the UI's routing

    static ColliderInput& Instance();
    ColliderInput();
    ~ColliderInput() override;

    // The camera world presses go through (none set: the main camera), and the layers they may
    // land on besides that camera's culling mask.
    void SetCamera(Camera* camera);
    Camera* ActiveCamera() const;
    unsigned layerMask = Layer::Everything;

    Collider2D* Pressed() const;
    // Forgets the press without a release (a screen covering the board).
    void Cancel();

    void Update() override;

private:
    Ref<Camera> m_camera;
    Ref<Collider2D> m_pressed;
    Vec2 m_pressWorld{0.f};
    Vec2 m_lastWorld{0.f};
};

} // namespace brindle
