/*
 * Runs a vertical grid whose few cells are recycled as the content moves, and defines the offset
 * helpers the horizontal grid shares. SetCellCount builds everything through Init on first use,
 * then sizes the content and binds the cells. LateUpdate notices a moved top edge and has
 * OnValueChange wrap cells that left the view, while ScrollToIndex places the whole pool itself.
 * Both end in cellUpdate, which reads the item index back from the cell's position, so a cell must
 * be placed before it is bound.
 */
#include "game/ui/widgets/ScrollGridVertical.h"

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/scene/Node.h"
#include "game/ui/widgets/ScrollGridCell.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ScrollGridCell, "ScrollGridCell", [](FieldList<ScrollGridCell>&) {});
BRINDLE_REGISTER_COMPONENT(ScrollGridVertical, "ScrollGridVertical", [](FieldList<ScrollGridVertical>& f) {
    f.Add("tempCell", &ScrollGridVertical::tempCell)
        .Add("scrollbar", &ScrollGridVertical::scrollbar)
        .Add("spacing", &ScrollGridVertical::spacing)
        .Add("cellAlignment", &ScrollGridVertical::cellAlignment)
        .Add("marginLeft", &ScrollGridVertical::marginLeft)
        .Add("marginRight", &ScrollGridVertical::marginRight)
        .Add("marginTop", &ScrollGridVertical::marginTop)
        .Add("marginBottom", &ScrollGridVertical::marginBottom)
        .Add("paddingBottom", &ScrollGridVertical::paddingBottom);
});

Vec2 OffsetMin(const Node& n) { return n.AnchoredPosition() - n.SizeDelta() * n.Pivot(); }
Vec2 OffsetMax(const Node& n) { return n.AnchoredPosition() + n.SizeDelta() * (Vec2(1.f) - n.Pivot()); }
// Moves the lower left corner and holds the upper right one, so that corner is read before the
// size changes, and the position is worked out last from the new size. With pivot 0.5, position
// 100 and width 40, a new left of 60 gives width 60 and position 90; the right stays at 120.
void SetOffsetMin(Node& n, Vec2 v) {
    const Vec2 max = OffsetMax(n);
    n.SetSizeDelta(max - v);
    n.SetAnchoredPosition(v + n.SizeDelta() * n.Pivot());
}
void SetOffsetMax(Node& n, Vec2 v) {
    const Vec2 min = OffsetMin(n);
    n.SetSizeDelta(v - min);
    n.SetAnchoredPosition(min + n.SizeDelta() * n.Pivot());
}

// Unlike the horizontal grid this does not refresh, so cells already bound reach a new listener
// only at their next cellUpdate.
int ScrollGridVertical::AddCellListener(CellListener call) {
    m_listeners.emplace_back(m_nextListener, std::move(call));
    return m_nextListener++;
}

