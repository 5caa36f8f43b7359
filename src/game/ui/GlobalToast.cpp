#include "game/ui/GlobalToast.h"

#include "game/ui/UIManager.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GlobalToast, "GlobalToast", [](FieldList<GlobalToast>&) {});
BRINDLE_REGISTER_COMPONENT(GlobalToast2, "GlobalToast2", [](FieldList<GlobalToast2>&) {});

void GlobalToast::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    GetNode().SetLocalScale({0.5f, 0.5f, 1.f});
    Tween::Scale(Ref<Node>(GetNode()), Vec3{1.f, 1.f, 1.f}, 0.3f).SetEase(Ease::OutBack);
    if (auto* label = GetRef<Label>("Toast")) label->SetText(m_Params ? m_Params->GetStringParams("Toast") : "");
    StartRoutine(CloseLater());
}

Routine GlobalToast::CloseLater() {
    co_await Wait(ShowSeconds);
    Close(true);
}

void GlobalToast2::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    Node* style1 = GetRef("Style1");
    Node* style2 = GetRef("Style2");
    if (style1) style1->SetActive(false);
    if (style2) style2->SetActive(false);
    const ToastStyle style = m_Params ? m_Params->GetEnumParams<ToastStyle>("ToastStyle") : ToastStyle::Style1;
    const std::string message = m_Params ? m_Params->GetStringParams("Message") : "";
    auto show = [&](Node* panel, const char* textTag) {
        if (auto* label = GetRef<Label>(textTag)) label->SetText(message);
        if (!panel) return;
        panel->SetActive(true);
        panel->SetLocalScale({1.f, 0.f, 1.f});
        Tween::Scale(Ref<Node>(*panel), Vec3{1.f, 1.f, 1.f}, 0.15f);
    };
    if (style == ToastStyle::Booster) show(style2, "Toast2");
    else if (style == ToastStyle::Style1) show(style1, "Toast1");
    StartRoutine(CloseLater());
}

Routine GlobalToast2::CloseLater() {
    co_await Wait(ShowSeconds);
    Close(true);
}

} // namespace brindle
