/*
 * Writes one string to both labels so the pair stays in step, and registers the two references as
 * fields; an unset label is skipped.
 */
#include "game/core/TipsHelper.h"

#include "engine/object/Fields.h"

namespace brindle {

void TipsHelper::SetTips(const std::string& text) {
    if (Label* a = txtDesc.TryGet()) a->SetText(text);
    if (Label* b = txtDesc2.TryGet()) b->SetText(text);
}

BRINDLE_REGISTER_COMPONENT(TipsHelper, "TipsHelper", [](FieldList<TipsHelper>& f) {
    f.Add("txtDesc", &TipsHelper::txtDesc).Add("txtDesc2", &TipsHelper::txtDesc2);
});

} // namespace brindle
