#include "framework/UIGroup.h"

#include "framework/UIForm.h"

#include "engine/core/Errors.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

UIGroup::UIGroup(std::string name, int depth, Node& node) : m_name(std::move(name)), m_depth(depth), m_node(node) {}

void UIGroup::SetPaused(bool pause) {
    if (m_pause == pause) return;
    m_pause = pause;
    Refresh();
}

bool UIGroup::HasForm(int serialId) const {
    return std::any_of(m_forms.begin(), m_forms.end(), [&](const auto& f) { return f->SerialId() == serialId; });
}

void UIGroup::AddOnTop(std::shared_ptr<UIForm> form) { m_forms.insert(m_forms.begin(), std::move(form)); }

bool UIGroup::Remove(int serialId) {
    auto it = std::find_if(m_forms.begin(), m_forms.end(), [&](const auto& f) { return f->SerialId() == serialId; });
    if (it == m_forms.end()) return false;
    m_forms.erase(it);
    return true;
}

bool UIGroup::MoveToTop(int serialId) {
    auto it = std::find_if(m_forms.begin(), m_forms.end(), [&](const auto& f) { return f->SerialId() == serialId; });
    if (it == m_forms.end()) return false;
    std::rotate(m_forms.begin(), it, it + 1);
    return true;
}

void UIGroup::Refresh() {
    // Walk from the top: the first form is revealed, the rest covered; once a form that pauses
    // what it covers is passed (or the group is paused), every form below is paused.
    // The hooks run on a copy, as a hook may open or close forms of this group.
    const std::vector<std::shared_ptr<UIForm>> forms = m_forms;
    bool pause = m_pause;
    bool covered = false;
    int depth = static_cast<int>(forms.size());
    for (const auto& form : forms) {
        UIFormLogic* logic = form->m_logic.TryGet();
        if (form->m_depthInGroup != depth) {
            form->m_depthInGroup = depth;
            if (logic) Guarded("form depth hook", [&] { logic->OnDepthChanged(m_depth, depth); });
        }
        --depth;

        if (pause) {
            if (!form->m_covered) {
                form->m_covered = true;
                if (logic) Guarded("form cover hook", [&] { logic->OnCover(); });
            }
            if (!form->m_paused) {
                form->m_paused = true;
                if (logic) Guarded("form pause hook", [&] { logic->OnPause(); });
            }
            continue;
        }

        if (form->m_paused) {
            form->m_paused = false;
            if (logic) Guarded("form resume hook", [&] { logic->OnResume(); });
        }
        if (form->m_pauseCovered) pause = true;

        if (covered) {
            if (!form->m_covered) {
                form->m_covered = true;
                if (logic) Guarded("form cover hook", [&] { logic->OnCover(); });
            }
        } else {
            if (form->m_covered) {
                form->m_covered = false;
                if (logic) Guarded("form reveal hook", [&] { logic->OnReveal(); });
            }
            covered = true;
        }
    }
    // Draw order follows the group order: bottom form first among the group's children.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (Node* node = (*it)->m_node.TryGet()) node->SetAsLastSibling();
}

void UIGroup::Update(float elapsedSeconds, float realElapsedSeconds) {
    const std::vector<std::shared_ptr<UIForm>> forms = m_forms;
    for (const auto& form : forms) {
        if (form->m_paused || !form->m_open) continue;
        if (UIFormLogic* logic = form->m_logic.TryGet())
            Guarded("form update", [&] { logic->OnUpdate(elapsedSeconds, realElapsedSeconds); });
    }
}

} // namespace brindle
