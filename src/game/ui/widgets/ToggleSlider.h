// An on/off switch drawn as a knob at one of two x positions, with on and off faces. A click
// flips it and raises OnToggle; setting IsOn from code only changes the look.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace brindle {

class Label;

class ToggleSlider : public Component, public IPointerClickHandler {
public:
    Ref<Label> txtOff, txtOn, txtBtn;
    std::string OffStrKey, OnStrKey;
    Ref<Node> btnToggle;
    Vec2 lfPos{0.f};   // x: knob x when off, y: knob x when on
    SpritePtr onSprite, offSprite;
    CallbackList<bool> OnToggle;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool value);

    void OnPointerClick(PointerEventData& e) override;
    std::string_view TypeName() const override { return "ToggleSlider"; }

protected:
    void OnCreate() override;

private:
    bool m_IsOn = false;
};

} // namespace brindle
