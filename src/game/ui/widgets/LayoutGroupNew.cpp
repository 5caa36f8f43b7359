/*
 * Lays out the listed children by running a cursor, currentWidth or currentHeight, along the row
 * or column. Refresh ends any running animation, sets the cursor's start, moves it past the
 * children before the range, then places the rest directly or through tweens in one sequence.
 * ContentSizeFitter runs last because it reads where the cursor stopped, or totalLength for
 * centred layouts. Counts decides for every pass which children take up room, so the passes agree.
 */
#include "game/ui/widgets/LayoutGroupNew.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr EnumName kTypeNames[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Grid", 2}};
// The numbers follow the order of the ChildAlignment enumerators, so a change to one must be made
// in the other.
constexpr EnumName kAlignNames[] = {{"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},
                                    {"MiddleLeft", 3},  {"MiddleCenter", 4}, {"MiddleRight", 5},
                                    {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8}};
} // namespace

BRINDLE_REGISTER_COMPONENT(LayoutGroupNew, "LayoutGroupNew", [](FieldList<LayoutGroupNew>& f) {
    f.Add("layoutGroupType", &LayoutGroupNew::layoutGroupType, kTypeNames)
        .Add("childAlignment", &LayoutGroupNew::childAlignment, kAlignNames)
        .Add("top", &LayoutGroupNew::top)
        .Add("bottom", &LayoutGroupNew::bottom)
        .Add("left", &LayoutGroupNew::left)
        .Add("right", &LayoutGroupNew::right)
        .Add("space", &LayoutGroupNew::space)
        .Add("contentSizeFitter", &LayoutGroupNew::contentSizeFitter)
        .Add("duration", &LayoutGroupNew::duration)
        .Add("delay", &LayoutGroupNew::delay)
        .Add("delayDuration", &LayoutGroupNew::delayDuration)
        .Add("reverseDelay", &LayoutGroupNew::reverseDelay)
        .Add("ignoreInactiveObjects", &LayoutGroupNew::ignoreInactiveObjects);
});

// The size is taken once, and middle-left rows are centred against this height even if the node is
// resized later.
void LayoutGroupNew::OnCreate() { m_size = GetNode().SizeDelta(); }

int LayoutGroupNew::IndexOf(const Node& rt) const {
    for (size_t i = 0; i < rectTransforms.size(); ++i)
        if (rectTransforms[i].TryGet() == &rt) return static_cast<int>(i);
    return -1;
}

void LayoutGroupNew::InsertRectTransform(int i, Node& rt) {
    // An index outside the list, negative ones included, appends.
    if (i < 0 || i >= Count()) rectTransforms.emplace_back(rt);
    else rectTransforms.insert(rectTransforms.begin() + i, Ref<Node>(rt));
}

// Moves a listed child to position i. With inactive children ignored, tempIndex counts active ones
// only: in A, B, C, D with B inactive, tempIndex 1 means C, and i = 0 gives C, A, B, D.
void LayoutGroupNew::InsertRectTransform(int i, int tempIndex, bool ignore) {
    int at = -1;
    if (!ignoreInactiveObjects || ignore) {
        at = tempIndex;
    } else {
        for (int k = 0, active = 0; k < Count(); ++k) {
            Node* n = rectTransforms[k].TryGet();
            if (!n || !n->ActiveSelf()) continue;
            if (active++ == tempIndex) { at = k; break; }
        }
    }
    if (at < 0 || at >= Count()) return;
    Ref<Node> moved = rectTransforms[at];
    rectTransforms.erase(rectTransforms.begin() + at);
    // Clamped after the erase, because the list is one shorter by then; i counts every entry,
    // active or not.
    i = std::clamp(i, 0, Count());
    rectTransforms.insert(rectTransforms.begin() + i, moved);
}

void LayoutGroupNew::RemoveRectTransform(Node& rt) {
    // Only the first entry goes if the node is listed twice.
    if (const int at = IndexOf(rt); at >= 0) rectTransforms.erase(rectTransforms.begin() + at);
}

void LayoutGroupNew::RemoveAtRectTransform(int i) {
    if (i >= 0 && i < Count()) rectTransforms.erase(rectTransforms.begin() + i);
}

