// The cells a store list made, in the order it made them, so that the list made again from rows
// of the same shape keeps its cells and fills them again in place instead of destroying and
// copying every one: the store is made again after each purchase and claim, and the chest bag
// after each pack. From the first cell that differs (another template or another parent) the
// rest is made afresh, so the list reads as if it were rebuilt whole.
#pragma once

#include "engine/object/Ref.h"

#include <vector>

namespace brindle {

class Node;

class ListCellReuse {
public:
    // With `restoreKept`, a kept cell first ends its tweens and takes its template's placement,
    // sizes, shown flags and colours again, for cells that move or fade while they show.
    explicit ListCellReuse(bool restoreKept = false) : m_restoreKept(restoreKept) {}

    // Starts a pass over the list's rows under `root`. With no cells to keep (the first pass, or
    // after Clear) every child of `root` goes, as a whole rebuild does.
    void Begin(Node* root);
    // A shown cell of `prefab` as the next child of `parent`: the last pass's cell at this step
    // when it came from the same template under the same parent, else a new copy. None without
    // either.
    Node* Make(const Ref<Node>& prefab, Node* parent);
    // Ends the pass: the last pass's cells this one did not keep are destroyed.
    void End();
    // Forgets every cell, for a list whose children were destroyed by its owner.
    void Clear();
    // Cells of the last pass wait to be kept.
    bool HasCells() const { return !m_last.empty(); }

private:
    struct Made {
        const Node* prefab = nullptr;
        const Node* parent = nullptr;
        Ref<Node> cell;
    };
    void DestroyUnkept();

    std::vector<Made> m_last, m_now;
    size_t m_next = 0;
    bool m_keeping = false;
    bool m_restoreKept = false;
};

} // namespace brindle
