// The typed list screens derive from: it adds a recycling grid at Init, configures it from its
// overridable settings and hands each visible cell its data item. C is the cell component, which
// shows one item of type D through SetData.
#pragma once

#include "engine/render/Mask.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "game/ui/widgets/ScrollGridCell.h"
#include "game/ui/widgets/ScrollGridVertical.h"

#include <functional>
#include <vector>

namespace brindle {

// BetterScrollList does not require this base: it calls SetData on C directly, so a C with a
// fitting SetData is enough.
template <class D> class IBetterScrollListItem {
public:
    virtual ~IBetterScrollListItem() = default;
    virtual void SetData(const D& data) = 0;
};

struct ListMargin {
    float left = 20.f, right = 0.f, top = 20.f, bottom = 20.f;
};

// Set tempCell before Init, which hands it to the grid once. The virtual settings are also read
// only there, so a changed value has no effect on a grid already made.
template <class C, class D> class BetterScrollList : public Component {
public:
    Ref<Node> tempCell;
    Ref<ScrollGridVertical> scrollGridVertical;
    // Only the pointer is kept, so the vector must stay alive while cells can still be updated,
    // and UpdateList has to run again after its size changes.
    const std::vector<D>* list = nullptr;   // owned by the caller

    virtual ScrollMovement movementType() const { return ScrollMovement::Elastic; }
    virtual float elasticity() const { return 0.1f; }
    virtual float scrollSensitivity() const { return 1.f; }
    virtual float decelerationRate() const { return 0.135f; }
    virtual float spacing() const { return 8.f; }
    virtual ListMargin margin() const { return {}; }
    virtual float paddingBottom() const { return 0.f; }
    virtual int cellAlignment() const { return 0; }

    virtual void OnCellUpdate(ScrollGridCell& cell) {
        // The grid's cell count changes only through the update methods, so a list that has shrunk
        // since can be asked for an index past its end; such a cell keeps what it shows.
        if (!list || cell.index() >= static_cast<int>(list->size())) return;
        if (auto* c = cell.GetNode().template GetComponent<C>()) c->SetData((*list)[cell.index()]);
    }
    virtual void ScrollToTop() { ScrollToIndex(0); }

    void Init(std::function<void()> onScroll = {}) {
        auto& grid = GetNode().template AddComponent<ScrollGridVertical>();
        scrollGridVertical = grid;
        grid.movementType = movementType();
        grid.elasticity = elasticity();
        grid.scrollSensitivity = scrollSensitivity();
        grid.decelerationRate = decelerationRate();
        grid.tempCell = tempCell;
        grid.cellAlignment = cellAlignment();
        // The listener goes in before the first cell count is set, so cells made for that count
        // can already receive their data.
        grid.AddCellListener([this](ScrollGridCell& cell) { OnCellUpdate(cell); });
        grid.SetItemSpacing(spacing());
        const ListMargin m = margin();
        grid.SetMargin(m.left, m.right, m.top, m.bottom);
        grid.SetPaddingBottom(paddingBottom());
        // Does nothing when no list has been given yet; the first UpdateList with items then fills
        // the grid. The scroll callback is assigned afterwards and is therefore not yet in place
        // during this first fill.
        UpdateList();
        grid.onScroll = std::move(onScroll);
    }
    void UpdateList(const std::vector<D>& items, bool updateMask) {
        list = &items;
        UpdateList();
        if (updateMask) UpdateMask();
    }
    void UpdateList() {
        if (auto* grid = scrollGridVertical.TryGet(); grid && list) grid->SetCellCount(static_cast<int>(list->size()));
    }
    // Sets the new count before asking for the index, so that the target is looked up among the
    // new cells, and passes the value SetCellCount returns on to the scroll call. Before Init only
    // the list is stored.
    void UpdateListWithScrollTo(const std::vector<D>& items, int targetIdx) {
        list = &items;
        if (auto* grid = scrollGridVertical.TryGet(); grid && list) {
            const float minY = grid->SetCellCount(static_cast<int>(list->size()));
            grid->ScrollToIndex(targetIdx, false, minY);
        }
    }
    void ScrollToItem(int index) { ScrollToIndex(index); }
    // Five items give index 4; an empty or absent list gives -1, which is passed on to the grid.
    void SrcollToBottom() { ScrollToIndex(list ? static_cast<int>(list->size()) - 1 : -1); }
    void DelayScrollToItem(int index, float delay) {
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies its parameters into its frame, while captures would stay in the temporary lambda,
        // gone by the time the wait ends.
        StartRoutine([](BetterScrollList* self, int index, float delay) -> Routine {
            co_await Wait(delay);
            self->ScrollToIndex(index);
        }(this, index, delay));
    }
    // Switches the mask off and on again, which leaves it enabled even if it was disabled before.
    void UpdateMask() {
        Mask* mask = GetViewPortMask();
        if (!mask) return;
        mask->SetEnabled(false);
        mask->SetEnabled(true);
    }
    // Null before Init, and again once the grid or its mask is gone.
    Mask* GetViewPortMask() const {
        auto* grid = scrollGridVertical.TryGet();
        return grid ? grid->viewportMask.TryGet() : nullptr;
    }

private:
    void ScrollToIndex(int index) {
        if (auto* grid = scrollGridVertical.TryGet()) grid->ScrollToIndex(index, true, 0.f);
    }
};

} // namespace brindle
