#include "game/story/stage/LegendUI.h"

#include "game/story/speech/LegendSpeechUI.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

void LegendUI::RemoveChild(const LegendUI& child) {
    const auto found = std::find_if(children.begin(), children.end(), [&](const Ref<LegendUI>& c) { return c.TryGet() == &child; });
    if (found != children.end()) children.erase(found);
}

void LegendPrefabUI::SetSpeechUI(LegendSpeechUI& speechUI) { SpeechUI = Ref<LegendSpeechUI>(speechUI); }

bool LegendUI::HandleClickEvent() {
    // A view may end its speech inside its answer and so change the list: walk a copy.
    const std::vector<Ref<LegendUI>> snapshot = children;
    for (const Ref<LegendUI>& child : snapshot) {
        LegendUI* view = child.TryGet();
        if (!view || !view->GetNode().ActiveInHierarchy()) continue;
        if (view->HandleClickEvent()) return true;
    }
    return OnHandleClickEvent();
}

} // namespace brindle
