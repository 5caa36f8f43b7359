// Timers call back after a time, once or on every period: a cooldown, a blinking cursor, a
// shop's countdown refresh. Like routines, a timer has an owner: a component (the timer stops
// for good when the component is disabled, deactivated or destroyed) or the application (it
// runs until it ends or is cancelled). Timers count scaled game time unless asked for real time,
// and start counting on the frame after they were made.
//
//   m_blink = Timer::Repeat(*this, 0.5f, [this] { ToggleCursor(); });
//   Timer::Once(*this, 2.f, [this] { Hide(); }, {.onFrame = [this](float f) { SetBar(f); }});
#pragma once

#include <functional>
#include <memory>

namespace brindle {

class Component;
struct TimerEntry;

struct TimerSettings {
    bool realTime = false;
    // For a repeating timer: how many times it fires in all; -1 until cancelled.
    int repeats = -1;
    // Runs every frame while the timer counts, with the fraction (0..1) of the current period.
    std::function<void(float)> onFrame;
};

// Names one timer; safe to use after the timer ended.
struct TimerHandle {
    std::weak_ptr<TimerEntry> entry;
    bool IsRunning() const;
    void Cancel() const;
    // Seconds to the next firing (0 once ended).
    float Remaining() const;
};

class Timer {
public:
    static TimerHandle Once(Component& owner, float seconds, std::function<void()> onDone, TimerSettings settings = {});
    static TimerHandle Repeat(Component& owner, float period, std::function<void()> onTick, TimerSettings settings = {});
    // Owned by the application: for work that must outlive the screen that asked for it.
    static TimerHandle OnceGlobal(float seconds, std::function<void()> onDone, TimerSettings settings = {});
    static TimerHandle RepeatGlobal(float period, std::function<void()> onTick, TimerSettings settings = {});

    static void CancelOwnedBy(const Component& owner);
    static void CancelAll();
    static size_t RunningCount();
};

} // namespace brindle
