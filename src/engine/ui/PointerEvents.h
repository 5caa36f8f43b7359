// What the event system tells a UI node about the pointer, and the small interfaces a component
// implements to hear it. An event goes to the nearest node, from the one hit upwards, that has an
// active component implementing its interface; every such component on that node hears it.
// Enter and exit go to each node the pointer came onto or left, ancestors included.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace brindle {

class Node;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f};          // screen pixels, y up
    Vec2 delta{0.f};             // screen pixels moved since the previous frame
    Vec2 pressPosition{0.f};     // where the pointer went down
    float canvasScale = 1.f;     // screen pixels per canvas unit of the canvas pressed
    Ref<Node> hitNode;           // topmost hit-taking node under the pointer now
    Ref<Graphic> hitGraphic;
    Ref<Node> pressNode;         // node that received the pointer down
    Ref<Node> dragNode;          // node receiving the drag, once one began
    bool dragging = false;
    bool eligibleForClick = false;
    float heldSeconds = 0.f;     // unscaled seconds since the press

    Vec2 CanvasDelta() const { return delta / canvasScale; }
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
// Fired once when the pointer is held in place long enough; a long press cancels the click.
struct ILongPressHandler { virtual ~ILongPressHandler() = default; virtual void OnLongPress(PointerEventData& e) = 0; };
// A drag goes to the nearest node with an IDragHandler; begin and end go to that same node.
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

} // namespace brindle
