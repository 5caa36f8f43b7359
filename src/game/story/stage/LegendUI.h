// The base of every story view. The views form a tree of their own (children), and a tap is
// offered through it depth first: a child's children, then the child, then the next child, then
// the view itself; the first that answers true has used it.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace brindle {

struct LegendSpeech;
class LegendSpeechUI;

class LegendUI : public Component {
public:
    void AddChild(LegendUI& child) { children.emplace_back(child); }
    void RemoveChild(const LegendUI& child);
    // Offers a tap to the children, then to this view.
    bool HandleClickEvent();
    // This view's own answer to a tap; the base uses none.
    virtual bool OnHandleClickEvent() { return false; }

    std::vector<Ref<LegendUI>> children;
};

// A Prefab foreground's view: the speech player starts it and it calls endAction once its
// content is done; leaving, the player calls EndPrefab and destroys it once that has finished.
class LegendPrefabUI : public LegendUI {
public:
    void SetSpeechUI(LegendSpeechUI& speechUI);
    virtual void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) = 0;
    virtual void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) = 0;

    Ref<LegendSpeechUI> SpeechUI;
};

} // namespace brindle
