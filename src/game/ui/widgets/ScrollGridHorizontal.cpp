/*
 * Scrolls a sideways grid of cellCount items with a small pool of cells that are moved and
 * rebound. The first SetCellCount runs Init, which measures the template and builds the scroll
 * view, so margins, spacing and the enable flags must be set before it. After that a cell's
 * position alone decides its item: cellUpdate turns it into column, row and index and calls the
 * listeners. LateUpdate, ScrollToIndext and Step pass content moves to ChangeItemPosition, with
 * m_lastLeft as the last edge dealt with.
 */
#include "game/ui/widgets/ScrollGridHorizontal.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/widgets/ScrollGridCell.h"
#include "game/ui/widgets/ScrollGridVertical.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ScrollGridHorizontal, "ScrollGridHorizontal", [](FieldList<ScrollGridHorizontal>& f) {
    f.Add("tempCell", &ScrollGridHorizontal::tempCell)
        .Add("spacing", &ScrollGridHorizontal::spacing)
        .Add("enableVertical", &ScrollGridHorizontal::enableVertical)
        .Add("enableHorizontal", &ScrollGridHorizontal::enableHorizontal);
});

void ScrollGridHorizontal::SetMargin(float left, float right, float top, float bottom) {
    marginLeft = left;
    marginRight = right;
    marginTop = top;
    marginBottom = bottom;
}

// The refresh calls the older listeners again too. Before Init there are no cells, so the new
// listener first hears them when CreateCells makes them.
int ScrollGridHorizontal::AddCellListener(CellListener call) {
    m_listeners.emplace_back(m_nextListener, std::move(call));
    RefreshAllCells();
    return m_nextListener++;
}

