/*
 * Keeps references to the toggles of a group and turns the others off when one goes on. Toggle, as
 * a friend, reaches the private methods to join, to leave and to ask before going off. A reference
 * may go empty while it is listed, so the walks that touch a toggle check it first.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup", [](FieldList<ToggleGroup>& f) { f.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff); });

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& t) { return t.Raw() == &toggle; }))
        m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return t.Raw() == &toggle || !t; });
}

bool ToggleGroup::AnyOn() const { return FirstOn() != nullptr; }

Toggle* ToggleGroup::FirstOn() const {
    for (const auto& t : m_toggles)
        if (Toggle* toggle = t.TryGet(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

bool ToggleGroup::MayTurnOff(const Toggle& toggle) const {
    if (allowSwitchOff) return true;
    // With another toggle on, this one may go off and the group still has one on.
    for (const auto& t : m_toggles)
        if (Toggle* other = t.TryGet(); other && other != &toggle && other->IsOn()) return true;
    return false;
}

void ToggleGroup::TurnOffOthers(Toggle& on, bool notify) {
    // A copy: a listener may move toggles between groups while we walk.
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const auto& t : toggles) {
        Toggle* other = t.TryGet();
        if (!other || other == &on || !other->IsOn()) continue;
        other->m_isOn = false;
        other->Show();
        // A toggle already telling its listeners is not called again, so listeners that switch
        // toggles back and forth do not recurse without end.
        if (notify && other->m_delivering == 0) {
            ++other->m_delivering;
            other->onValueChanged.Invoke(false);
            --other->m_delivering;
        }
    }
}

void ToggleGroup::SetAllOff(bool notify) {
    if (!allowSwitchOff) return;
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const auto& t : toggles)
        if (Toggle* toggle = t.TryGet()) toggle->SetIsOn(false, notify);
}

} // namespace brindle
