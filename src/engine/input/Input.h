// The input state of this frame: keys and the primary pointer (the mouse is the finger), with
// down, held and up per frame. The platform layer feeds it from window events; the playtest
// driver feeds it the same way, so a scripted tap takes the player's path.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace brindle {

// One finger on the screen. With the mouse as the finger there is one touch while the button is
// held: it began on the frame of the press and moved when the pointer moved since the last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};
    Vec2 deltaPosition{0.f};   // pointer movement since the last frame
    TouchPhase phase = TouchPhase::Stationary;
};

enum class Key {
    Unknown, Escape, Enter, Backspace, Tab, Space, Left, Right, Up, Down, Delete, Home, End,
    A, C, V, X, Z, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count
};

class Input {
public:
    static Input& Instance();

    // ---- Reading (game code) --------------------------------------------------------------
    bool KeyDown(Key k) const;       // went down this frame
    bool KeyHeld(Key k) const;
    bool KeyUp(Key k) const;         // went up this frame
    bool PointerDown() const { return m_pointerDown; }
    bool PointerHeld() const { return m_pointerHeld; }
    bool PointerUp() const { return m_pointerUp; }
    // Pointer position in screen pixels, origin at the lower left (y up, like the canvas).
    Vec2 PointerPosition() const { return m_pointer; }
    bool MultiTouchEnabled() const { return m_multiTouch; }
    void SetMultiTouchEnabled(bool on) { m_multiTouch = on; }
    // Text typed this frame (UTF-8), for text inputs.
    const std::string& TypedText() const { return m_typed; }
    // Wheel steps this frame (positive away from the player), 0 when the wheel did not turn.
    float ScrollWheel() const { return m_wheel; }
    // The fingers on the screen this frame: the held pointer's, or none.
    std::vector<Touch> Touches() const;

    // ---- Feeding (platform layer and driver) ----------------------------------------------
    void BeginFrame();                       // clears the per-frame edges
    void FeedKey(Key k, bool down);
    void FeedPointerMove(Vec2 screenPixels);
    void FeedPointerButton(bool down);
    void FeedText(std::string_view utf8);
    void FeedWheel(float steps);

    static Key KeyFromName(std::string_view name);   // "Escape", "Enter", "A" ...
    static std::string_view KeyName(Key k);

private:
    bool m_down[static_cast<int>(Key::Count)] = {};
    bool m_held[static_cast<int>(Key::Count)] = {};
    bool m_up[static_cast<int>(Key::Count)] = {};
    bool m_pointerDown = false, m_pointerHeld = false, m_pointerUp = false;
    Vec2 m_pointer{0.f};
    Vec2 m_pointerAtFrameStart{0.f};
    float m_wheel = 0.f;
    bool m_multiTouch = false;
    std::string m_typed;
};

} // namespace brindle
