/*
 * Greys the parts gathered by Reload together. SetGray writes each part's m_isGray itself before
 * applying it, and passes over parts that are gone, switched off or already in the wanted state.
 */
#include "game/ui/widgets/UIGrayGroup.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/ui/widgets/UIGray.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIGrayGroup, "UIGrayGroup", [](FieldList<UIGrayGroup>& f) { f.Add("isGray", &UIGrayGroup::isGray); });

void UIGrayGroup::Reload() {
    std::vector<UIGray*> grays;
    GetNode().GetComponentsInChildren<UIGray>(grays, true);
    m_grays.assign(grays.begin(), grays.end());
    std::vector<Label*> texts;
    GetNode().GetComponentsInChildren<Label>(texts, true);
    m_texts.assign(texts.begin(), texts.end());
    // Kept index for index with m_texts. The colours are read as they stand, so this has to run
    // while the labels are not grey, or grey would be stored as their own.
    m_textsOutlineColor.clear();
    for (Label* t : texts) m_textsOutlineColor.push_back(t->Effect().outlineColor);
}

void UIGrayGroup::SetGray(bool gray) {
    isGray = gray;
    for (auto& g : m_grays) {
        UIGray* item = g.TryGet();
        if (!item || !item->GetNode().ActiveSelf() || item->m_isGray == gray) continue;
        item->m_isGray = gray;
        item->SetGray(gray);
    }
    const Color grey(125.f / 255.f, 125.f / 255.f, 125.f / 255.f, 1.f);
    // Only the colour changes; the outline width is handed back as it is.
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (Label* t = m_texts[i].TryGet()) t->SetOutline(gray ? grey : m_textsOutlineColor[i], t->Effect().outlineWidth);
}

} // namespace brindle
