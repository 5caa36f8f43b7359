/*
 * Keeps a window of live cells in step with the scroll position. Sync turns the content's travel
 * into a range of items, returns the cells outside it and takes new ones at either end; it runs on
 * each late update and at the end of RefillCells. The cell at index i of m_cells shows item
 * m_first + i, so a change at the front must move m_first too. The cell height is measured in
 * RefillCells alone, so call that after setting both sources.
 */
#include "engine/ui/LoopScrollRect.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LoopScrollRect, "LoopScrollRect", [](FieldList<LoopScrollRect>& f) {
    f.Add("totalCount", &LoopScrollRect::totalCount)
        .Add("reverseDirection", &LoopScrollRect::reverseDirection)
        .Add("spacing", &LoopScrollRect::spacing);
});

namespace {
// An endless run is laid out in a content this many cells long.
constexpr int kEndlessSpan = 100000;
}

ScrollRect* LoopScrollRect::Scroll() const { return GetNode().GetComponent<ScrollRect>(); }

float LoopScrollRect::Travel() const {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) return 0.f;
    // Content hung from the top moves up to reveal later items, and content hung from the bottom
    // moves down, hence the flipped sign.
    return reverseDirection ? -content->AnchoredPosition().y : content->AnchoredPosition().y;
}

void LoopScrollRect::SetTravel(float travel) {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    content->SetAnchoredPosition({content->AnchoredPosition().x, reverseDirection ? -travel : travel});
    // A glide still running would carry the content away from the position just set.
    scroll->StopMovement();
}

void LoopScrollRect::UpdateContentSize() {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    // The content hangs from the leading edge: the top, or the bottom when reversed.
    const float edge = reverseDirection ? 0.f : 1.f;
    content->SetAnchors({0.f, edge}, {1.f, edge});
    content->SetPivot({0.5f, edge});
    const int count = totalCount < 0 ? kEndlessSpan : totalCount;
    // The last cell has no gap after it: 10 cells of 90 with spacing 10 take 100 * 10 - 10 = 990.
    // With no items this would be -10, so it stops at 0.
    content->SetSizeDelta({0.f, std::max(0.f, Pitch() * static_cast<float>(count) - spacing)});
}

void LoopScrollRect::Place(Node& cell, int item) const {
    const float edge = reverseDirection ? 0.f : 1.f;
    cell.SetAnchors({0.5f, edge}, {0.5f, edge});
    cell.SetPivot({0.5f, 0.5f});
    // The pivot is the cell's centre, so half a cell is added. With height 90 and pitch 100, item
    // 2 lies 245 from the leading edge.
    const float along = Pitch() * static_cast<float>(item) + m_cellHeight * 0.5f;
    cell.SetAnchoredPosition({0.f, reverseDirection ? along : -along});
}

void LoopScrollRect::ClearCells() {
    for (auto& c : m_cells)
        if (Node* cell = c.TryGet(); cell && prefabSource) prefabSource->ReturnObject(*cell);
    m_cells.clear();
}

void LoopScrollRect::RefillCells(int startItem) {
    ClearCells();
    if (!prefabSource || !dataSource) return;
    // The inner max keeps the upper bound from falling to -1 on an empty list, as std::clamp needs
    // bounds in order.
    if (totalCount >= 0) startItem = std::clamp(startItem, 0, std::max(0, totalCount - 1));
    m_first = std::max(0, startItem);
    if (m_cellHeight <= 0.f && Valid(m_first)) {
        // The first cell measures the pitch for all.
        if (Node* probe = prefabSource->GetObject(m_first)) {
            m_cellHeight = probe->SizeDelta().y;
            prefabSource->ReturnObject(*probe);
        }
    }
    // The order matters: resizing also sets the anchors and pivot that the travel is measured
    // from, and Sync reads that travel to choose the items.
    UpdateContentSize();
    SetTravel(Pitch() * static_cast<float>(m_first));
    Sync();
}

void LoopScrollRect::RefreshCells() {
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (Node* cell = m_cells[i].TryGet(); cell && dataSource) dataSource->ProvideData(*cell, m_first + static_cast<int>(i));
}

void LoopScrollRect::LateUpdate() { Sync(); }

void LoopScrollRect::Sync() {
    ScrollRect* scroll = Scroll();
    Node* view = scroll ? scroll->Viewport() : nullptr;
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!view || !content || !prefabSource || !dataSource || Pitch() <= 0.f) return;
    const float travel = Travel();
    // With pitch 100, a view of 250 and travel 130, the first item is floor(1.3) = 1 and the end
    // is ceil(3.8) = 4, so items 1 to 3 are shown. Pulling the content back before its start gives
    // a negative travel, which still begins at item 0.
    const int wantFirst = std::max(0, static_cast<int>(std::floor(travel / Pitch())));
    int wantEnd = static_cast<int>(std::ceil((travel + view->Size().y) / Pitch()));
    if (totalCount >= 0) wantEnd = std::min(wantEnd, totalCount);
    const int end = m_first + static_cast<int>(m_cells.size());
    // Cells that left the sight go back; a jump past every cell returns them all.
    if (wantFirst >= end || wantEnd <= m_first) {
        ClearCells();
        m_first = wantFirst;
    }
    while (!m_cells.empty() && m_first < wantFirst) {
        if (Node* cell = m_cells.front().TryGet()) prefabSource->ReturnObject(*cell);
        m_cells.pop_front();
        ++m_first;
    }
    while (!m_cells.empty() && m_first + static_cast<int>(m_cells.size()) > wantEnd) {
        if (Node* cell = m_cells.back().TryGet()) prefabSource->ReturnObject(*cell);
        m_cells.pop_back();
    }
    // An empty window has no position of its own, so it restarts where the filling below must
    // begin.
    if (m_cells.empty()) m_first = wantFirst;
    auto take = [&](int item) -> Node* {
        Node* cell = prefabSource->GetObject(item);
        if (!cell) return nullptr;
        // Parented before placing, because the anchors Place sets refer to the parent's rect.
        cell->SetParent(content, false);
        Place(*cell, item);
        dataSource->ProvideData(*cell, item);
        return cell;
    };
    while (m_first > wantFirst && Valid(m_first - 1)) {
        Node* cell = take(m_first - 1);
        // When the source has no cell to give, filling stops rather than leaving a hole in the
        // run; the next Sync tries again.
        if (!cell) break;
        m_cells.emplace_front(*cell);
        --m_first;
    }
    while (m_first + static_cast<int>(m_cells.size()) < wantEnd) {
        const int item = m_first + static_cast<int>(m_cells.size());
        if (!Valid(item)) break;
        Node* cell = take(item);
        if (!cell) break;
        m_cells.emplace_back(*cell);
    }
}

} // namespace brindle
