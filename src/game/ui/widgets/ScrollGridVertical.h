// A vertical recycling grid. It builds its own scroll view, viewport and content, creates only
// the cells that fit the viewport plus one row, and moves a cell that leaves at one edge to the
// other, binding it to its new data index. Listeners hear every binding.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace brindle {

class Mask;
class ScrollGridCell;

class ScrollGridVertical : public Component {
public:
    using CellListener = std::function<void(ScrollGridCell&)>;
    using Callback = std::function<void()>;

    Ref<Node> tempCell;
    Ref<Node> scrollbar;
    Ref<Mask> viewportMask;
    int cellCount = 0;
    float cellWidth = 0.f;
    float cellHeight = 0.f;
    float cellOffsetX = 0.f;
    Ref<ScrollRect> scrollRect;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    float scrollSensitivity = 1.f;
    float decelerationRate = 0.135f;
    int row = 0;
    int col = 1;
    int cellAlignment = 0;
    std::vector<Ref<Node>> cellList;
    bool inited = false;
    Callback onScroll;
    float spacing = 20.f;
    float marginLeft = 0.f, marginRight = 0.f, marginBottom = 0.f, marginTop = 0.f;
    float paddingBottom = 0.f;

    // Listeners are told in the order added; the returned id removes one.
    int AddCellListener(CellListener call);
    void RemoveCellListener(int id);

    void SetMovementType(ScrollMovement type) { movementType = type; }
    void SetElasticity(float value) { elasticity = value; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    void SetItemSpacing(float value) { spacing = value; }
    void SetMargin(float left, float right, float top, float bottom);
    void SetPaddingBottom(float bottom) { paddingBottom = bottom; }

    // Sets the number of items (building the grid on first use); gives back the content's lower offset.
    float SetCellCount(int count);
    void Init();
    void CreateCells();
    void RefreshAllCells();
    void cellUpdate(Node& cell, bool fromScroll);
    void OnValueChange();
    // Puts row `index` at the top; cells are re-placed unless nothing moved and forceScroll is off.
    void ScrollToIndex(int index, bool forceScroll, float curMinY);
    int allRow() const;

    Node* Viewport() const { return m_viewport.TryGet(); }
    Node* Content() const { return m_content.TryGet(); }
    std::string_view TypeName() const override { return "ScrollGridVertical"; }

protected:
    void LateUpdate() override;

private:
    float XOffset() const { return cellAlignment == 1 ? cellOffsetX : 0.f; }
    Ref<Node> m_viewport, m_content;
    std::vector<std::pair<int, CellListener>> m_listeners;
    int m_nextListener = 1;
    float m_lastTop = 0.f;
};

// Offsets of a rect node from its anchor corners (lower left and upper right).
Vec2 OffsetMin(const Node& n);
Vec2 OffsetMax(const Node& n);
void SetOffsetMin(Node& n, Vec2 v);
void SetOffsetMax(Node& n, Vec2 v);

} // namespace brindle
