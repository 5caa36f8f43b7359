/*
 * Switches a tab between its selected and normal look, using nodes, a label and colours that are
 * bound by name through the field list.
 */
#include "game/competitions/RankTabItem.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RankTabItem, "RankTabItem", [](FieldList<RankTabItem>& f) {
    f.Add("button", &RankTabItem::button)
        .Add("selectedGo", &RankTabItem::selectedGo)
        .Add("normalGo", &RankTabItem::normalGo)
        .Add("text", &RankTabItem::text)
        .Add("selectedColor", &RankTabItem::selectedColor)
        .Add("normalColor", &RankTabItem::normalColor);
});

void RankTabItem::SetSelected(bool selected) {
    // The flag is stored first and each reference is checked separately, so a tab lacking one part
    // still switches the others.
    m_selected = selected;
    if (Node* on = selectedGo.TryGet()) on->SetActive(selected);
    if (Node* off = normalGo.TryGet()) off->SetActive(!selected);
    if (Label* caption = text.TryGet()) caption->SetColor(selected ? selectedColor : normalColor);
}

} // namespace brindle
