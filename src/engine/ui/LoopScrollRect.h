// A vertical scroll view over a long (or endless) run of same-sized cells that holds only the
// cells in sight: cells come from an object source as they scroll in, go back to it as they
// scroll out, and a data source fills each with its item. With reverseDirection the first item
// stands at the bottom and the run grows upward. It drives the ScrollRect on the same node.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <deque>

namespace brindle {

class Node;
class ScrollRect;

class LoopScrollPrefabSource {
public:
    virtual ~LoopScrollPrefabSource() = default;
    virtual Node* GetObject(int index) = 0;
    virtual void ReturnObject(Node& cell) = 0;
};

class LoopScrollDataSource {
public:
    virtual ~LoopScrollDataSource() = default;
    virtual void ProvideData(Node& cell, int index) = 0;
};

class LoopScrollRect : public Component {
public:
    LoopScrollPrefabSource* prefabSource = nullptr;
    LoopScrollDataSource* dataSource = nullptr;
    int totalCount = 0;          // below 0: endless
    bool reverseDirection = false;
    float spacing = 0.f;

    // Returns every cell, then shows the run from item startItem at the leading edge.
    void RefillCells(int startItem = 0);
    // Returns every cell to the source.
    void ClearCells();
    // Re-fills the cells in sight with their data, keeping the scroll position.
    void RefreshCells();

    int FirstItem() const { return m_first; }
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    std::string_view TypeName() const override { return "LoopScrollRect"; }

protected:
    void LateUpdate() override;

private:
    ScrollRect* Scroll() const;
    float Pitch() const { return m_cellHeight + spacing; }
    // How far the content has moved from its start, in the direction the items run.
    float Travel() const;
    void SetTravel(float travel);
    void UpdateContentSize();
    void Sync();
    void Place(Node& cell, int item) const;
    bool Valid(int item) const { return item >= 0 && (totalCount < 0 || item < totalCount); }

    std::deque<Ref<Node>> m_cells;   // items m_first .. m_first + size - 1
    int m_first = 0;
    float m_cellHeight = 0.f;
};

} // namespace brindle
