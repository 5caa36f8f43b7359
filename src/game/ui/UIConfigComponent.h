// The binding list every form template carries: the tags by which a form reaches its controls
// (GetRef) and by which its handlers are named ("OnClick_" + tag). Init stores the first record
// of each tag and has the handler form wire every record's control.
#pragma once
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace brindle {

class GuiForm;
class Node;

struct UIBindObject {
    std::string tag;
    Ref<Node> obj;
};

class UIConfigComponent : public Component {
public:
    std::vector<UIBindObject> bindObjectList;
    Ref<GuiForm> mOwnerUIHandler;

    void Init();
    // The owner when set, else the form on the same node.
    GuiForm* GetUIHandler() const;
    void AddBindObject(const std::string& tag, const UIBindObject& bindObject);
    const UIBindObject* GetBindEntityByTag(const std::string& tag) const;

private:
    std::map<std::string, UIBindObject> m_comBindObjectHash;
};

} // namespace brindle
