// The horizontal twin of the recycling grid: rows that fit the viewport, the columns in sight
// plus one, cells moved from one edge to the other as the content scrolls, and a smooth scroll
// to a column in 40 steps.
#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace brindle {

class ScrollGridCell;
class ScrollRect;

class ScrollGridHorizontal : public Component {
public:
    using CellListener = std::function<void(ScrollGridCell&)>;

    Ref<Node> tempCell;
    int cellCount = 0;
    float cellWidth = 0.f;    // template width plus spacing: the column pitch
    float cellHeight = 0.f;
    Ref<ScrollRect> scrollRect;
    int row = 1;
    int col = 0;
    bool inited = false;
    std::vector<Ref<Node>> cellList;
    float spacing = 20.f;
    float marginLeft = 0.f, marginRight = 0.f, marginBottom = 0.f, marginTop = 0.f;
    bool enableVertical = false;
    bool enableHorizontal = true;

    void SetItemSpacing(float value) { spacing = value; }
    void SetMargin(float left, float right, float top, float bottom);
    // Also binds every cell at once.
    int AddCellListener(CellListener call);
    void RemoveCellListener(int id);
    void RefreshAllCells();
    void SetCellCount(int count);
    void Init();
    void CreateCells();
    void cellUpdate(Node& cell);
    void ChangeItemPosition();
    int allCol() const;
    void ScrollToIndext(int index, bool smoothScroll);
    void SmoothScrollToIndex(int index);

    Node* Content() const { return m_content.TryGet(); }
    std::string_view TypeName() const override { return "ScrollGridHorizontal"; }

protected:
    void LateUpdate() override;

private:
    Routine ScrollRight(float target, float distance);
    Routine ScrollLeft(float target, float distance);
    void Step(float target, float distance);
    Ref<Node> m_viewport, m_content;
    std::vector<std::pair<int, CellListener>> m_listeners;
    int m_nextListener = 1;
    float m_lastLeft = 0.f;
};

} // namespace brindle
