#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace brindle {

void Toggle::Describe(FieldList<Toggle>& f) {
    DescribeSelectable(f);
    f.Add("isOn", &Toggle::m_isOn).Add("group", &Toggle::m_group).Add("onNode", &Toggle::m_onNode);
}

BRINDLE_REGISTER_COMPONENT(Toggle, "Toggle");

bool Toggle::SetIsOn(bool on, bool notify) {
    if (on == m_isOn) return m_isOn;
    ToggleGroup* group = m_group.TryGet();
    if (!on && group && !group->MayTurnOff(*this)) return m_isOn;

    m_isOn = on;
    Show();
    // Guarded for the whole change: the group's own notifications may lead back here.
    ++m_delivering;
    if (on && group) group->TurnOffOthers(*this, notify);
    if (notify && m_delivering == 1) onValueChanged.Invoke(m_isOn);
    --m_delivering;
    return m_isOn;
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (IsInteractable()) SetIsOn(!m_isOn, true);
}

ToggleGroup* Toggle::Group() const { return m_group.TryGet(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.TryGet()) old->Unregister(*this);
    m_group = Ref<ToggleGroup>(group);
    if (!group) return;
    group->Register(*this);
    // Joining a group that already has a toggle on: this one gives way.
    if (m_isOn && group->FirstOn() != this) {
        m_isOn = false;
        Show();
    }
}

void Toggle::SetOnNode(Node* node) {
    m_onNode = Ref<Node>(node);
    Show();
}

void Toggle::Show() {
    if (Node* n = m_onNode.TryGet()) n->SetActive(m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A template names the group by reference; joining it is this toggle's part.
    if (ToggleGroup* group = m_group.TryGet()) group->Register(*this);
    Show();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.TryGet()) group->Unregister(*this);
}

} // namespace brindle
