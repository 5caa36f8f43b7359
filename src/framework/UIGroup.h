// A layer of interface forms drawn at one depth ("Default-0", "Loading-0", "UIForm-0"): groups
// of higher depth draw above lower ones, and within a group the newest form is on top. A form
// opened with "pause covered forms" pauses every form below it in its group; every form below
// the top one is covered.
#pragma once
#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Node;
class UIForm;

class UIGroup {
public:
    UIGroup(std::string name, int depth, Node& node);

    const std::string& Name() const { return m_name; }
    int Depth() const { return m_depth; }
    // Pausing the group pauses all its forms.
    bool IsPaused() const { return m_pause; }
    void SetPaused(bool pause);
    Ref<Node> NodeRef() const { return m_node; }

    size_t FormCount() const { return m_forms.size(); }
    // Top first.
    const std::vector<std::shared_ptr<UIForm>>& Forms() const { return m_forms; }
    std::shared_ptr<UIForm> CurrentForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }
    bool HasForm(int serialId) const;

private:
    friend class UIComponent;
    void AddOnTop(std::shared_ptr<UIForm> form);
    bool Remove(int serialId);
    bool MoveToTop(int serialId);
    // Recomputes depth, pause and cover of every form and runs the hooks of what changed.
    void Refresh();
    void Update(float elapsedSeconds, float realElapsedSeconds);

    std::string m_name;
    int m_depth;
    bool m_pause = false;
    Ref<Node> m_node;
    std::vector<std::shared_ptr<UIForm>> m_forms;
};

} // namespace brindle
