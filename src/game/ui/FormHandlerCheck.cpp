/*
 * Checks each bound control below a root against the handlers of its form. The expected name is
 * built from the control's component and its record tag, and names the form does not know are
 * returned as text.
 */
#include "game/ui/FormHandlerCheck.h"

#include "game/ui/GuiForm.h"
#include "game/ui/UIConfigComponent.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace brindle {

std::vector<std::string> FormHandlerCheck::Missing(const Node& root) {
    std::vector<std::string> missing;
    std::vector<UIConfigComponent*> configs;
    root.GetComponentsInChildren<UIConfigComponent>(configs, true);
    for (const UIConfigComponent* config : configs) {
        const GuiForm* form = config->GetUIHandler();
        // Without a form there is nothing to ask for handlers, so the config's records are
        // skipped.
        if (!form) continue;
        for (const UIBindObject& record : config->bindObjectList) {
            const Node* control = record.obj.TryGet();
            // Tagging a control "UnClick" exempts it from the check.
            if (!control || control->Tag() == "UnClick") continue;
            std::string handler;
            // The first match decides: a node with both a Button and a Toggle is checked for
            // OnClick_ only.
            if (control->GetComponent<Button>()) handler = "OnClick_" + record.tag;
            else if (control->GetComponent<Toggle>()) handler = "OnToggle_" + record.tag;
            else if (control->GetComponent<Slider>()) handler = "OnSlider_" + record.tag;
            if (!handler.empty() && !form->HasHandler(handler)) missing.push_back(handler + " (tag " + record.tag + ")");
        }
    }
    return missing;
}

} // namespace brindle
