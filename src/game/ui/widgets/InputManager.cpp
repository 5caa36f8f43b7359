/*
 * Update reads the pointer once per frame and fires at most one branch of events. Each press goes
 * through IsDoublePress, which stores its time and place; DragTest later measures drags and slides
 * from that press. OnEndOfFrame stores the pointer position, from which the next frame's drag
 * delta is taken.
 */
#include "game/ui/widgets/InputManager.h"

#include "engine/input/Input.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(InputManager, "InputManager", [](FieldList<InputManager>&) {});

namespace {
Ref<InputManager>& TheInstance() {
    static Ref<InputManager> instance;
    return instance;
}
} // namespace

InputManager& InputManager::Instance() {
    // Once the stored manager is gone, TryGet yields null and a new one is made.
    if (auto* existing = TheInstance().TryGet()) return *existing;
    Node& node = World::Instance().Launcher().CreateRoot("InputManager");
    node.DontDestroyOnLoad();
    InputManager& made = node.AddComponent<InputManager>();
    TheInstance() = made;
    return made;
}

void InputManager::OnDestroy() {
    // Another InputManager being destroyed must not clear the reference to the current one.
    if (TheInstance().TryGet() == this) TheInstance().Reset();
}

Vec2 InputManager::mousePosition() const {
    return IsActiveAndEnabled() ? Input::Instance().PointerPosition() : Vec2(0.f);
}

bool InputManager::GetKeyDown(Key code) const { return IsActiveAndEnabled() && Input::Instance().KeyDown(code); }
bool InputManager::GetKey(Key code) const { return IsActiveAndEnabled() && Input::Instance().KeyHeld(code); }
bool InputManager::GetKeyUp(Key code) const { return IsActiveAndEnabled() && Input::Instance().KeyUp(code); }

std::vector<Touch> InputManager::touchs() const {
    return IsActiveAndEnabled() ? Input::Instance().Touches() : std::vector<Touch>{};
}

float InputManager::mouseScrollWheelAxis() const { return IsActiveAndEnabled() ? Input::Instance().ScrollWheel() : 0.f; }

Vec2 InputManager::GetMoveDelta() const {
    const std::vector<Touch> touches = touchs();
    return touches.empty() ? Vec2(0.f) : touches.front().deltaPosition;
}

Vec2 InputManager::GetDragDelta() const { return Input::Instance().PointerPosition() - m_preMousePosition; }

bool InputManager::IsDoublePress(Vec2 pointer) {
    const double now = Clock::Instance().RealTime();
    const float d = glm::length(m_clickPosition - pointer);
    const bool quick = now - m_preClickTime < DOUBLE_CLICK_GAP;
    // Presses at 10.0 s and 10.2 s, 5 units apart, make a double press; one exactly 0.35 s later
    // or 20 units away does not.
    const bool isDouble = quick && d < static_cast<float>(DOUBLE_CLICK_DISTANCE);
    // A double press starts afresh, so a third press is a plain press again.
    m_preClickTime = isDouble ? 0.0 : now;
    m_clickPosition = pointer;
    return isDouble;
}

bool InputManager::DragTest(Vec2 pointer, Vec2& direction) const {
    const double now = Clock::Instance().RealTime();
    const Vec2 moved = pointer - m_clickPosition;
    // The move must pass DRAG_DISTANCE within DOUBLE_CLICK_GAP of the press, so a slow move never
    // starts a drag. The distance check also keeps normalize away from a zero vector.
    if (now - m_preClickTime >= DOUBLE_CLICK_GAP || glm::length(moved) <= DRAG_DISTANCE) return false;
    direction = glm::normalize(moved);
    return true;
}

void InputManager::Update() {
    const Input& input = Input::Instance();
    const Vec2 pointer = input.PointerPosition();
    Vec2 direction{0.f};
    if (input.PointerDown()) {
        m_isDraging = false;
        // A double press fires even over UI, whereas mouseDown needs a raycast that hits nothing.
        if (IsDoublePress(pointer)) doubleClick.Invoke();
        else if (EventSystem::Instance().RaycastAll(pointer).empty()) mouseDown.Invoke();
    } else if (input.PointerHeld()) {
        if (m_isDraging) {
            // Deltas begin on the frame after mouseDragStart, and each covers one frame's
            // movement.
            mouseDrag.Invoke(pointer - m_preMousePosition);
        } else if (DragTest(pointer, direction)) {
            m_isDraging = true;
            mouseDragStart.Invoke();
        }
        mouseHover.Invoke();
    } else if (input.PointerUp()) {
        m_isDraging = false;
        // A slide is judged by the release alone: within 0.35 s of the press and more than 50
        // units from it.
        if (DragTest(pointer, direction)) mouseSlide.Invoke(direction);
        mouseUp.Invoke();
    } else if (input.KeyDown(Key::Escape)) {
        escapeClick.Invoke();
    }
}

void InputManager::OnEndOfFrame() { m_preMousePosition = Input::Instance().PointerPosition(); }

} // namespace brindle
