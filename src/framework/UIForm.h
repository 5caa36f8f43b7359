// One open interface form as the form manager keeps it: its serial id, template, group, place
// in the group, pause and cover state, and the node built from its template. Shared by identity:
// the open-success event hands the same record the manager holds.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/UIFormLogic.h"

#include "engine/object/Ref.h"

#include <memory>
#include <string>

namespace brindle {

class BuiltState;
class Node;
class Template;

class UIForm {
public:
    int SerialId() const { return m_serialId; }
    const std::string& AssetName() const { return m_assetName; }
    const std::string& GroupName() const { return m_groupName; }
    // 1 is the bottom of the group; the top form has the group's form count.
    int DepthInGroup() const { return m_depthInGroup; }
    bool PauseCoveredUIForm() const { return m_pauseCovered; }
    bool IsPaused() const { return m_paused; }
    bool IsCovered() const { return m_covered; }
    bool IsOpen() const { return m_open; }
    Ref<Node> NodeRef() const { return m_node; }
    Ref<UIFormLogic> Logic() const { return m_logic; }
    template <class T> T* LogicAs() const { return dynamic_cast<T*>(m_logic.TryGet()); }

private:
    friend class UIComponent;
    friend class UIGroup;
    int m_serialId = 0;
    std::string m_assetName;
    std::string m_groupName;
    int m_depthInGroup = 0;
    bool m_pauseCovered = false;
    bool m_paused = false;
    bool m_covered = false;
    bool m_open = false;
    Ref<Node> m_node;
    Ref<UIFormLogic> m_logic;
    // How the tree stood when built, for a form whose tree is kept when it closes.
    std::shared_ptr<const BuiltState> m_built;
    std::shared_ptr<const Template> m_prototype;
};

} // namespace brindle
