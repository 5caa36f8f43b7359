/*
 * Locks a button on click and lets Update count the time until it is unlocked; isClick links the
 * two.
 */
#include "game/ui/ForbidQuickClick.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ForbidQuickClick, "ForbidQuickClick",
                           [](FieldList<ForbidQuickClick>& f) { f.Add("interval", &ForbidQuickClick::interval); });

void ForbidQuickClick::OnCreate() {
    m_button = GetNode().GetComponent<Button>();
    if (!m_button) return;
    // The listener holds a Ref and not a bare pointer, so a click after this component is gone
    // does nothing.
    Ref<ForbidQuickClick> self(*this);
    m_button->onClick.Add(*this, [self] {
        ForbidQuickClick* guard = self.TryGet();
        if (!guard || !guard->m_button) return;
        guard->isClick = true;
        guard->m_button->SetInteractable(false);
    });
}

// Enabling ends a lock left from before, so the button never comes back dead.
void ForbidQuickClick::OnEnable() {
    isClick = false;
    if (m_button) m_button->SetInteractable(true);
}

void ForbidQuickClick::Update() {
    if (!isClick) return;
    tempTime += Clock::Instance().DeltaTime();
    // The time must exceed the interval, so an interval of 0 still locks until an update with a
    // positive delta.
    if (tempTime <= interval) return;
    tempTime = 0.f;
    if (m_button) m_button->SetInteractable(true);
    isClick = false;
}

} // namespace brindle
