/*
 * Finds what lies under the pointer and turns its movement into enter, exit, down, up, click, drag
 * and long-press calls. RaycastAll walks the scenes with HitWalk, which collects hits per sort
 * group, then orders the groups topmost first. Update takes the first hit and runs hover, press,
 * hold and release in that order, sharing m_event and the handler nodes that Press picked. Those
 * nodes stay fixed until Release clears them, so a gesture keeps its targets while the pointer
 * moves over other things.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/DragDirectionFilter.h"

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/time/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"

#include <algorithm>
#include <limits>

namespace brindle {

// Built on first use, and the constructor registers it with the world, so pointer routing begins
// with the first call.
EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

EventSystem::EventSystem() { World::Instance().AddSystem(kOrder, this); }

// The world outlives this singleton: it was constructed first, so it is destroyed last.
EventSystem::~EventSystem() { World::Instance().RemoveSystem(this); }

bool EventSystem::MultiTouchEnabled() const { return Input::Instance().MultiTouchEnabled(); }

void EventSystem::SetMultiTouchEnabled(bool on) { Input::Instance().SetMultiTouchEnabled(on); }

// ---- Raycast -----------------------------------------------------------------------------------

namespace {

// Camera passes are indexes into the camera list, so the largest int sorts overlay canvases after
// all of them.
constexpr int kOverlayPass = std::numeric_limits<int>::max();

// One sort group of the renderer: a root canvas, or a nested one that overrides sorting.
struct HitGroupOrder {
    int pass = 0;                 // camera index in drawing order; overlay canvases last
    int sortingLayer = 0;
    int sortingOrder = 0;
    size_t index = 0;             // creation order, the tie-break
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;     // null: screen pixels
    std::vector<std::pair<Graphic*, Vec2>> hits;   // tree order
};

// One walk of the node trees for one screen point. The group and the clipped flag are passed down
// by value, so what a node changes reaches its descendants but not its siblings.
class HitWalk {
public:
    HitWalk(Vec2 screen) : m_screen(screen), m_cameras(Camera::AllCameras()) {}

    void Visit(Node& node, int group, bool clipped) {
        if (!node.ActiveInHierarchy()) return;
        if (Canvas* canvas = node.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            // A nested canvas starts its own group only when it overrides sorting, and then keeps
            // its parent's pass and camera; otherwise its graphics join the group around it.
            if (group < 0) group = NewRootGroup(*canvas);
            else if (canvas->overrideSorting) group = NewGroup(*canvas, m_groups[size_t(group)].pass, m_groups[size_t(group)].camera);
            if (group < 0) return;   // a canvas no camera draws
        }
        // No canvas above yet, so nothing here can be hit; the walk only goes on looking for a
        // canvas further down.
        if (group < 0) {
            for (size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), -1, false);
            return;
        }
        // This reference holds only until the recursion below, which may add groups and move the
        // vector's storage.
        HitGroupOrder& g = m_groups[size_t(group)];
        Vec2 local{0.f};
        const bool onPlane = node.IsRect() && Canvas::ScreenPointToLocalPoint(node, m_screen, g.camera, local);
        // Tested before this node's own masks are looked at, so a mask cuts the hits of its
        // descendants but not those of graphics on its own node.
        if (!clipped && onPlane && Drawn(node, g.camera)) TestGraphics(node, local, g);
        // Masks cut hits to what they let show.
        if (onPlane) {
            if (auto* rectMask = node.GetComponent<RectMask>(); rectMask && rectMask->Enabled()) {
                const Rect r = node.GetRect();
                const Vec4 pad = rectMask->padding;
                // Padding is taken as left, bottom, right, top in terms of the rect's x and y: a
                // 100 x 100 rect at 0, 0 with padding 10, 20, 30, 40 leaves a 60 x 40 rect at 10,
                // 20.
                const Rect inner{r.x + pad.x, r.y + pad.y, r.width - pad.x - pad.z, r.height - pad.y - pad.w};
                clipped = clipped || !inner.Contains(local);
            }
            // A plain mask clips points outside its rect and an inverted one clips points inside:
            // inside a plain mask the test is true == false, so the point stays.
            if (auto* mask = node.GetComponent<Mask>(); mask && mask->Enabled())
                clipped = clipped || (node.GetRect().Contains(local) == mask->inverted);
        } else if (node.GetComponent<RectMask>() || node.GetComponent<Mask>()) {
            clipped = true;
        }
        // Children are visited even when clipped, because a nested canvas that overrides sorting
        // still needs its group; the flag alone stops their hits.
        for (size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), group, clipped);
    }

    std::vector<HitGroupOrder>& Groups() { return m_groups; }

private:
    // Returns the new group's index, or -1 when the canvas cannot be hit at this point: its camera
    // is missing from the camera list, or the point lies outside that camera's view. A camera
    // canvas without a camera is treated as an overlay.
    int NewRootGroup(Canvas& canvas) {
        if (canvas.mode == CanvasMode::Overlay || (canvas.mode == CanvasMode::Camera && !canvas.worldCamera.TryGet()))
            return NewGroup(canvas, kOverlayPass, nullptr);
        Camera* camera = canvas.DrawingCamera();
        const auto it = std::find(m_cameras.begin(), m_cameras.end(), camera);
        if (!camera || it == m_cameras.end()) return -1;
        if (!camera->PixelRect().Contains(m_screen)) return -1;
        return NewGroup(canvas, int(it - m_cameras.begin()), camera);
    }
    int NewGroup(Canvas& canvas, int pass, Camera* camera) {
        HitGroupOrder g;
        g.pass = pass;
        g.sortingLayer = canvas.sortingLayer;
        g.sortingOrder = canvas.sortingOrder;
        g.index = m_groups.size();
        g.canvas = &canvas;
        g.camera = camera;
        m_groups.push_back(std::move(g));
        return int(m_groups.size() - 1);
    }
    static bool Drawn(const Node& node, const Camera* camera) {
        return camera ? camera->SeesLayer(node.GetLayer()) : node.GetLayer() != Layer::Hide;
    }
    void TestGraphics(Node& node, Vec2 local, HitGroupOrder& g) {
        if (!node.GetRect().Contains(local)) return;
        m_scratch.clear();
        node.GetComponents(m_scratch);
        // The group check is put off until a graphic would otherwise be hit and then done once,
        // since the answer is the same for every graphic on the node.
        bool groupsChecked = false;
        for (Graphic* graphic : m_scratch) {
            if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
            if (graphic->hitFilter && !graphic->hitFilter(local)) continue;
            if (!groupsChecked) {
                if (!CanvasGroup::BlocksRaycastsAt(node)) return;
                groupsChecked = true;
            }
            g.hits.emplace_back(graphic, local);
        }
    }

    Vec2 m_screen;
    std::vector<Camera*> m_cameras;
    std::vector<HitGroupOrder> m_groups;
    std::vector<Graphic*> m_scratch;
};

} // namespace

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screenPoint) const {
    HitWalk walk(screenPoint);
    Guarded("raycast", [&] {
        World& world = World::Instance();
        for (size_t s = 0; s < world.SceneCount(); ++s)
            for (const auto& root : world.SceneAt(s).Roots()) walk.Visit(*root, -1, false);
    });
    std::vector<HitGroupOrder*> groups;
    for (auto& g : walk.Groups()) groups.push_back(&g);
    // The stable sort keeps equal groups in the order the walk made them, so after the reversal
    // below the later one counts as on top.
    std::stable_sort(groups.begin(), groups.end(), [](const HitGroupOrder* a, const HitGroupOrder* b) {
        if (a->pass != b->pass) return a->pass < b->pass;
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<RaycastHit> hits;
    // Drawn in ascending order, so the last drawn (topmost) comes first.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
        for (auto h = (*g)->hits.rbegin(); h != (*g)->hits.rend(); ++h)
            hits.push_back({Ref<Graphic>(h->first), Ref<Node>(h->first->GetNode()), Ref<Canvas>((*g)->canvas), h->second});
    return hits;
}

bool EventSystem::IsPointerOverHitTarget() const { return !RaycastAll(Input::Instance().PointerPosition()).empty(); }

// ---- Delivery ----------------------------------------------------------------------------------

template <class H, class F>
void EventSystem::Send(const Ref<Node>& node, PointerEventData& e, F call) {
    Node* n = node.TryGet();
    if (!n) return;
    // Taken first: a handler may add or destroy components of its node.
    std::vector<Ref<Component>> handlers;
    // Only references are kept here, so a component destroyed by an earlier handler is noticed
    // instead of called.
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        Component& c = n->ComponentAt(i);
        if (dynamic_cast<H*>(&c)) handlers.emplace_back(c);
    }
    for (const auto& ref : handlers) {
        Component* c = ref.TryGet();
        // Checked again just before the call, because an earlier handler may have destroyed or
        // disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guarded("pointer handler", [&] { call(*dynamic_cast<H*>(c), e); });
    }
}

void EventSystem::Update() {
    Input& input = Input::Instance();
    const Vec2 position = input.PointerPosition();
    // The movement since the last frame, worked out before m_lastPosition is overwritten.
    m_event.delta = position - m_lastPosition;
    m_event.position = position;
    const bool moved = position != m_lastPosition;
    m_lastPosition = position;
    // A resting pointer with no touch under way is not tested again: a phone has no hover, and the
    // walk over every node of every scene was a fifth of a quiet frame. A touch, a hold, a release
    // or a move tests afresh.
    if (m_tested && !moved && !m_pressing && !input.PointerDown() && !input.PointerUp()) return;
    m_tested = true;

    const std::vector<RaycastHit> hits = RaycastAll(position);
    const RaycastHit* top = hits.empty() ? nullptr : &hits.front();
    Node* topNode = top ? top->node.TryGet() : nullptr;
    m_event.hitNode = Ref<Node>(topNode);
    m_event.hitGraphic = top ? top->graphic : Ref<Graphic>();

    UpdateHover(topNode);
    if (input.PointerDown()) Press(topNode, top);
    // Also runs in the frame of the press, and before a release in the same frame. A quick tap
    // therefore gets its down, up and click in one frame, and a fast flick can still begin its
    // drag in the frame that ends it.
    if (m_pressing) Hold();
    // A press lost without its release (focus gone) ends like a release.
    if (m_pressing && (input.PointerUp() || !input.PointerHeld())) Release(topNode);
}

// Compares the old and new chains of hovered nodes, so a shared ancestor gets no event: moving
// from one child to its sibling exits the first and enters the second, while their parent hears
// nothing. Exits run from the deepest node up, enters from the root down. A null top empties the
// chain and exits everything.
void EventSystem::UpdateHover(Node* top) {
    std::vector<Ref<Node>> chain;
    for (Node* n = top; n; n = n->Parent()) chain.emplace_back(*n);
    auto contains = [](const std::vector<Ref<Node>>& list, const Ref<Node>& node) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<Node>& r) { return r.Raw() == node.Raw() && r.IsValid(); });
    };
    const std::vector<Ref<Node>> old = std::move(m_hovered);
    m_hovered = chain;
    for (const auto& node : old)
        if (node && !contains(chain, node)) Send<IPointerExitHandler>(node, m_event, [](auto& h, auto& e) { h.OnPointerExit(e); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it)) Send<IPointerEnterHandler>(*it, m_event, [](auto& h, auto& e) { h.OnPointerEnter(e); });
}

// Starts a gesture: resets the state of the last one and fixes, for each kind of event, the
// nearest handler at or above the hit. These may be different nodes, such as a button for the
// click and the list around it for the drag.
void EventSystem::Press(Node* top, const RaycastHit* hit) {
    m_pressing = true;
    m_longPressDone = false;
    m_movedPastThreshold = false;
    m_event.pressPosition = m_event.position;
    Canvas* canvas = hit ? hit->canvas.TryGet() : nullptr;
    m_event.canvasScale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.f;
    // Hold divides by this scale, so it must stay above zero.
    if (m_event.canvasScale <= 0.f) m_event.canvasScale = 1.f;
    m_event.dragging = false;
    m_event.dragNode.Reset();
    m_event.eligibleForClick = true;
    m_event.heldSeconds = 0.f;

    Node* down = FindHandler<IPointerDownHandler>(top);
    // With no down handler the press node is the hit node itself, or null over empty space.
    m_event.pressNode = Ref<Node>(down ? down : top);
    m_upNode = Ref<Node>(FindHandler<IPointerUpHandler>(top));
    m_clickNode = Ref<Node>(FindHandler<IPointerClickHandler>(top));
    m_dragCandidate = Ref<Node>(FindHandler<IDragHandler>(top));
    m_longPressNode = Ref<Node>(FindHandler<ILongPressHandler>(top));
    if (down) Send<IPointerDownHandler>(Ref<Node>(down), m_event, [](auto& h, auto& e) { h.OnPointerDown(e); });
}

namespace {

// The drag handler from `nearest` upwards that takes a drag of this travel; the nearest when none
// does.
Node* DragTaker(Node* nearest, Vec2 travel) {
    // The search resumes from the parent, so each step moves up and the loop ends at the root.
    for (Node* n = nearest; n; n = n->Parent() ? EventSystem::FindHandler<IDragHandler>(n->Parent()) : nullptr) {
        bool refused = false;
        for (size_t i = 0; i < n->ComponentCount() && !refused; ++i) {
            Component& c = n->ComponentAt(i);
            if (!c.IsActiveAndEnabled()) continue;
            // One refusing filter is enough to pass over the whole node; a node without a filter
            // takes any travel.
            if (auto* filter = dynamic_cast<IDragDirectionFilter*>(&c); filter && !filter->TakesDrag(travel)) refused = true;
        }
        if (!refused) return n;
    }
    return nearest;
}

} // namespace

// Advances the gesture each frame it is held: it may become a drag or a long press, but a long
// press cannot start once the pointer has passed the threshold.
void EventSystem::Hold() {
    // Unscaled time, so a long press takes as long when game time is slowed or paused.
    m_event.heldSeconds += Clock::Instance().UnscaledDeltaTime();
    // Distance from the press point in canvas units: 48 pixels at scale 2 is 24, past the default
    // threshold of 16.
    const float moved = glm::length(m_event.position - m_event.pressPosition) / m_event.canvasScale;
    // Stays set until the next press, so sliding back to the start does not bring the long press
    // back.
    if (moved >= dragThreshold) m_movedPastThreshold = true;

    // Without a drag candidate no drag starts, and the click stays eligible however far the
    // pointer went.
    if (!m_event.dragging && m_movedPastThreshold && m_dragCandidate) {
        m_event.dragging = true;
        m_event.eligibleForClick = false;
        m_event.dragNode = Ref<Node>(DragTaker(m_dragCandidate.Raw(), m_event.position - m_event.pressPosition));
        Send<IBeginDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        // Sent straight after the begin, so the handler gets the movement of this frame too.
        Send<IDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnDrag(e); });
    } else if (m_event.dragging && m_event.delta != Vec2(0.f)) {
        Send<IDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnDrag(e); });
    }

    // Fires at most once per press, and takes the click away so that letting go does not also
    // press the button.
    if (!m_longPressDone && !m_event.dragging && !m_movedPastThreshold && m_longPressNode &&
        m_event.heldSeconds >= longPressSeconds) {
        m_longPressDone = true;
        m_event.eligibleForClick = false;
        Send<ILongPressHandler>(m_longPressNode, m_event, [](auto& h, auto& e) { h.OnLongPress(e); });
    }
}

// Ends the gesture in a fixed order: up, then click, then end of drag. The event's drag state is
// cleared only after these, so handlers can still read whether a drag was under way, though
// IsPressing is already false.
void EventSystem::Release(Node* top) {
    m_pressing = false;
    Send<IPointerUpHandler>(m_upNode, m_event, [](auto& h, auto& e) { h.OnPointerUp(e); });
    // A click needs the release over the same click handler that the press found.
    if (m_event.eligibleForClick && m_clickNode && FindHandler<IPointerClickHandler>(top) == m_clickNode.Raw())
        Send<IPointerClickHandler>(m_clickNode, m_event, [](auto& h, auto& e) { h.OnPointerClick(e); });
    if (m_event.dragging) Send<IEndDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnEndDrag(e); });
    m_event.dragging = false;
    m_event.eligibleForClick = false;
    m_event.pressNode.Reset();
    m_event.dragNode.Reset();
    m_upNode.Reset();
    m_clickNode.Reset();
    m_dragCandidate.Reset();
    m_longPressNode.Reset();
}

} // namespace brindle
