/*
 * Lays the content's children out in a row, each as large as the viewport, and slides the content
 * so that the selected one shows. Whatever changes selectPage calls Compute, which limits it and
 * derives the target position; Update then moves the content towards it. InitializationPage has to
 * measure the viewport first, since Compute does nothing while rectSize is zero. Update repeats
 * the layout when the number of children differs from totalPage.
 */
#include "game/ui/widgets/PageView2.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PageView2, "PageView2", [](FieldList<PageView2>& f) {
    f.Add("smooting", &PageView2::smooting)
        .Add("limit", &PageView2::limit)
        .Add("autoPlay", &PageView2::autoPlay)
        .Add("autoPlaySeconds", &PageView2::autoPlaySeconds)
        .Add("selectPage", &PageView2::selectPage);
});

void PageView2::OnCreate() {
    auto* scroll = GetNode().GetComponent<ScrollRect>();
    // On this path m_ScrollRect stays empty, so Content gives null and the other methods leave the
    // scene alone.
    if (!scroll || !scroll->Enabled()) {
        Log::Warning("PageView Component Need Activity ScrollRect !");
        SetEnabled(false);
        return;
    }
    m_ScrollRect = scroll;
    scroll->movement = ScrollMovement::Clamped;
    scroll->vertical = false;
    // Applies a value given to setInteractable before the scroll view was known.
    scroll->horizontal = m_interactable;
    // Pages are laid out side by side at their own (page) width; the layout is rebuilt here
    // because a template's own fitter or row would fight the paging.
    if (Node* content = Content()) {
        if (auto* fitter = content->GetComponent<ContentSizeFitter>()) fitter->Destroy();
        if (auto* row = content->GetComponent<LinearLayout>()) row->Destroy();
    }
}

Node* PageView2::Content() const {
    ScrollRect* scroll = m_ScrollRect.TryGet();
    return scroll ? scroll->Content() : nullptr;
}

void PageView2::setInteractable(bool on) {
    m_interactable = on;
    if (ScrollRect* scroll = m_ScrollRect.TryGet()) scroll->horizontal = on;
}

void PageView2::InitializationPage() {
    ScrollRect* scroll = m_ScrollRect.TryGet();
    Node* content = Content();
    if (!scroll || !content) return;
    rectSize = scroll->Viewport() ? scroll->Viewport()->Size() : Vec2(0.f);
    // Leaves totalPage as it was, so with pages waiting Update tries again each frame until the
    // viewport has a size.
    if (rectSize.x == 0.f || rectSize.y == 0.f) return;
    // Anchor and pivot at the left middle make the anchored x the offset of the content's left
    // edge from its parent's. Compute's targets count on that.
    content->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    content->SetPivot({0.f, 0.5f});
    const size_t pages = content->ChildCount();
    for (size_t i = 0; i < pages; ++i) {
        Node& page = content->Child(i);
        // Hidden children are shown too: each child counts as a page and takes a slot.
        page.SetActive(true);
        page.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        page.SetPivot({0.f, 0.5f});
        page.SetSizeDelta(rectSize);
        page.SetAnchoredPosition({rectSize.x * static_cast<float>(i), 0.f});
    }
    content->SetSizeDelta({rectSize.x * static_cast<float>(pages), rectSize.y});
    totalPage = static_cast<int>(pages);
    Compute();
}

void PageView2::Compute() {
    if (rectSize.x == 0.f || rectSize.y == 0.f) return;
    // No pages is handled apart because std::clamp needs its low bound not above its high one.
    selectPage = totalPage == 0 ? 0 : std::clamp(selectPage, 1, totalPage);
    // Page 1 rests at 0 and later pages lie to the left of it: at width 400, page 3 gives -800.
    targetHorizontalPosition = rectSize.x * static_cast<float>(1 - selectPage);
}

// Places the content on its target at once, without the glide.
void PageView2::Refresh() {
    InitializationPage();
    if (Node* content = Content()) content->SetAnchoredPosition({targetHorizontalPosition, 0.f});
}

// The content moves left, so the page number goes up. Without `loop`, Compute holds it at the last
// page; with it, page 4 of 3 becomes 1.
void PageView2::MoveLeft(bool loop) {
    ++selectPage;
    if (loop && selectPage > totalPage) selectPage = 1;
    Compute();
}

void PageView2::MoveRight(bool loop) {
    --selectPage;
    if (loop && selectPage < 1) selectPage = totalPage;
    Compute();
}

// Counts from 1, and Compute pulls values outside the range to the nearest page.
void PageView2::MoveTo(int index) {
    selectPage = index;
    Compute();
}

void PageView2::OnBeginDrag(PointerEventData&) {
    isDrag = true;
    if (m_onBeginDrag) m_onBeginDrag();
}

void PageView2::OnEndDrag(PointerEventData&) {
    isDrag = false;
    Node* content = Content();
    if (!content || rectSize.x == 0.f || rectSize.y == 0.f) return;
    const float p = rectSize.x * static_cast<float>(1 - selectPage);
    const float x = content->AnchoredPosition().x;
    // At width 400 and limit 0.3 the drag must pass 120. Page 2 rests at -400, so a release at
    // -550 turns to page 3 and one at -250 to page 1.
    if (std::abs(p - x) <= rectSize.x * limit) return;   // the glide brings it back
    if (p - x < 0.f) --selectPage;
    else ++selectPage;
    Compute();
    // Called after Compute, so the listener gets a page within range, which at either end may be
    // the same one. Only drags report here; the Move methods and autoplay do not.
    if (m_onPageScrolled) m_onPageScrolled(selectPage);
}

void PageView2::Update() {
    Node* content = Content();
    if (!content) return;
    if (static_cast<int>(content->ChildCount()) != totalPage) InitializationPage();
    const float dt = Clock::Instance().DeltaTime();
    if (!isDrag && totalPage > 0) {
        const float x = content->AnchoredPosition().x;
        // A share of the remaining distance, so the glide slows as it nears the page. The limit of
        // 1 keeps a long frame from overshooting.
        const float t = std::clamp(dt * smooting, 0.f, 1.f);
        content->SetAnchoredPosition({x + (targetHorizontalPosition - x) * t, 0.f});
    }
    if (autoPlay && totalPage > 0) {
        if (isDrag) {
            // A drag restarts the wait, so a full autoPlaySeconds passes after the release.
            count = 0.f;
        } else if ((count += dt) >= autoPlaySeconds) {
            count = 0.f;
            selectPage = selectPage >= totalPage ? 1 : selectPage + 1;
            Compute();
        }
    }
}

} // namespace brindle
