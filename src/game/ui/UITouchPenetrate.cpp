#include "game/ui/UITouchPenetrate.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UITouchPenetrate, "UITouchPenetrate", [](FieldList<UITouchPenetrate>& f) {
    f.Add("PenetrateOneLayer", &UITouchPenetrate::PenetrateOneLayer);
});

void UITouchPenetrate::OnPointerClick(PointerEventData& e) {
    const Node* over = e.hitNode.TryGet();
    const Node* self = &GetNode();
    for (const RaycastHit& hit : EventSystem::Instance().RaycastAll(e.position)) {
        Node* below = hit.node.TryGet();
        if (!below || below == over || below == self) continue;
        // The object's own click handlers, as the event system would call them; a second
        // pass-through layer below does not pass the click on again.
        std::vector<IPointerClickHandler*> handlers;
        for (size_t i = 0; i < below->ComponentCount(); ++i) {
            Component& c = below->ComponentAt(i);
            if (!c.IsActiveAndEnabled() || dynamic_cast<UITouchPenetrate*>(&c)) continue;
            if (auto* handler = dynamic_cast<IPointerClickHandler*>(&c)) handlers.push_back(handler);
        }
        const Ref<Node> alive(*below);
        for (IPointerClickHandler* handler : handlers)
            if (alive) handler->OnPointerClick(e);
        if (PenetrateOneLayer) return;
    }
}

} // namespace brindle