// Returns the place among active children when inactive ones are ignored, so an inactive rt gives
// -1 even though it is listed.
int LayoutGroupNew::GetRectTransformIndex(const Node& rt, bool ignore) const {
    if (!ignoreInactiveObjects || ignore) return IndexOf(rt);
    for (int k = 0, active = 0; k < Count(); ++k) {
        Node* n = rectTransforms[k].TryGet();
        if (!n || !n->ActiveSelf()) continue;
        if (n == &rt) return active;
        ++active;
    }
    return -1;
}

bool LayoutGroupNew::Counts(const Node& child, const Node* ignoreRect) const {
    // ignoreRect takes up room even while inactive, so a place can be kept for a child about to be
    // shown.
    return !(ignoreInactiveObjects && !child.ActiveSelf() && &child != ignoreRect);
}

void LayoutGroupNew::Refresh(int from, int to, bool anim, std::function<void()> animCompleteCB, Node* ignoreRect,
                             float tempDuration, bool isSequenceCallback, const std::vector<int>* sortingOrder) {
    if (m_sequence.IsActive()) {
        // The old sequence is finished or dropped before new moves are made, so that two sequences
        // do not pull at the same children.
        if (isSequenceCallback) m_sequence.Complete();
        else m_sequence.Kill();
    }
    m_sequence = anim ? Tween::Sequence() : SequenceHandle();
    m_moveStarts.clear();
    currentHeight = top;
    currentWidth = left;
    const int n = Count();
    to = std::min(to, n);
    // An order of the wrong length is ignored and list order is used; an entry outside the list
    // yields null and is skipped.
    const bool ordered = sortingOrder && static_cast<int>(sortingOrder->size()) == n;
    auto childAt = [&](int i) -> Node* {
        const int k = ordered ? (*sortingOrder)[i] : i;
        return k >= 0 && k < n ? rectTransforms[k].TryGet() : nullptr;
    };
    const bool horizontal = layoutGroupType == LayoutGroupNewType::Horizontal;
    const bool vertical = layoutGroupType == LayoutGroupNewType::Vertical;
    const ChildAlignment a = childAlignment;
    // These layouts run the cursor from minus half the total length, around a centre anchor. Three
    // children 100 wide with space 10 total 320, so the cursor starts at -160 and centre pivots
    // land at -110, 0 and 110.
    const bool centred = (horizontal && (a == ChildAlignment::MiddleCenter || a == ChildAlignment::UpperCenter)) ||
                         (vertical && (a == ChildAlignment::MiddleLeft || a == ChildAlignment::MiddleCenter));
    if (centred) {
        totalLength = 0.f;
        for (int i = 0; i < n; ++i) {
            Node* c = childAt(i);
            if (!c || !Counts(*c, ignoreRect)) continue;
            if (i != 0) totalLength += space;
            totalLength += horizontal ? c->SizeDelta().x : c->SizeDelta().y;
        }
        (horizontal ? currentWidth : currentHeight) = -totalLength * 0.5f;
    }
    // Children before the range are not moved, but their sizes push the cursor on, so a partial
    // refresh starts where a full one would have put the child at from.
    for (int i = 0; i < from && i < n; ++i) {
        Node* c = childAt(i);
        if (!c || !Counts(*c, ignoreRect)) continue;
        if (horizontal) currentWidth += c->SizeDelta().x + space;
        else currentHeight += c->SizeDelta().y + space;
    }
    if (vertical && a == ChildAlignment::LowerRight) currentHeight = top;
    int placed = 0;
    for (int i = std::max(from, 0); i < to; ++i) {
        Node* c = childAt(i);
        if (!c || !Counts(*c, ignoreRect)) continue;
        const float w = c->SizeDelta().x, h = c->SizeDelta().y;
        const Vec2 p = c->Pivot();
        c->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        Vec2 anchor{0.f, 1.f}, at{0.f, 0.f};
        bool known = true;
        const float cur = horizontal ? currentWidth : currentHeight;
        if (horizontal) {
            switch (a) {
            case ChildAlignment::UpperLeft: at = {cur + p.x * w, -top - p.y * h}; break;
            case ChildAlignment::UpperCenter: anchor = {0.5f, 1.f}; at = {cur + (1 - p.x) * w, -top - p.y * h}; break;
            // y runs downwards from the top as negative numbers: in a height of 100, a child 40
            // high with a centre pivot gets -30 - 20 = -50, the middle.
            case ChildAlignment::MiddleLeft: at = {cur + p.x * w, -(m_size.y - h) * 0.5f - (1 - p.y) * h}; break;
            case ChildAlignment::MiddleCenter: anchor = {0.5f, 0.5f}; at = {cur + (1 - p.x) * w, 0.f}; break;
            case ChildAlignment::LowerLeft: anchor = {0.f, 0.f}; at = {cur + p.x * w, bottom + p.y * h}; break;
            default: known = false;
            }
        } else if (vertical) {
            switch (a) {
            // With top 5, space 10 and children 40 high with centre pivots, y is -25 for the first
            // and -75 for the second.
            case ChildAlignment::UpperLeft: at = {left + p.x * w, -cur - (1 - p.y) * h}; break;
            case ChildAlignment::UpperCenter: anchor = {0.5f, 1.f}; at = {0.f, -cur - (1 - p.y) * h}; break;
            case ChildAlignment::UpperRight: anchor = {1.f, 1.f}; at = {-right - (1 - p.x) * w, -cur - (1 - p.y) * h}; break;
            case ChildAlignment::MiddleCenter: anchor = {0.5f, 0.5f}; at = {0.f, -cur - (1 - p.y) * h}; break;
            case ChildAlignment::LowerRight: anchor = {1.f, 0.f}; at = {-right - (1 - p.x) * w, cur + p.y * h}; break;
            default: known = false;
            }
        } else {
            known = false;
        }
        c->SetAnchors(anchor, anchor);
        if (known) {
            if (horizontal) currentWidth += w + space;
            else currentHeight += h + space;
        }
        // ignoreRect jumps to its place even in an animated layout, while the others glide.
        if (c == ignoreRect || !anim) {
            c->SetAnchoredPosition(at);
            continue;
        }
        // Counts only animated children, so skipped ones leave no gap in the stagger.
        const int k = placed++;
        // With three children and a step of 0.1 the starts are 0, 0.1 and 0.2, or 0.2, 0.1 and 0
        // when reversed.
        const float start = !delay ? 0.f : delayDuration * static_cast<float>(reverseDelay ? (to - 1 - (from + k)) : k);
        m_moveStarts.push_back(start);
        m_sequence.Insert(start, Tween::MoveAnchored(Ref<Node>(c), at, tempDuration > 0.f ? tempDuration : duration).SetEase(animEaseType));
    }
    // Without animation the callback is dropped, not called.
    if (anim && animCompleteCB) m_sequence.OnComplete(std::move(animCompleteCB));
    ContentSizeFitter();
}

void LayoutGroupNew::ContentSizeFitter() {
    if (!contentSizeFitter) return;
    Node& self = GetNode();
    Vec2 size = self.SizeDelta();
    const ChildAlignment a = childAlignment;
    if (layoutGroupType == LayoutGroupNewType::Horizontal) {
        if (a == ChildAlignment::UpperLeft || a == ChildAlignment::MiddleLeft || a == ChildAlignment::LowerLeft) size.x = currentWidth + right;
        else if (a == ChildAlignment::UpperCenter || a == ChildAlignment::MiddleCenter) size.x = totalLength + left + right;
        else return;
    } else if (layoutGroupType == LayoutGroupNewType::Vertical) {
        // The cursor stands one space past the last child, so that space is taken off: top 5, two
        // children of 40, space 10 and bottom 5 give 105 + 5 - 10 = 100.
        if (a == ChildAlignment::UpperLeft || a == ChildAlignment::UpperCenter || a == ChildAlignment::UpperRight) size.y = currentHeight + bottom - space;
        else if (a == ChildAlignment::MiddleCenter) size.y = totalLength + top + bottom;
        else return;
    } else {
        return;
    }
    self.SetSizeDelta(size);
}

} // namespace brindle
