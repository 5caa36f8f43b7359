// Reports a press held longer than a threshold, and which half of the screen it began on.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>

namespace brindle {

class LongPressEventTrigger : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerExitHandler {
public:
    float durationThreshold = 0.1f;
    std::function<void()> onLongPressStart;
    std::function<void()> onLongPressEnd;
    std::string txtDesc, txtDesc2;
    bool isPointerDown = false;
    bool longPressTriggered = false;
    double timePressStarted = 0;
    // 0 none, 1 left half, 2 right half.
    int screenPos = 0;

    void ResetPos() { screenPos = 0; }
    void SetDesc(const std::string& text) { txtDesc = txtDesc2 = text; }

    // `screenWidth` in pixels; the press position is the event's.
    void Press(const PointerEventData& e, int screenWidth);
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Update() override;

private:
    void Release();
};

} // namespace brindle
