// Passes a click on to what lies below: a see-through layer (a guide's hand, a glow over a
// button) that still lets the button under it be tapped. With PenetrateOneLayer only the first
// object below hears the click; otherwise every one does.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace brindle {

class UITouchPenetrate : public Component, public IPointerClickHandler {
public:
    bool PenetrateOneLayer = true;

    void OnPointerClick(PointerEventData& e) override;
    std::string_view TypeName() const override { return "UITouchPenetrate"; }
};

} // namespace brindle
