/*
 * Turns each component's fields into setter calls on the Label of the same node: enabling pushes
 * the field values, disabling pushes the neutral ones. The label's earlier values are not saved,
 * and a node without a Label is left alone.
 */
#include "game/ui/widgets/TextSpacing.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LetterSpacing, "LetterSpacing", [](FieldList<LetterSpacing>& f) {
    f.Add("useRichText", &LetterSpacing::useRichText).Add("m_spacing", &LetterSpacing::m_spacing);
});
BRINDLE_REGISTER_COMPONENT(CharacterSpacing, "CharacterSpacing", [](FieldList<CharacterSpacing>& f) {
    f.Add("m_Offset", &CharacterSpacing::m_Offset);
});
BRINDLE_REGISTER_COMPONENT(CircleText, "CircleText", [](FieldList<CircleText>& f) {
    f.Add("radius", &CircleText::radius).Add("spaceCoff", &CircleText::spaceCoff);
});

Label* LabelSetting::TargetLabel() const { return GetNode().GetComponent<Label>(); }

void LetterSpacing::Apply(bool on) {
    // The second argument is true only while the component is on and useRichText is off.
    if (Label* label = TargetLabel()) label->SetLetterSpacing(on ? m_spacing : 0.f, on && !useRichText);
}

void CharacterSpacing::Apply(bool on) {
    if (Label* label = TargetLabel()) label->SetCharacterSpacing(on ? m_Offset : 0.f);
}

void CircleText::Apply(bool on) {
    Label* label = TargetLabel();
    if (!label) return;
    // The label bends its own mesh, so nothing bends twice.
    label->SetBend(on ? static_cast<float>(radius) : 0.f);
    // This is a factor, so its neutral value is 1 where the bend's is 0.
    label->SetAdvanceScale(on ? spaceCoff : 1.f);
}

} // namespace brindle
