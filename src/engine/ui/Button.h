// A pressable button: a click from the pointer, or fired from code, calls every onClick listener
// while the button is active and interactable. The press feedback comes from Selectable.
#pragma once

#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace brindle {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<> onClick;

    // Clicks the button as a tap would: nothing happens when it is inactive or not interactable.
    // Returns whether the click was delivered.
    bool Click();

    void OnPointerClick(PointerEventData& e) override { Click(); }
    std::string_view TypeName() const override { return "Button"; }

private:
    BRINDLE_FIELDS(Button) { DescribeSelectable(fields); }
};

} // namespace brindle
