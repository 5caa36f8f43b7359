// A plain list of cells cloned from a template under a parent: SetCount shows the first n and
// hides the rest, so rows come and go without being destroyed. T is the cell's component.
#pragma once

#include "engine/object/Clone.h"
#include "engine/object/Ref.h"
#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

// Keeps a pool of cells: Init stores the template and parent, SetCount reuses, clones or hides
// cells, and indexed access reads them back. Init has to come first, since no clone can be made
// without both template and parent. Cells are held by Ref, and SetCount puts a new clone in the
// place of one that no longer resolves.
template <class T> class SlotList {
public:
    void Init(T* temp, Node* parent, bool hide = true, bool useChildCom = false) {
        m_temp = temp;
        m_parent = parent;
        if (hide && temp) temp->GetNode().SetActive(false);
        m_slots.clear();
        // Children that already carry a T become the first slots, in child order; a template that
        // is itself a child of the parent is among them.
        if (useChildCom && parent)
            for (size_t i = 0; i < parent->ChildCount(); ++i)
                if (auto* t = parent->Child(i).template GetComponent<T>()) m_slots.emplace_back(t);
    }
    void SetCount(int count) {
        for (int i = 0; i < count; ++i) {
            T* slot = i < static_cast<int>(m_slots.size()) ? m_slots[i].TryGet() : nullptr;
            if (!slot) {
                slot = CreatSlot();
                if (!slot) return;
                if (i < static_cast<int>(m_slots.size())) m_slots[i] = slot;
                else m_slots.emplace_back(slot);
            }
            slot->GetNode().SetActive(true);
        }
        // The max keeps a negative count from wrapping to a huge index in the cast; such a count
        // hides all slots.
        for (size_t i = static_cast<size_t>(std::max(count, 0)); i < m_slots.size(); ++i)
            if (T* slot = m_slots[i].TryGet()) slot->GetNode().SetActive(false);
        m_count = count;
    }
    T* CreatSlot() {
        T* temp = m_temp.TryGet();
        Node* parent = m_parent.TryGet();
        if (!temp || !parent) return nullptr;
        Node& copy = Instantiate(temp->GetNode(), parent);
        copy.SetLocalPosition(Vec3(0.f));
        return copy.template GetComponent<T>();
    }
    T* GetSlot(int index) const {
        return index >= 0 && index < static_cast<int>(m_slots.size()) ? m_slots[index].TryGet() : nullptr;
    }
    T* operator[](int index) const { return GetSlot(index); }
    int GetSlotIndex(const T* slot) const {
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].TryGet() == slot) return static_cast<int>(i);
        return -1;
    }
    // Moves the slot to the end without destroying it or changing Count, so a later SetCount can
    // use it again: removing A from A, B, C leaves B, C, A.
    void RemovePrefab(T* slot) {
        const int at = GetSlotIndex(slot);
        if (at < 0) return;
        m_slots.erase(m_slots.begin() + at);
        m_slots.emplace_back(slot);
    }
    // Drops the template too, so Init is needed again before new cells can be made.
    void Clear() {
        m_temp.Reset();
        for (auto& s : m_slots)
            if (T* slot = s.TryGet()) slot->GetNode().Destroy();
        m_slots.clear();
    }
    int Count() const { return m_count; }
    // Hidden slots count here: after SetCount(5) and then SetCount(2) on an empty list this gives
    // 5, Count gives 2.
    int SlotCount() const { return static_cast<int>(m_slots.size()); }

private:
    Ref<T> m_temp;
    Ref<Node> m_parent;
    std::vector<Ref<T>> m_slots;
    int m_count = 0;
};

} // namespace brindle
