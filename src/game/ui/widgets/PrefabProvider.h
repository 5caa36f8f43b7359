// The object and data source of a looping scroll view: it clones cells from a template, keeps
// returned ones on a stack for reuse, and tells each cell its data index (counted from the other
// end when the view runs in reverse). Cells hear it through IScrollCell.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/LoopScrollRect.h"

#include <vector>

namespace brindle {

class IScrollCell {
public:
    virtual ~IScrollCell() = default;
    virtual void ScrollCellIndex(int index) = 0;
    virtual void ScrollCellReturn() {}
};

class PrefabProvider : public Component, public LoopScrollPrefabSource, public LoopScrollDataSource {
public:
    bool initOnStart = false;
    Ref<Node> item;
    int totalCount = -1;

    void InitPrefabProvider(int count);

    Node* GetObject(int index) override;
    void ReturnObject(Node& cell) override;
    void ProvideData(Node& cell, int idx) override;

    int PooledCount() const { return static_cast<int>(m_pool.size()); }
    std::string_view TypeName() const override { return "PrefabProvider"; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<LoopScrollRect> m_scroll;
    std::vector<Ref<Node>> m_pool;
};

} // namespace brindle
