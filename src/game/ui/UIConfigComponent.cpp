/*
 * Turns a template's list of tagged nodes into a map searched by tag, and hands each live node to
 * a form that wires its events. Lookups read only the map, so a tag from the list is found once
 * Init or a direct AddBindObject call has put it there.
 */
#include "game/ui/UIConfigComponent.h"

#include "game/ui/GuiForm.h"

#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_RECORD(UIBindObject, "UIBindObject",
                        [](FieldList<UIBindObject>& f) { f.Add("tag", &UIBindObject::tag).Add("obj", &UIBindObject::obj); });
BRINDLE_REGISTER_COMPONENT(UIConfigComponent, "UIConfigComponent", [](FieldList<UIConfigComponent>& f) {
    f.Add("bindObjectList", &UIConfigComponent::bindObjectList).Add("mOwnerUIHandler", &UIConfigComponent::mOwnerUIHandler);
});

void UIConfigComponent::Init() {
    GuiForm* handler = GetUIHandler();
    for (const UIBindObject& record : bindObjectList) {
        Node* obj = record.obj.TryGet();
        if (!obj) continue;
        AddBindObject(record.tag, record);
        if (handler) handler->RegisterObjectEvent(record.tag, *obj);
    }
}

GuiForm* UIConfigComponent::GetUIHandler() const {
    if (GuiForm* owner = mOwnerUIHandler.TryGet()) return owner;
    return GetNode().GetComponent<GuiForm>();
}

void UIConfigComponent::AddBindObject(const std::string& tag, const UIBindObject& bindObject) {
    // An existing tag keeps its record: if two records are tagged "Ok", both nodes reach the
    // handler but lookups return the first.
    m_comBindObjectHash.try_emplace(tag, bindObject);
}

const UIBindObject* UIConfigComponent::GetBindEntityByTag(const std::string& tag) const {
    auto it = m_comBindObjectHash.find(tag);
    return it == m_comBindObjectHash.end() ? nullptr : &it->second;
}

} // namespace brindle
