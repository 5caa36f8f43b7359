#include "engine/ui/EventSystem.h"

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HitGroup.h"

#include <algorithm>

namespace brindle {

EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

EventSystem::EventSystem() { World::Instance().AddSystem(kOrder, this); }

// The world outlives this singleton: it was constructed first, so it is destroyed last.
EventSystem::~EventSystem() { World::Instance().RemoveSystem(this); }

bool EventSystem::MultiTouchEnabled() const { return Input::Instance().MultiTouchEnabled(); }

void EventSystem::SetMultiTouchEnabled(bool on) { Input::Instance().SetMultiTouchEnabled(on); }

void EventSystem::AddCanvas(CanvasScaler& canvas) {
    RemoveCanvas(canvas);
    m_canvases.push_back({Ref<CanvasScaler>(canvas), ++m_sequence});
}

void EventSystem::RemoveCanvas(CanvasScaler& canvas) {
    std::erase_if(m_canvases, [&](const CanvasEntry& e) { return e.canvas.Raw() == &canvas || !e.canvas; });
}

// ---- Raycast -----------------------------------------------------------------------------------

namespace {

struct Candidate {
    Graphic* graphic;
    Vec2 local;
};

void CollectHits(Node& node, Vec2 screen, std::vector<Candidate>& out, std::vector<Graphic*>& scratch) {
    if (!node.ActiveInHierarchy()) return;
    if (node.IsRect()) {
        scratch.clear();
        node.GetComponents(scratch);
        bool testedPoint = false;
        Vec2 local{0.f};
        for (Graphic* g : scratch) {
            if (!g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
            if (!testedPoint) {
                local = Vec2(node.InverseTransformPoint(Vec3(screen, 0.f)));
                testedPoint = true;
            }
            if (!node.GetRect().Contains(local)) break;
            if (g->hitFilter && !g->hitFilter(local)) continue;
            if (!HitGroup::AllowsHits(node)) break;
            out.push_back({g, local});
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectHits(node.Child(i), screen, out, scratch);
}

} // namespace

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<const CanvasEntry*> canvases;
    for (const auto& entry : m_canvases)
        if (entry.canvas && entry.canvas->IsActiveAndEnabled()) canvases.push_back(&entry);
    // Drawn in ascending order, so the last drawn (topmost) is visited first.
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasEntry* a, const CanvasEntry* b) {
        if (a->canvas->sortOrder != b->canvas->sortOrder) return a->canvas->sortOrder > b->canvas->sortOrder;
        return a->sequence > b->sequence;
    });

    std::vector<RaycastHit> hits;
    std::vector<Candidate> found;
    std::vector<Graphic*> scratch;
    for (const CanvasEntry* entry : canvases) {
        found.clear();
        Guarded("raycast", [&] { CollectHits(entry->canvas->GetNode(), screenPoint, found, scratch); });
        std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
            if (a.graphic->sortingLayer != b.graphic->sortingLayer) return a.graphic->sortingLayer < b.graphic->sortingLayer;
            return a.graphic->sortingOrder < b.graphic->sortingOrder;
        });
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            hits.push_back({Ref<Graphic>(it->graphic), Ref<Node>(it->graphic->GetNode()), entry->canvas, it->local});
    }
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
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        Component& c = n->ComponentAt(i);
        if (dynamic_cast<H*>(&c)) handlers.emplace_back(c);
    }
    for (const auto& ref : handlers) {
        Component* c = ref.TryGet();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guarded("pointer handler", [&] { call(*dynamic_cast<H*>(c), e); });
    }
}

void EventSystem::Update() {
    Input& input = Input::Instance();
    const Vec2 position = input.PointerPosition();
    m_event.delta = position - m_lastPosition;
    m_event.position = position;
    m_lastPosition = position;

    const std::vector<RaycastHit> hits = RaycastAll(position);
    const RaycastHit* top = hits.empty() ? nullptr : &hits.front();
    Node* topNode = top ? top->node.TryGet() : nullptr;
    m_event.hitNode = Ref<Node>(topNode);
    m_event.hitGraphic = top ? top->graphic : Ref<Graphic>();

    UpdateHover(topNode);
    if (input.PointerDown()) Press(topNode, top);
    if (m_pressing) Hold();
    // A press lost without its release (focus gone) ends like a release.
    if (m_pressing && (input.PointerUp() || !input.PointerHeld())) Release(topNode);
}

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

void EventSystem::Press(Node* top, const RaycastHit* hit) {
    m_pressing = true;
    m_longPressDone = false;
    m_movedPastThreshold = false;
    m_event.pressPosition = m_event.position;
    m_event.canvasScale = hit && hit->canvas ? hit->canvas->ScaleFactor() : 1.f;
    if (m_event.canvasScale <= 0.f) m_event.canvasScale = 1.f;
    m_event.dragging = false;
    m_event.dragNode.Reset();
    m_event.eligibleForClick = true;
    m_event.heldSeconds = 0.f;

    Node* down = FindHandler<IPointerDownHandler>(top);
    m_event.pressNode = Ref<Node>(down ? down : top);
    m_upNode = Ref<Node>(FindHandler<IPointerUpHandler>(top));
    m_clickNode = Ref<Node>(FindHandler<IPointerClickHandler>(top));
    m_dragCandidate = Ref<Node>(FindHandler<IDragHandler>(top));
    m_longPressNode = Ref<Node>(FindHandler<ILongPressHandler>(top));
    if (down) Send<IPointerDownHandler>(Ref<Node>(down), m_event, [](auto& h, auto& e) { h.OnPointerDown(e); });
}

void EventSystem::Hold() {
    m_event.heldSeconds += Clock::Instance().UnscaledDeltaTime();
    const float moved = glm::length(m_event.position - m_event.pressPosition) / m_event.canvasScale;
    if (moved >= dragThreshold) m_movedPastThreshold = true;

    if (!m_event.dragging && m_movedPastThreshold && m_dragCandidate) {
        m_event.dragging = true;
        m_event.eligibleForClick = false;
        m_event.dragNode = m_dragCandidate;
        Send<IBeginDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        Send<IDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnDrag(e); });
    } else if (m_event.dragging && m_event.delta != Vec2(0.f)) {
        Send<IDragHandler>(m_event.dragNode, m_event, [](auto& h, auto& e) { h.OnDrag(e); });
    }

    if (!m_longPressDone && !m_event.dragging && !m_movedPastThreshold && m_longPressNode &&
        m_event.heldSeconds >= longPressSeconds) {
        m_longPressDone = true;
        m_event.eligibleForClick = false;
        Send<ILongPressHandler>(m_longPressNode, m_event, [](auto& h, auto& e) { h.OnLongPress(e); });
    }
}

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
