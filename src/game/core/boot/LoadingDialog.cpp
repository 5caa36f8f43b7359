#include "game/core/boot/LoadingDialog.h"

#include "game/tables/config/LocalizationUtils.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LoadingDialog, "LoadingDialog", [](FieldList<LoadingDialog>&) {});

namespace {

void Turn(Node& spinner, float degrees) {
    spinner.SetLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3(0.f, 0.f, 1.f)));
}

} // namespace

void LoadingDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    m_spin = 0.f;
    if (Node* spinner = GetRef("Loading")) Turn(*spinner, 0.f);
    const bool purchase = m_Params && m_Params->GetBoolParams("isPurchase");
    if (auto* text = GetRef<Label>("Text"))
        text->SetText(LocalizationUtils::GetString(purchase ? PurchaseTextKey : LoadingTextKey,
                                                   purchase ? "Completing your purchase..." : "Loading..."));
    // The form's own time limit; its routines stop when it closes, which cancels the limit.
    const float duration = m_Params ? m_Params->GetFloatParams("Duration") : 0.f;
    Ref<LoadingDialog> self(*this);
    StartRoutine(DelayAction(duration, [self] {
        if (LoadingDialog* dialog = self.TryGet()) dialog->Close(true);
    }));
}

void LoadingDialog::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Endless and steady: the angle wraps so a long wait keeps its precision.
    m_spin = std::fmod(m_spin - 360.f * elapseSeconds / SpinSeconds, 360.f);
    if (Node* spinner = GetRef("Loading")) Turn(*spinner, m_spin);
}

} // namespace brindle
