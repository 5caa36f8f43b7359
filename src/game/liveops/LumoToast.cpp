/*
 * Writes a text into the toast's label and starts a timed routine that destroys the toast's node.
 */
#include "game/liveops/LumoToast.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LumoToast, "LumoToast", [](FieldList<LumoToast>&) {});

void LumoToast::Show(const std::string& text, float seconds) {
    // A template without this label still gets its timed close.
    if (Node* node = GetNode().Find("Pill/Text"))
        if (Label* label = node->GetComponent<Label>()) label->SetText(text);
    StartRoutine(CloseAfter(seconds));
}

Routine LumoToast::CloseAfter(float seconds) {
    co_await Wait(seconds);
    Close();
}

void LumoToast::Close() { GetNode().Destroy(); }

} // namespace brindle
