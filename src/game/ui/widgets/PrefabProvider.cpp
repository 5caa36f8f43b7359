/*
 * Feeds a looping scroll view with cells and tells them which item to show. InitPrefabProvider
 * registers this component as both sources and starts a refill; cells then come from GetObject,
 * get their index in ProvideData and come back through ReturnObject. m_pool links the two ends,
 * holding returned cells until they are handed out again.
 */
#include "game/ui/widgets/PrefabProvider.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PrefabProvider, "PrefabProvider", [](FieldList<PrefabProvider>& f) {
    f.Add("initOnStart", &PrefabProvider::initOnStart).Add("item", &PrefabProvider::item).Add("totalCount", &PrefabProvider::totalCount);
});

void PrefabProvider::OnCreate() { m_scroll = GetNode().GetComponent<LoopScrollRect>(); }

void PrefabProvider::OnStart() {
    if (initOnStart) InitPrefabProvider(totalCount);
}

void PrefabProvider::InitPrefabProvider(int count) {
    totalCount = count;
    // Looks again in case this is called before OnCreate has found the scroll view.
    if (!m_scroll) m_scroll = GetNode().GetComponent<LoopScrollRect>();
    LoopScrollRect* scroll = m_scroll.TryGet();
    if (!scroll) return;
    scroll->prefabSource = this;
    scroll->dataSource = this;
    scroll->totalCount = count;
    // Comes last, because the refill draws on the sources and the count set above.
    scroll->RefillCells(0);
}

// The index is ignored: any cell will do, since ProvideData gives it its item afterwards. Null
// comes back when the pool has no live cell and there is no template.
Node* PrefabProvider::GetObject(int) {
    while (!m_pool.empty()) {
        Node* cell = m_pool.back().TryGet();
        m_pool.pop_back();
        // A pooled cell may have been destroyed meanwhile; its empty reference is dropped and the
        // next one tried.
        if (cell) {
            cell->SetActive(true);
            return cell;
        }
    }
    Node* temp = item.TryGet();
    if (!temp) return nullptr;
    Node& copy = Instantiate(*temp, &GetNode());
    copy.SetActive(true);
    return &copy;
}

void PrefabProvider::ReturnObject(Node& cell) {
    // Listeners are collected first, so no callback runs while the component list is being walked.
    // They hear of the return while the cell is still active.
    std::vector<IScrollCell*> listeners;
    for (size_t i = 0; i < cell.ComponentCount(); ++i)
        if (auto* l = dynamic_cast<IScrollCell*>(&cell.ComponentAt(i))) listeners.push_back(l);
    for (auto* l : listeners) l->ScrollCellReturn();
    cell.SetActive(false);
    cell.SetParent(&GetNode(), false);
    m_pool.emplace_back(cell);
}

void PrefabProvider::ProvideData(Node& cell, int idx) {
    const LoopScrollRect* scroll = m_scroll.TryGet();
    // In a reversed view of 10 items, idx 0 becomes 9 and idx 9 becomes 0.
    const int index = scroll && scroll->reverseDirection ? scroll->totalCount - 1 - idx : idx;
    bool told = false;
    for (size_t i = 0; i < cell.ComponentCount(); ++i)
        if (auto* l = dynamic_cast<IScrollCell*>(&cell.ComponentAt(i))) {
            l->ScrollCellIndex(index);
            told = true;
        }
    // The index is the cell's whole purpose; a cell that cannot take it is a template fault.
    if (!told) Log::Error("Scroll cell {} takes no index", cell.Name());
}

} // namespace brindle
