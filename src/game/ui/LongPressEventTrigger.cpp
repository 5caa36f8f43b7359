/*
 * Times a press by polling: Press records its start, Update fires the start callback once the
 * threshold has passed, and Release resets the state and fires the end callback.
 */
#include "game/ui/LongPressEventTrigger.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/platform/Device.h"
#include "engine/time/Clock.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LongPressEventTrigger, "LongPressEventTrigger", [](FieldList<LongPressEventTrigger>& f) {
    f.Add("durationThreshold", &LongPressEventTrigger::durationThreshold);
});

void LongPressEventTrigger::Press(const PointerEventData& e, int screenWidth) {
    // A second press before the release keeps the first side. With a width of 1080, half is 540,
    // and x = 540 counts as right.
    if (screenPos == 0) {
        const int half = screenWidth / 2;
        screenPos = e.position.x < static_cast<float>(half) ? 1 : 2;
        Log::Info("==> press point : {0}, {1} vs {2}", screenPos, e.position.x, half);
    }
    timePressStarted = Clock::Instance().Time();
    isPointerDown = true;
    longPressTriggered = false;
}

void LongPressEventTrigger::OnPointerDown(PointerEventData& e) { Press(e, static_cast<int>(Device::ScreenSize().x)); }

void LongPressEventTrigger::Update() {
    if (isPointerDown && !longPressTriggered && Clock::Instance().Time() - timePressStarted > durationThreshold) {
        longPressTriggered = true;
        // A copy runs: the handler may clear or replace the callbacks.
        if (auto start = onLongPressStart) start();
    }
}

// Runs on pointer up and on exit, even after a short press, so onLongPressEnd can come without a
// start, or twice.
void LongPressEventTrigger::Release() {
    screenPos = 0;
    isPointerDown = false;
    if (auto end = onLongPressEnd) end();
}

void LongPressEventTrigger::OnPointerUp(PointerEventData&) { Release(); }
void LongPressEventTrigger::OnPointerExit(PointerEventData&) { Release(); }

} // namespace brindle
