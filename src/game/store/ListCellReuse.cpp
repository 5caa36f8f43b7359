#include "game/store/ListCellReuse.h"

#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/ui/BuiltState.h"

namespace brindle {

void ListCellReuse::Begin(Node* root) {
    if (m_last.empty() && root) root->DestroyChildren(true);
    m_now.clear();
    m_next = 0;
    m_keeping = true;
}

Node* ListCellReuse::Make(const Ref<Node>& prefab, Node* parent) {
    const Node* source = prefab.TryGet();
    if (!source || !parent) return nullptr;
    if (m_keeping && m_next < m_last.size()) {
        const Made& last = m_last[m_next];
        Node* cell = last.cell.TryGet();
        if (cell && last.prefab == source && last.parent == parent && cell->Parent() == parent) {
            ++m_next;
            m_now.push_back(last);
            if (m_restoreKept) {
                BuiltState::KillTweens(*cell);
                BuiltState::CopyOnto(*source, *cell);
            }
            cell->SetActive(true);
            return cell;
        }
    }
    // The shapes part here: what the last pass made from this step on is not this list's.
    if (m_keeping) DestroyUnkept();
    Node& copy = Instantiate(*source, parent);
    copy.SetActive(true);
    m_now.push_back({source, parent, Ref<Node>(copy)});
    return &copy;
}

void ListCellReuse::End() {
    if (m_keeping) DestroyUnkept();
    m_last = std::move(m_now);
    m_now.clear();
}

void ListCellReuse::Clear() {
    m_last.clear();
    m_now.clear();
    m_next = 0;
    m_keeping = false;
}

void ListCellReuse::DestroyUnkept() {
    // Later cells first: a grid's cells come after the grid.
    for (size_t i = m_last.size(); i-- > m_next;)
        if (Node* cell = m_last[i].cell.TryGet()) cell->DestroyImmediate();
    m_last.resize(m_next);
    m_keeping = false;
}

} // namespace brindle