void ScrollGridVertical::RemoveCellListener(int id) {
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void ScrollGridVertical::SetMargin(float left, float right, float top, float bottom) {
    marginLeft = left;
    marginRight = right;
    marginTop = top;
    marginBottom = bottom;
}

// Needs col of at least 1, which the default and Init both provide. 10 items in 3 columns make 4
// rows.
int ScrollGridVertical::allRow() const {
    return static_cast<int>(std::ceil(static_cast<float>(cellCount) / static_cast<float>(col)));
}

void ScrollGridVertical::Init() {
    Node* temp = tempCell.TryGet();
    if (!temp) {
        Log::Error("tempCell不能为空！");
        return;
    }
    inited = true;
    temp->SetActive(false);
    Node& self = GetNode();
    ScrollRect& scroll = self.AddComponent<ScrollRect>();
    scroll.vertical = true;
    scroll.horizontal = false;
    scrollRect = scroll;

    Node& viewport = self.AddChild("Viewport");
    viewport.SetRect(true);
    viewport.SetLocalScale(Vec3(1.f));
    viewport.SetAnchors(Vec2(0.f), Vec2(1.f));
    viewport.SetPivot(Vec2(0.5f));
    viewport.SetSizeDelta(Vec2(0.f));
    viewport.SetAnchoredPosition(Vec2(0.f));
    SetOffsetMax(viewport, {-marginRight, -marginTop});
    SetOffsetMin(viewport, {marginLeft, marginBottom});
    Mask& mask = viewport.AddComponent<Mask>();
    mask.showMaskGraphic = false;
    viewportMask = mask;
    viewport.AddComponent<Image>();
    scroll.SetViewport(&viewport);
    m_viewport = viewport;

    if (Node* bar = scrollbar.TryGet()) {
        Node& copy = Instantiate(*bar, &self);
        copy.SetLocalScale(Vec3(1.f));
        SetOffsetMax(copy, {OffsetMax(copy).x, -50.f});
        SetOffsetMin(copy, {OffsetMin(copy).x, 50.f});
    }

    // A 700 x 500 view with a 160 x 80 template and spacing 20 gives col 4, row 5 and 30 left over
    // on each side, which XOffset uses only when cellAlignment is 1. A template of width 0 gets a
    // single column.
    const Vec2 view = viewport.Size();
    cellWidth = temp->SizeDelta().x;
    cellHeight = temp->SizeDelta().y + spacing;
    col = cellWidth == 0.f ? 1 : std::max(1, static_cast<int>(view.x / cellWidth));
    row = cellHeight > 0.f ? static_cast<int>(std::ceil(view.y / cellHeight)) : 1;
    cellOffsetX = (view.x - cellWidth * static_cast<float>(col)) * 0.5f;

    // These are copied once, so the movement, elasticity and deceleration setters must be called
    // before Init to take effect here.
    scroll.movement = movementType;
    scroll.elasticity = elasticity;
    scroll.decelerationRate = decelerationRate;

    Node& content = viewport.AddChild("Content");
    content.SetRect(true);
    content.SetLocalScale(Vec3(1.f));
    content.SetAnchors(Vec2(0.f), Vec2(1.f));
    content.SetSizeDelta(Vec2(0.f));
    content.SetAnchoredPosition(Vec2(0.f));
    scroll.SetContent(&content);
    m_content = content;
    m_lastTop = OffsetMax(content).y;
    CreateCells();
}

void ScrollGridVertical::CreateCells() {
    Node* temp = tempCell.TryGet();
    Node* content = m_content.TryGet();
    if (!temp || !content) return;
    for (int i = 0; i <= row; ++i)
        for (int j = 0; j < col; ++j) {
            const int a = i * col + j;
            if (a >= cellCount || a < static_cast<int>(cellList.size())) continue;
            Node& cell = Instantiate(*temp, content);
            cell.SetActive(true);
            // Width 0 marks a template that stretches with the content. It keeps its anchors and
            // gets zero side offsets; other cells are anchored to the top left corner, from which
            // the positions below are measured.
            const bool stretch = cell.SizeDelta().x == 0.f;
            if (!stretch) cell.SetAnchors({0.f, 1.f}, {0.f, 1.f});
            if (stretch) {
                SetOffsetMin(cell, {0.f, OffsetMin(cell).y});
                SetOffsetMax(cell, {0.f, OffsetMax(cell).y});
            }
            cell.SetLocalScale(Vec3(1.f));
            cell.SetAnchoredPosition({XOffset() + cellWidth * 0.5f + cellWidth * static_cast<float>(j),
                                      -cellHeight * static_cast<float>(i) - cellHeight * 0.5f});
            cell.AddComponent<ScrollGridCell>().SetObjIndex(a);
            cellList.emplace_back(cell);
        }
    RefreshAllCells();
}

void ScrollGridVertical::RefreshAllCells() {
    for (auto& c : cellList)
        if (Node* cell = c.TryGet()) cellUpdate(*cell, false);
}

float ScrollGridVertical::SetCellCount(int count) {
    cellCount = std::max(0, count);
    if (!inited) Init();
    Node* content = m_content.TryGet();
    Node* viewport = m_viewport.TryGet();
    if (!content || !viewport) return 0.f;
    // The top edge stays, so the scroll position survives. 10 rows of 100 in a 500 view with top 0
    // give minY -500 and a height of 1000; a shorter total falls back to top, which leaves the
    // content as tall as the view.
    const float total = paddingBottom + cellHeight * static_cast<float>(allRow());
    const float top = OffsetMax(*content).y;
    const float minY = std::min(top, top + viewport->Size().y - total);
    SetOffsetMin(*content, {0.f, minY});
    CreateCells();
    return minY;
}

void ScrollGridVertical::cellUpdate(Node& cell, bool fromScroll) {
    const Vec2 at = cell.AnchoredPosition();
    int x = cellWidth == 0.f ? 0 : static_cast<int>(std::ceil((at.x - cellWidth * 0.5f - XOffset()) / cellWidth));
    // ceil can push a last-column cell one too far on a tiny rounding error, which would give it
    // the first item of the next row.
    x = std::min(x, col - 1);
    // Rounding to the nearest row absorbs the half spacing that ScrollToIndex adds: with pitch
    // 100, y = -340 gives -2.9 and so row 3.
    const int y = cellHeight == 0.f ? 0 : std::abs(RoundHalfEven((at.y + cellHeight * 0.5f) / cellHeight));
    auto* grid = cell.GetComponent<ScrollGridCell>();
    if (!grid) return;
    const int index = x + y * col;
    grid->UpdatePos(x, y, index);
    if (index < cellCount && y < allRow()) {
        if (!cell.ActiveSelf()) cell.SetActive(true);
        // Listeners may add or remove listeners; walk a copy.
        const auto listeners = m_listeners;
        for (const auto& [id, call] : listeners) call(*grid);
    } else {
        cell.SetActive(false);
    }
    // Fires once for each cell that wraps, hidden ones included, so one scroll can raise it
    // several times. Refreshes and ScrollToIndex pass false and stay silent.
    if (fromScroll && onScroll) onScroll();
}

void ScrollGridVertical::LateUpdate() {
    // The scroll view moves the content; a changed top edge is a scroll event.
    if (Node* content = m_content.TryGet()) {
        const float top = OffsetMax(*content).y;
        if (top != m_lastTop) {
            // Stored before the call, so a listener that calls ScrollToIndex does not have its
            // newer value overwritten.
            m_lastTop = top;
            OnValueChange();
        }
    }
}

void ScrollGridVertical::OnValueChange() {
    Node* content = m_content.TryGet();
    if (!content) return;
    const float contentTop = OffsetMax(*content).y;
    const float contentHeight = content->Size().y;
    const float wrap = cellHeight * static_cast<float>(row + 1);
    for (auto& c : cellList) {
        Node* cell = c.TryGet();
        if (!cell) continue;
        const Vec2 at = cell->AnchoredPosition();
        const float top = contentTop + at.y;
        // top is the cell's centre seen from the view's top edge, positive above it. With pitch
        // 100 and row 5, wrap is 600: content at 110 puts the cell at -50 on 60, so it drops to
        // -650 if the content reaches that far down. Whole-row moves keep the rows aligned.
        if (top > cellHeight * 0.5f) {
            const float newY = at.y - wrap;
            if (newY > -contentHeight) {
                cell->SetAnchoredPosition({at.x, newY});
                cellUpdate(*cell, true);
            }
        } else if (top < cellHeight * 0.5f - wrap) {
            const float newY = at.y + wrap;
            if (newY < 0.f) {
                cell->SetAnchoredPosition({at.x, newY});
                cellUpdate(*cell, true);
            }
        }
    }
}

void ScrollGridVertical::ScrollToIndex(int index, bool forceScroll, float curMinY) {
    Node* content = m_content.TryGet();
    if (!content) return;
    const float h = OffsetMax(*content).y - OffsetMin(*content).y;
    const float top = cellHeight * static_cast<float>(index);
    SetOffsetMax(*content, {0.f, top});
    SetOffsetMin(*content, {0.f, top - h});
    m_lastTop = top;
    // By now the content has moved; only the cells are left alone. curMinY is compared exactly, so
    // it should be a lower offset obtained earlier, such as the result of SetCellCount.
    if (!forceScroll && top - h == curMinY) return;
    for (size_t k = 0; k < cellList.size(); ++k) {
        Node* cell = cellList[k].TryGet();
        if (!cell) continue;
        // Relies on cellList keeping its creation order, col cells to a row. With col 4, pitch 100
        // and spacing 20, index 3 puts cell 9 at -350 - 200 + 10 = -540, which cellUpdate reads as
        // row 5.
        const float y = -(top + cellHeight * 0.5f) - cellHeight * static_cast<float>(static_cast<int>(k) / col) + spacing * 0.5f;
        cell->SetAnchoredPosition({cell->AnchoredPosition().x, y});
        cellUpdate(*cell, false);
    }
}

} // namespace brindle
