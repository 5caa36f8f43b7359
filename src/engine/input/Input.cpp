/*
 * Gathers fed key, pointer, text and wheel events into state that game code reads for one frame.
 * BeginFrame has to run before the frame's events are fed: it clears the edges, text and wheel
 * steps, while held flags and the pointer position carry over.
 */
#include "engine/input/Input.h"

#include <array>

namespace brindle {

namespace {
// Both lookups use the position here as the Key value, so the order must match the enum.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames{
    "Unknown", "Escape", "Enter", "Backspace", "Tab", "Space", "Left", "Right", "Up", "Down", "Delete", "Home", "End",
    "A", "C", "V", "X", "Z", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
int Index(Key k) { return static_cast<int>(k); }
} // namespace

Input& Input::Instance() {
    static Input input;
    return input;
}

bool Input::KeyDown(Key k) const { return m_down[Index(k)]; }
bool Input::KeyHeld(Key k) const { return m_held[Index(k)]; }
bool Input::KeyUp(Key k) const { return m_up[Index(k)]; }

void Input::BeginFrame() {
    for (auto& d : m_down) d = false;
    for (auto& u : m_up) u = false;
    m_pointerDown = m_pointerUp = false;
    m_typed.clear();
    m_wheel = 0.f;
    m_pointerAtFrameStart = m_pointer;
}

void Input::FeedKey(Key k, bool down) {
    const int i = Index(k);
    // Only a change from up counts, so a repeated press raises no second edge. A press and release
    // within one frame leaves both edges set and held false.
    if (down && !m_held[i]) m_down[i] = true;
    if (!down && m_held[i]) m_up[i] = true;
    m_held[i] = down;
}

void Input::FeedPointerMove(Vec2 screenPixels) { m_pointer = screenPixels; }

void Input::FeedPointerButton(bool down) {
    if (down && !m_pointerHeld) m_pointerDown = true;
    if (!down && m_pointerHeld) m_pointerUp = true;
    m_pointerHeld = down;
}

void Input::FeedText(std::string_view utf8) { m_typed += utf8; }

void Input::FeedWheel(float steps) { m_wheel += steps; }

std::vector<Touch> Input::Touches() const {
    if (!m_pointerHeld) return {};
    Touch touch;
    touch.position = m_pointer;
    touch.deltaPosition = m_pointer - m_pointerAtFrameStart;
    // A press wins over movement, so a touch that lands and moves in one frame is Began.
    touch.phase = m_pointerDown ? TouchPhase::Began : touch.deltaPosition != Vec2(0.f) ? TouchPhase::Moved : TouchPhase::Stationary;
    return {touch};
}

Key Input::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view Input::KeyName(Key k) { return kNames[static_cast<size_t>(Index(k))]; }

} // namespace brindle
