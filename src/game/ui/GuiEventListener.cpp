/*
 * Passes clicks and presses on to whichever callback is set; an event whose callback is empty is
 * dropped without effect.
 */
#include "game/ui/GuiEventListener.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GuiEventListener, "GuiEventListener", [](FieldList<GuiEventListener>&) {});

GuiEventListener& GuiEventListener::Get(Node& node) {
    if (auto* listener = node.GetComponent<GuiEventListener>()) return *listener;
    return node.AddComponent<GuiEventListener>();
}

void GuiEventListener::OnPointerClick(PointerEventData&) {
    if (onClick) onClick(GetNode());
}

// The press itself fires onEnter, so it runs on pointer down, not on hover.
void GuiEventListener::OnPointerDown(PointerEventData&) {
    if (onEnter) onEnter(GetNode());
}

} // namespace brindle
