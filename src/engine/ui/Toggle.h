// An on/off widget. A click flips it; code sets it with or without telling the listeners. In a
// toggle group, turning one on turns the others off, and the last one on cannot be turned off
// unless the group allows it. A listener that sets the same toggle again while being told is
// obeyed silently, so two listeners cannot chase each other forever.
#pragma once

#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace brindle {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    CallbackList<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    // Sets the value; `notify` says whether the listeners hear of it. Returns the value now held
    // (a group may refuse to turn its last toggle off).
    bool SetIsOn(bool on, bool notify = true);
    // The silent setter.
    bool SetIsOnWithoutNotify(bool on) { return SetIsOn(on, false); }

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    // The node shown while the toggle is on (a check mark), hidden while it is off.
    void SetOnNode(Node* node);

    void OnPointerClick(PointerEventData& e) override;
    std::string_view TypeName() const override { return "Toggle"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Show();

    BRINDLE_FIELDS(Toggle);

    bool m_isOn = false;
    int m_delivering = 0;
    Ref<ToggleGroup> m_group;
    Ref<Node> m_onNode;
};

} // namespace brindle
