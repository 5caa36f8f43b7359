/*
 * Works in the scroll view's normalized position, where 0 shows the first page and 1 the last.
 * OnStart sizes the content and fills posList with one stop per page, which the other methods
 * search or index. A finished drag picks a stop and arms the glide that Update carries out, while
 * pageTo jumps there at once. isDrag, stopMove and startTime pass control between the drag
 * handlers and Update.
 */
#include "game/ui/widgets/PageView.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PageView, "PageView", [](FieldList<PageView>& f) {
    f.Add("smooting", &PageView::smooting).Add("sensitivity", &PageView::sensitivity).Add("toggleList", &PageView::toggleList);
});

void PageView::OnStart() {
    ScrollRect* rect = GetNode().GetComponent<ScrollRect>();
    m_rect = rect;
    Node* content = rect ? rect->Content() : nullptr;
    if (!content) return;
    const Vec2 page = GetNode().Size();
    const size_t count = content->ChildCount();
    content->SetSizeDelta({page.x * static_cast<float>(count), page.y});
    // The distance the content can travel: three pages of 400 leave 800, so the stops are 0, 0.5
    // and 1. A single page leaves none, and its stop is 0 without a division.
    const float room = page.x * static_cast<float>(count) - page.x;
    posList.clear();
    for (size_t i = 0; i < count; ++i) posList.push_back(room > 0.f ? page.x * static_cast<float>(i) / room : 0.f);
}

void PageView::Update() {
    ScrollRect* rect = m_rect.TryGet();
    if (!rect || isDrag || stopMove) return;
    startTime += Clock::Instance().DeltaTime();
    // Grows from 0 to 1 over 1 / smooting seconds, 0.25 at the default 4. At 1 the step covers all
    // that remains, and stopMove then leaves the scroll position alone.
    const float t = startTime * smooting;
    const float x = rect->HorizontalNormalizedPosition();
    rect->SetHorizontalNormalizedPosition(x + (targethorizontal - x) * std::min(t, 1.f));
    if (t >= 1.f) stopMove = true;
}

void PageView::pageTo(int index) {
    // posList is empty until OnStart has run, so an earlier call is ignored like any index out of
    // range.
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    if (ScrollRect* rect = m_rect.TryGet()) rect->SetHorizontalNormalizedPosition(posList[index]);
    SetPageIndex(index);
    GetIndex(index);
}

void PageView::SetPageIndex(int index) {
    if (currentPageIndex == index) return;
    // Stored before the callback runs, so a listener reads the new page. The initial -1 lets page
    // 0 be reported the first time.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

// Returns nothing: it switches on the toggle at this index, and a page without one is skipped.
void PageView::GetIndex(int index) {
    Node* toggles = toggleList.TryGet();
    if (!toggles || index < 0 || index >= static_cast<int>(toggles->ChildCount())) return;
    if (auto* toggle = toggles->Child(static_cast<size_t>(index)).GetComponent<Toggle>()) toggle->SetIsOn(true);
}

void PageView::OnBeginDrag(PointerEventData&) {
    isDrag = true;
    if (ScrollRect* rect = m_rect.TryGet()) startDragHorizontal = rect->HorizontalNormalizedPosition();
}

void PageView::OnEndDrag(PointerEventData&) {
    ScrollRect* rect = m_rect.TryGet();
    if (!rect || posList.empty()) return;
    const float current = rect->HorizontalNormalizedPosition();
    // Carries the drag on by its own length times sensitivity: from 0.2 to 0.3 with sensitivity 2
    // aims at 0.5. At 0 the release position alone decides.
    const float p = std::clamp(current + (current - startDragHorizontal) * sensitivity, 0.f, 1.f);
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i)
        if (std::abs(posList[i] - p) < std::abs(posList[nearest] - p)) nearest = i;   // the first on a tie
    SetPageIndex(nearest);
    GetIndex(nearest);
    targethorizontal = posList[nearest];
    isDrag = false;
    // The clock must restart for each glide; an old value could put t at 1 already and make the
    // page jump.
    startTime = 0.f;
    stopMove = false;
}

} // namespace brindle
