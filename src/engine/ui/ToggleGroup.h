// Keeps at most one of its toggles on. With allowSwitchOff false (the default) one stays on: the
// one on cannot be turned off except by turning another on.
#pragma once

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    const std::vector<Ref<Toggle>>& Toggles() const { return m_toggles; }
    bool AnyOn() const;
    Toggle* FirstOn() const;
    // Turns every toggle off (silently unless asked), when switching off is allowed.
    void SetAllOff(bool notify = false);

    std::string_view TypeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // The toggle turned on: the others turn off, telling their listeners when `notify`.
    void TurnOffOthers(Toggle& on, bool notify);
    // Whether this toggle may be turned off.
    bool MayTurnOff(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace brindle
