/*
 * Keeps the button caption, knob position and face in step with one flag, all of them written by
 * SetIsOn. OnCreate fills the two fixed captions and starts in the off state. An unset reference
 * or a missing Image is skipped.
 */
#include "game/ui/widgets/ToggleSlider.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ToggleSlider, "ToggleSlider", [](FieldList<ToggleSlider>& f) {
    f.Add("txtOff", &ToggleSlider::txtOff)
        .Add("txtOn", &ToggleSlider::txtOn)
        .Add("txtBtn", &ToggleSlider::txtBtn)
        .Add("OffStrKey", &ToggleSlider::OffStrKey)
        .Add("OnStrKey", &ToggleSlider::OnStrKey)
        .Add("btnToggle", &ToggleSlider::btnToggle)
        .Add("lfPos", &ToggleSlider::lfPos)
        .Add("onSprite", &ToggleSlider::onSprite)
        .Add("offSprite", &ToggleSlider::offSprite);
});

void ToggleSlider::OnCreate() {
    if (Label* off = txtOff.TryGet()) off->SetText(OffStrKey);
    if (Label* on = txtOn.TryGet()) on->SetText(OnStrKey);
    SetIsOn(false);
}

void ToggleSlider::SetIsOn(bool value) {
    m_IsOn = value;
    if (Label* btn = txtBtn.TryGet()) btn->SetText(value ? OnStrKey : OffStrKey);
    // With lfPos (-30, 30) the knob goes to x -30 when off and 30 when on, and y is put to 0.
    if (Node* knob = btnToggle.TryGet()) knob->SetAnchoredPosition({value ? lfPos.y : lfPos.x, 0.f});
    if (auto* image = GetNode().GetComponent<Image>()) {
        const SpritePtr& face = value ? onSprite : offSprite;
        // Without a sprite for the new state the image keeps its present one.
        if (face) image->SetSprite(face);
    }
}

void ToggleSlider::OnPointerClick(PointerEventData&) {
    SetIsOn(!m_IsOn);
    OnToggle.Invoke(m_IsOn);
}

} // namespace brindle