void ScrollGridHorizontal::RemoveCellListener(int id) {
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

// 10 items in 3 rows need ceil(3.33) = 4 columns. cellUpdate uses the same value as the stride
// from one row of items to the next.
int ScrollGridHorizontal::allCol() const {
    return static_cast<int>(std::ceil(static_cast<float>(cellCount) / static_cast<float>(std::max(row, 1))));
}

void ScrollGridHorizontal::Init() {
    Node* temp = tempCell.TryGet();
    if (!temp) {
        Log::Error("tempCell不能为空！");
        return;
    }
    // Set only once the template is found, so after a failure the next SetCellCount tries again.
    inited = true;
    temp->SetActive(false);
    Node& self = GetNode();
    ScrollRect& scroll = self.AddComponent<ScrollRect>();
    scroll.vertical = enableVertical;
    scroll.horizontal = enableHorizontal;
    scroll.movement = ScrollMovement::Clamped;
    scrollRect = scroll;
    Node& viewport = self.AddChild("viewport");
    viewport.SetRect(true);
    viewport.SetAnchors(Vec2(0.f), Vec2(1.f));
    viewport.SetSizeDelta(Vec2(0.f));
    SetOffsetMax(viewport, {-marginRight, -marginTop});
    SetOffsetMin(viewport, {marginLeft, marginBottom});
    viewport.AddComponent<Image>();
    scroll.SetViewport(&viewport);
    m_viewport = viewport;
    // Read after the margins, which shrink the viewport. Rows round down and columns up: a 700 x
    // 500 view with a 120 x 120 pitch gives row 4 and col 6, and CreateCells adds a seventh column
    // as the spare.
    const Vec2 view = viewport.Size();
    cellWidth = temp->SizeDelta().x + spacing;
    cellHeight = temp->SizeDelta().y;
    row = cellHeight > 0.f ? std::max(1, static_cast<int>(std::floor(view.y / cellHeight))) : 1;
    col = cellWidth > 0.f ? static_cast<int>(std::ceil(view.x / cellWidth)) : 1;
    Node& content = viewport.AddChild("content");
    content.SetRect(true);
    content.SetAnchors(Vec2(0.f), Vec2(1.f));
    content.SetSizeDelta(Vec2(0.f));
    scroll.SetContent(&content);
    m_content = content;
    m_lastLeft = OffsetMin(content).x;
    CreateCells();
    viewport.AddComponent<Mask>().showMaskGraphic = false;
}

void ScrollGridHorizontal::CreateCells() {
    Node* temp = tempCell.TryGet();
    Node* content = m_content.TryGet();
    if (!temp || !content) return;
    for (int i = 0; i < row; ++i)
        for (int j = 0; j <= col; ++j) {
            const int a = i * (col + 1) + j;
            // Skips slots that already have a cell, so a later call adds only missing ones. Slot a
            // counts across col + 1 columns; it is not the data index, which cellUpdate works out
            // from the position.
            if (a >= cellCount || a < static_cast<int>(cellList.size())) continue;
            Node& cell = Instantiate(*temp, content);
            cell.SetActive(true);
            cell.SetAnchors({0.f, 1.f}, {0.f, 1.f});
            cell.SetLocalScale(Vec3(1.f));
            cell.SetAnchoredPosition({cellWidth * 0.5f + cellWidth * static_cast<float>(j), -cellHeight * static_cast<float>(i) - cellHeight * 0.5f});
            cell.AddComponent<ScrollGridCell>().SetObjIndex(a);
            cellList.emplace_back(cell);
        }
    RefreshAllCells();
}

void ScrollGridHorizontal::RefreshAllCells() {
    for (auto& c : cellList)
        if (Node* cell = c.TryGet()) cellUpdate(*cell);
}

void ScrollGridHorizontal::SetCellCount(int count) {
    cellCount = std::max(0, count);
    if (!inited) Init();
    Node* content = m_content.TryGet();
    Node* viewport = m_viewport.TryGet();
    if (!content || !viewport) return;
    // The left edge stays, so a new count keeps the scroll position. The content stretches with
    // the view: 10 columns of 120 in a 700 view with lower at -200 give upper 300, a width of
    // 1200. max stops it getting narrower than the view.
    const float lower = OffsetMin(*content).x;
    const float upper = std::max(lower, cellWidth * static_cast<float>(allCol()) - viewport->Size().x + lower);
    SetOffsetMax(*content, {upper, 0.f});
    CreateCells();
}

void ScrollGridHorizontal::cellUpdate(Node& cell) {
    auto* grid = cell.GetComponent<ScrollGridCell>();
    if (!grid) return;
    const Vec2 at = cell.AnchoredPosition();
    // Reverses the placement in CreateCells: with a 120 x 100 pitch, a cell at (300, -150) has x =
    // 240 / 120 = 2 and y = |-100 / 100| = 1, index 6 when allCol() is 4.
    const int x = cellWidth > 0.f ? static_cast<int>(std::ceil((at.x - cellWidth * 0.5f) / cellWidth)) : 0;
    const int y = cellHeight > 0.f ? std::abs(static_cast<int>(std::ceil((at.y + cellHeight * 0.5f) / cellHeight))) : 0;
    const int index = x + y * allCol();
    grid->UpdatePos(x, y, index);
    // The test on x matters too: with 4 columns, a cell at x = 5 in row 0 would show item 5, which
    // belongs to row 1.
    if (index >= cellCount || x >= allCol()) {
        cell.SetActive(false);
        return;
    }
    if (!cell.ActiveSelf()) cell.SetActive(true);
    const auto listeners = m_listeners;
    for (const auto& [id, call] : listeners) call(*grid);
}

void ScrollGridHorizontal::LateUpdate() {
    if (Node* content = m_content.TryGet()) {
        const float left = OffsetMin(*content).x;
        if (left != m_lastLeft) {
            m_lastLeft = left;
            ChangeItemPosition();
        }
    }
}

void ScrollGridHorizontal::ChangeItemPosition() {
    Node* content = m_content.TryGet();
    if (!content) return;
    const float lower = OffsetMin(*content).x;
    const float width = content->Size().x;
    const float wrap = cellWidth * static_cast<float>(col + 1);
    for (auto& c : cellList) {
        Node* cell = c.TryGet();
        if (!cell) continue;
        const Vec2 at = cell->AnchoredPosition();
        const float left = lower + at.x;
        // left is the cell's centre seen from the view's left edge. With pitch 120 and col 6, wrap
        // is 840: content at -130 puts the cell at 60 on -70, so it goes to 900, if the content is
        // wider than that.
        if (left < -cellWidth * 0.5f) {
            const float newX = at.x + wrap;
            if (width > newX) {
                cell->SetAnchoredPosition({newX, at.y});
                cellUpdate(*cell);
            }
        } else if (left > cellWidth * 0.5f + cellWidth * static_cast<float>(col)) {
            const float newX = at.x - wrap;
            if (newX > 0.f) {
                cell->SetAnchoredPosition({newX, at.y});
                cellUpdate(*cell);
            }
        }
    }
}

void ScrollGridHorizontal::ScrollToIndext(int index, bool smoothScroll) {
    if (smoothScroll) {
        SmoothScrollToIndex(index);
        return;
    }
    Node* content = m_content.TryGet();
    if (!content) return;
    // index is a column, not an item. The width is taken first because SetOffsetMin holds the
    // right edge and so changes it until SetOffsetMax puts it back.
    const float w = OffsetMax(*content).x - OffsetMin(*content).x;
    const float lower = -cellWidth * static_cast<float>(index);
    SetOffsetMin(*content, {lower, 0.f});
    SetOffsetMax(*content, {w + lower, 0.f});
    m_lastLeft = lower;
    ChangeItemPosition();
}

void ScrollGridHorizontal::SmoothScrollToIndex(int index) {
    Node* content = m_content.TryGet();
    if (!content) return;
    const float target = -cellWidth * static_cast<float>(index);
    const float distance = std::abs(OffsetMin(*content).x - target);
    ReplaceRoutine("smooth", OffsetMin(*content).x > target ? ScrollRight(target, distance) : ScrollLeft(target, distance));
}

void ScrollGridHorizontal::Step(float target, float distance) {
    Node* content = m_content.TryGet();
    if (!content) return;
    const float w = OffsetMax(*content).x - OffsetMin(*content).x;
    const float x = OffsetMin(*content).x;
    // A fortieth of the way per frame, so the duration follows the frame rate: 0 to -480 moves 12
    // at a time. The clamp lands on the target exactly, which ends the routines.
    const float step = distance / 40.f;
    const float next = x > target ? std::max(target, x - step) : std::min(target, x + step);
    SetOffsetMin(*content, {next, 0.f});
    SetOffsetMax(*content, {w + next, 0.f});
    m_lastLeft = next;
    ChangeItemPosition();
}

Routine ScrollGridHorizontal::ScrollLeft(float target, float distance) {
    while (Node* content = m_content.TryGet()) {
        if (OffsetMin(*content).x >= target) co_return;
        Step(target, distance);
        co_await EndOfFrame();
    }
}

Routine ScrollGridHorizontal::ScrollRight(float target, float distance) {
    while (Node* content = m_content.TryGet()) {
        co_await EndOfFrame();
        if (OffsetMin(*content).x <= target) co_return;
        Step(target, distance);
    }
}

} // namespace brindle
