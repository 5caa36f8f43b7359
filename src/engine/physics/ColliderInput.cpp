/*
 * Turns pointer state into press, drag and release calls on one remembered shape. The first
 * Instance() call registers the system with the world. Each Update converts the pointer through
 * the active camera, tries a new press, then looks the pressed shape up again after the handlers
 * have run, because a handler may call Cancel(). Losing the camera drops the press without a
 * release.
 */
#include "engine/physics/ColliderInput.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace brindle {

ColliderInput& ColliderInput::Instance() {
    static ColliderInput input;
    return input;
}

ColliderInput::ColliderInput() { World::Instance().AddSystem(kOrder, this); }

ColliderInput::~ColliderInput() { World::Instance().RemoveSystem(this); }

Collider2D* ColliderInput::Pressed() const { return m_pressed.TryGet(); }

void ColliderInput::Cancel() { m_pressed.Reset(); }

void ColliderInput::SetCamera(Camera* camera) {
    // World points seen through another camera do not compare with the stored ones, so the press
    // ends here.
    m_camera = Ref<Camera>(camera);
    Cancel();
}

Camera* ColliderInput::ActiveCamera() const {
    if (Camera* c = m_camera.TryGet()) return c;
    return Camera::Main();
}

void ColliderInput::Update() {
    Camera* camera = ActiveCamera();
    if (!camera) {
        Cancel();
        return;
    }
    const Input& input = Input::Instance();
    const Vec2 screen = input.PointerPosition();
    const Vec2 world = Vec2(camera->ScreenToWorldPoint(Vec3(screen, 0.f)));

    auto event = [&] {
        ColliderPointerEvent e;
        e.screenPosition = screen;
        e.worldPosition = world;
        e.worldDelta = world - m_lastWorld;
        e.pressWorldPosition = m_pressWorld;
        if (Collider2D* c = m_pressed.TryGet()) e.over = c->IsActiveAndEnabled() && c->OverlapPoint(world);
        return e;
    };

    if (input.PointerDown() && !EventSystem::Instance().IsPointerOverHitTarget()) {
        const auto hits = Physics2D::QueryScreenPoint(*camera, screen, layerMask, 1);
        if (!hits.empty()) {
            m_pressed = hits.front().collider;
            // Both points are set before event() runs, so a press reports a worldDelta of zero.
            m_pressWorld = m_lastWorld = world;
            m_pressed->onPress.Invoke(event());
        }
    }
    Collider2D* pressed = m_pressed.TryGet();
    if (!pressed) return;
    // A shape switched off mid-press hears nothing more.
    if (!pressed->IsActiveAndEnabled()) {
        m_pressed.Reset();
        return;
    }
    if (input.PointerHeld() && world != m_lastWorld) {
        pressed->onDrag.Invoke(event());
        m_lastWorld = world;
    }
    // Released, or the press was lost without a release.
    if (input.PointerUp() || !input.PointerHeld()) {
        if (Collider2D* c = m_pressed.TryGet()) {
            // Built before the reset, since event() reads m_pressed to fill in over; reset before
            // the call, so a handler asking Pressed() finds none.
            const ColliderPointerEvent e = event();
            m_pressed.Reset();
            c->onRelease.Invoke(e);
        }
    }
}

} // namespace brindle
