// Turns taps and presses on any graphic into callbacks with the listener's own node: forms wire
// tappable images and dialog backdrops through it.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace brindle {

class Node;

class GuiEventListener : public Component, public IPointerClickHandler, public IPointerDownHandler {
public:
    std::function<void(Node&)> onClick;
    std::function<void(Node&)> onEnter;

    // The listener of the node, added when it has none.
    static GuiEventListener& Get(Node& node);

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
};

} // namespace brindle
