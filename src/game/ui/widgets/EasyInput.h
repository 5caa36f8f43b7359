// Touches for listeners that sit outside the UI (the merge board, the map): a touch counts only
// when it does not land on UI, or lands on UI that is set to let touches through while at most
// one form is open in the default UI group. Listeners hear down, click and up in the order they
// registered.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace brindle {

class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseClick() {}
    virtual void OnMouseUp() {}
};

class EasyInput : public Component {
public:
    static EasyInput& Instance();

    void Register(InputListener& listener);
    void UnRegister(InputListener& listener);
    void AddIgnoreUI(Node& node);
    void RemoveIgnoreUI(Node& node);
    // True when nothing of the UI is under the pointer, or the first thing hit lets touches through.
    bool CanRaycase() const;
    // Forms shown in the framework's "Default-0" group.
    static int DefaultGroupFormCount();

    std::string_view TypeName() const override { return "EasyInput"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool Unblocked() const;
    std::vector<InputListener*> m_listeners;
    std::vector<Ref<Node>> m_raycastableUI;
    bool m_isClick = false;
};

} // namespace brindle
