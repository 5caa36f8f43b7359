/*
 * Polls the pointer each frame and passes presses and releases to the registered listeners, held
 * as raw pointers, so a listener must unregister before it dies. A press that passes Unblocked
 * arms m_isClick, and a release that passes too makes it a click. The instance is made on first
 * use, on a node kept across scene loads.
 */
#include "game/ui/widgets/EasyInput.h"

#include "engine/input/Input.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIGroup.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EasyInput, "EasyInput", [](FieldList<EasyInput>&) {});

namespace {
Ref<EasyInput>& TheInstance() {
    static Ref<EasyInput> instance;
    return instance;
}
} // namespace

EasyInput& EasyInput::Instance() {
    if (auto* existing = TheInstance().TryGet()) return *existing;
    Node& node = World::Instance().Launcher().CreateRoot("EasyInput");
    node.DontDestroyOnLoad();
    EasyInput& made = node.AddComponent<EasyInput>();
    TheInstance() = made;
    return made;
}

void EasyInput::OnDestroy() {
    // Only the registered instance empties the reference, after which Instance() makes a new one.
    if (TheInstance().TryGet() == this) TheInstance().Reset();
}

void EasyInput::Register(InputListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end()) m_listeners.push_back(&listener);
}

void EasyInput::UnRegister(InputListener& listener) { std::erase(m_listeners, &listener); }

void EasyInput::AddIgnoreUI(Node& node) {
    if (std::find(m_raycastableUI.begin(), m_raycastableUI.end(), Ref<Node>(node)) == m_raycastableUI.end())
        m_raycastableUI.emplace_back(node);
}

void EasyInput::RemoveIgnoreUI(Node& node) { std::erase(m_raycastableUI, Ref<Node>(node)); }

bool EasyInput::CanRaycase() const {
    const auto hits = EventSystem::Instance().RaycastAll(Input::Instance().PointerPosition());
    if (hits.empty()) return true;
    // Only the front hit counts: a listed node lying under other UI does not let the touch
    // through.
    const Node* first = hits.front().node.TryGet();
    return first && std::find(m_raycastableUI.begin(), m_raycastableUI.end(), Ref<Node>(const_cast<Node*>(first))) != m_raycastableUI.end();
}

int EasyInput::DefaultGroupFormCount() {
    const UIGroup* group = GameFramework::Instance().UI().GetUIGroup("Default-0");
    // A group that does not exist counts as no forms, so it never blocks.
    return group ? static_cast<int>(group->FormCount()) : 0;
}

bool EasyInput::Unblocked() const {
    const bool overUI = !EventSystem::Instance().RaycastAll(Input::Instance().PointerPosition()).empty();
    return !overUI || (CanRaycase() && DefaultGroupFormCount() <= 1);
}

void EasyInput::Update() {
    const Input& input = Input::Instance();
    if (input.PointerDown()) {
        if (Unblocked()) {
            m_isClick = true;
            // The loop runs over a copy, so a callback may register or unregister without
            // invalidating the iteration.
            const auto listeners = m_listeners;
            for (InputListener* l : listeners) l->OnMouseDown();
        }
    } else if (input.PointerUp()) {
        const auto listeners = m_listeners;
        if (Unblocked() && m_isClick)
            for (InputListener* l : listeners) l->OnMouseClick();
        // Cleared on a blocked release as well, so an old press cannot pair with a later release.
        // Up is sent even over UI, which lets listeners end what a down began.
        m_isClick = false;
        for (InputListener* l : listeners) l->OnMouseUp();
    }
}

} // namespace brindle
