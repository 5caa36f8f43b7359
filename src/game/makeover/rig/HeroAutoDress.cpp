/*
 * Shows the saved automatic-dressing setting as one of two buttons and flips it on a click.
 * OnEnable draws the state and wires both buttons to ToggleAutoDress, which saves, redraws,
 * notifies and then calls the listener. The listener lasts until the switch is disabled, so it has
 * to be set again after each showing.
 */
#include "game/makeover/rig/HeroAutoDress.h"

#include "game/core/EventManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HeroAutoDress, "HeroAutoDress", [](FieldList<HeroAutoDress>& f) {
    f.Add("btnOn", &HeroAutoDress::btnOn).Add("btnOff", &HeroAutoDress::btnOff);
});
BRINDLE_REGISTER_COMPONENT(HeroDressProgress, "HeroDressProgress", [](FieldList<HeroDressProgress>& f) {
    f.Add("progress", &HeroDressProgress::progress);
});

namespace {
bool SavedAutoDress() {
    return ProxyManager::Instance().HasProxy(UserProxy::kName) && ProxyManager::userProxy()->Model().AutoDress;
}
} // namespace

void HeroAutoDress::ShowState(bool on) {
    if (Node* n = btnOn.TryGet()) n->SetActive(on);
    if (Node* n = btnOff.TryGet()) n->SetActive(!on);
}

void HeroAutoDress::OnEnable() {
    ShowState(SavedAutoDress());
    for (Node* node : {btnOn.TryGet(), btnOff.TryGet()}) {
        if (!node) continue;
        Button* button = node->GetComponent<Button>();
        if (!button) button = &node->AddComponent<Button>();
        // Enabling can happen many times; without the clear, one click would toggle once per
        // enabling.
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { ToggleAutoDress(); });
    }
}

void HeroAutoDress::OnDisable() { OnChangeListener = nullptr; }

void HeroAutoDress::ToggleAutoDress() {
    const bool on = !SavedAutoDress();
    if (ProxyManager::Instance().HasProxy(UserProxy::kName)) ProxyManager::userProxy()->SetAutoDress(on);
    ShowState(on);
    EventManager::Instance().NotifyEvent(Constant::Event::ChangeTaskInterrupt, {});
    if (OnChangeListener) {
        // The call goes through a copy, since a listener that hides the switch makes OnDisable
        // empty OnChangeListener while it is still running.
        auto listener = OnChangeListener;
        listener(on);
    }
}

} // namespace brindle
