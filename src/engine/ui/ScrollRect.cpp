/*
 * Moves a content node behind a viewport by dragging, gliding and springing back. OnBeginDrag
 * records where the pointer and content started, OnDrag places the content from those points, and
 * LateUpdate measures the speed during the drag and spends it after release. Edges are compared in
 * the space of the content's parent, and OffsetFor gives the shift that brings a position back
 * within them. OffsetFor and the two bounds helpers use m_content unchecked, so callers must test
 * it first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

// How far content pulled `overStretch` past its edge is shown to move: less and less the
// further it is pulled, never more than the view's size.
float Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // Grows almost in proportion at first, then flattens towards viewSize. In a view of 400, a
    // pull of 400 shows as 400 * (1 - 1 / 1.55), about 142.
    const float magnitude = viewSize * (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f));
    return overStretch < 0.f ? -magnitude : magnitude;
}

// A critically damped spring towards target over about `seconds`.
float Spring(float current, float target, float& velocity, float seconds, float dt) {
    // The floor on seconds avoids dividing by zero when the elasticity is 0.
    const float omega = 2.f / std::max(seconds, 0.0001f);
    const float x = omega * dt;
    // The polynomial approximates exp(x), so decay stays between 0 and 1 even on a long frame and
    // the step does not blow up.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

constexpr float kRestSpeed = 1.f;   // canvas units a second below which motion stops

constexpr EnumName kMovementNames[] = {
    {"Unrestricted", int(ScrollMovement::Unrestricted)}, {"Elastic", int(ScrollMovement::Elastic)},
    {"Clamped", int(ScrollMovement::Clamped)}};

} // namespace

void ScrollRect::Describe(FieldList<ScrollRect>& f) {
    f.Add("horizontal", &ScrollRect::horizontal)
        .Add("vertical", &ScrollRect::vertical)
        .Add("movement", &ScrollRect::movement, kMovementNames)
        .Add("elasticity", &ScrollRect::elasticity)
        .Add("inertia", &ScrollRect::inertia)
        .Add("decelerationRate", &ScrollRect::decelerationRate)
        .Add("content", &ScrollRect::m_content)
        .Add("viewport", &ScrollRect::m_viewport);
}

BRINDLE_REGISTER_COMPONENT(ScrollRect, "ScrollRect");

void ScrollRect::OnEnable() { EventSystem::Instance(); }

Node* ScrollRect::Viewport() const {
    if (Node* v = m_viewport.TryGet()) return v;
    // Without a viewport of its own the component uses its node's rect as the view.
    return NodePtr();
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Node& content = *m_content;
    Node* parent = content.Parent();
    Vec3 corners[4];
    content.WorldCorners(corners);
    // Starts inside out so that the first corner replaces both ends. Taking all four corners keeps
    // the box right when the content is rotated.
    Bounds b{Vec2(1e30f), Vec2(-1e30f)};
    for (const Vec3& c : corners) {
        const Vec2 p = parent ? Vec2(parent->InverseTransformPoint(c)) : Vec2(c);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Node* view = Viewport();
    Node* parent = m_content->Parent();
    Vec3 corners[4];
    view->WorldCorners(corners);
    Bounds b{Vec2(1e30f), Vec2(-1e30f)};
    for (const Vec3& c : corners) {
        const Vec2 p = parent ? Vec2(parent->InverseTransformPoint(c)) : Vec2(c);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

Vec2 ScrollRect::OffsetFor(Vec2 delta) const {
    Bounds content = ContentBounds();
    // Shifting the bounds by delta lets callers test a position before setting it.
    content.min += delta;
    content.max += delta;
    const Bounds view = ViewBounds();
    const Vec2 pivot = m_content->Pivot();
    Vec2 offset{0.f};
    for (int a = 0; a < 2; ++a) {
        if (!AxisOn(a)) continue;
        // Content smaller than the view rests where its pivot puts it.
        const float extra = view.Size()[a] - content.Size()[a];
        float min = content.min[a], max = content.max[a];
        // Widens small content to the view's size, split by the pivot. Content 100 high in a view
        // of 300 has 200 extra: a pivot y of 1 puts it all below, which pins the top edge.
        if (extra > 0.f) {
            min -= extra * pivot[a];
            max += extra * (1.f - pivot[a]);
        }
        // A gap shows when the content's low edge is above the view's. With the view at 0 to 100
        // and content at 10 to 210, the offset is -10.
        if (min > view.min[a]) offset[a] = view.min[a] - min;
        else if (max < view.max[a]) offset[a] = view.max[a] - max;
    }
    return offset;
}

Vec2 ScrollRect::PointerInContentParent(Vec2 screen) const {
    Node* parent = m_content->Parent();
    return parent ? Vec2(parent->InverseTransformPoint(Vec3(screen, 0.f))) : screen;
}

bool ScrollRect::TakesDrag(Vec2 travel) const {
    // The larger part of the movement picks the axis, and a tie such as (5, 5) counts as vertical.
    const bool sideways = std::abs(travel.x) > std::abs(travel.y);
    return sideways ? horizontal : vertical;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!m_content || !IsActiveAndEnabled()) return;
    m_dragging = true;
    m_velocity = Vec2(0.f);
    // Starts from the press rather than the current position, so movement made before the drag was
    // recognised is not lost.
    m_pointerStart = PointerInContentParent(e.pressPosition);
    m_contentStart = m_content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !m_content) return;
    Node& content = *m_content;
    const Vec2 current = content.AnchoredPosition();
    // Worked out from the start points instead of adding up frame deltas, so the content meets the
    // pointer at the same spot again after being pulled past an edge.
    Vec2 position = m_contentStart + (PointerInContentParent(e.position) - m_pointerStart);
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;

    if (movement != ScrollMovement::Unrestricted) {
        const Vec2 offset = OffsetFor(position - current);
        // First puts the content at the edge; elastic movement then gives back a part of the pull.
        // The offset points against the pull, so subtracting its Rubber value moves outwards
        // again.
        position += offset;
        if (movement == ScrollMovement::Elastic) {
            const Vec2 viewSize = ViewBounds().Size();
            for (int a = 0; a < 2; ++a)
                if (offset[a] != 0.f) position[a] -= Rubber(offset[a], viewSize[a]);
        }
    }
    content.SetAnchoredPosition(position);
}

// The velocity is kept, as LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& e) { m_dragging = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vec2(0.f);
    // Otherwise the first speed measured after enabling again could compare with a position from
    // before the pause.
    m_hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    Node* content = m_content.TryGet();
    if (!content) return;
    const float dt = Clock::Instance().UnscaledDeltaTime();
    Vec2 position = content->AnchoredPosition();

    // Bounded content is checked even at rest, because the content or the view may have changed
    // size since the last frame.
    if (!m_dragging && dt > 0.f && (m_velocity != Vec2(0.f) || movement != ScrollMovement::Unrestricted)) {
        const Vec2 offset = movement == ScrollMovement::Unrestricted ? Vec2(0.f) : OffsetFor(Vec2(0.f));
        for (int a = 0; a < 2; ++a) {
            if (!AxisOn(a)) {
                m_velocity[a] = 0.f;
                continue;
            }
            if (movement == ScrollMovement::Elastic && offset[a] != 0.f) {
                float speed = m_velocity[a];
                position[a] = Spring(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < kRestSpeed) speed = 0.f;
                m_velocity[a] = speed;
            } else if (inertia) {
                // The rate is the share of speed kept per second, so the result does not depend on
                // frame length: at 0.25, a speed of 800 falls to 200 in one second, whether in one
                // step or many.
                m_velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_velocity[a]) < kRestSpeed) m_velocity[a] = 0.f;
                position[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0.f;
            }
        }
        // Checked again from the new position, since the glide may have crossed an edge during
        // this step.
        if (movement == ScrollMovement::Clamped) position += OffsetFor(position - content->AnchoredPosition());
        if (movement == ScrollMovement::Elastic) {
            // Settled within a hair of the edge: land on it.
            const Vec2 rest = OffsetFor(position - content->AnchoredPosition());
            // Requiring zero velocity lets a glide that has just crossed the edge run on into the
            // spring.
            for (int a = 0; a < 2; ++a)
                if (m_velocity[a] == 0.f && std::fabs(rest[a]) < 0.5f) position[a] += rest[a];
        }
        content->SetAnchoredPosition(position);
    }

    if (m_dragging && inertia && dt > 0.f && m_hasPrevious) {
        const Vec2 measured = (position - m_previousPosition) / dt;
        // Blends in about 16% of the new speed on a 0.016 second frame, which smooths jitter.
        // Holding still before release lets the speed die away, so the content does not fly off.
        m_velocity = glm::mix(m_velocity, measured, std::min(1.f, dt * 10.f));
    }
    // Stored on frames without a drag too, so the first drag frame has a recent position to
    // measure from.
    m_previousPosition = position;
    m_hasPrevious = true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!m_content) return Vec2(0.f);
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    Vec2 result{0.f};
    for (int a = 0; a < 2; ++a) {
        const float room = content.Size()[a] - view.Size()[a];
        // 0 means the low edges meet and 1 the high edges. Content of 1000 in a view of 400 has
        // room 600; with its low edge 300 below the view's, the result is 0.5. Without room the
        // answer is just 0 or 1, which avoids dividing by zero.
        result[a] = room > 0.f ? (view.min[a] - content.min[a]) / room : (view.min[a] > content.min[a] ? 1.f : 0.f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetAxisNormalized(0, position.x);
    SetAxisNormalized(1, position.y);
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
    Node* content = m_content.TryGet();
    if (!content) return;
    const Bounds b = ContentBounds();
    const Bounds view = ViewBounds();
    const float room = b.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: 0.5 with room 600 wants the content's low edge 300 below
    // the view's.
    const float wantMin = view.min[axis] - value * room;
    Vec2 p = content->AnchoredPosition();
    p[axis] += wantMin - b.min[axis];
    content->SetAnchoredPosition(p);
    // Leftover speed on this axis would move the content off the requested position at the next
    // late update.
    m_velocity[axis] = 0.f;
}

} // namespace brindle
