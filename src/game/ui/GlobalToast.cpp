/*
 * Shows short messages in forms that close themselves after ShowSeconds. GlobalToast shows one at
 * a time: Show opens the form when none is up or loading and otherwise queues the text, and
 * OnClose hands the next queued text back to Show. The static line joins the two. GlobalToast2 has
 * no queue and picks a panel by style.
 */
#include "game/ui/GlobalToast.h"

#include "game/core/YieldHepler.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <deque>

namespace brindle {

namespace {
struct ToastLine {
    std::string showing;
    std::deque<std::string> waiting;
};
ToastLine& Line() {
    static ToastLine line;
    return line;
}

// A form still loading counts as up; otherwise two calls in quick succession would open two
// toasts.
bool ToastUp() {
    UIComponent& ui = GameFramework::Instance().UI();
    if (UIComponentExtend::HasUIForm(ui, UIFormType::GlobalToast)) return true;
    const auto asset = FormAssets::PathOf(static_cast<int>(UIFormType::GlobalToast));
    return asset && ui.IsLoadingUIForm(*asset);
}
} // namespace

void GlobalToast::Show(const std::string& text) {
    ToastLine& line = Line();
    if (ToastUp()) {
        // Only the newest text is compared. While "A" shows, another "A" is dropped, "B" waits, a
        // second "B" is dropped, but a further "A" waits again.
        const std::string& last = line.waiting.empty() ? line.showing : line.waiting.back();
        if (text != last) line.waiting.push_back(text);
        return;
    }
    // Set before the form opens, so that a repeat arriving during loading is already recognised.
    line.showing = text;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Toast", text);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::GlobalToast),
                                  GuiParams::AsUserData(std::move(bag)));
}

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

void GlobalToast::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    ToastLine& line = Line();
    line.showing.clear();
    if (isShutdown) {
        // On shutdown the queue is emptied, so no toast opens while the UI goes down and none
        // carries over.
        line.waiting.clear();
        return;
    }
    if (line.waiting.empty()) return;
    // The next one opens on the next frame, once this form has left the UI.
    YieldHepler::CallAfterOnFrame([] {
        ToastLine& next = Line();
        // The queue may have changed during the frame in between, so it is checked again.
        if (next.waiting.empty()) return;
        // The text leaves the queue before Show runs, because Show may append to the same queue:
        // if another toast opened in the meantime, this text waits again at the back.
        std::string text = std::move(next.waiting.front());
        next.waiting.pop_front();
        Show(text);
    });
}

void GlobalToast2::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    Node* style1 = GetRef("Style1");
    Node* style2 = GetRef("Style2");
    // Both panels start hidden, since only the chosen one is switched on below.
    if (style1) style1->SetActive(false);
    if (style2) style2->SetActive(false);
    const ToastStyle style = m_Params ? m_Params->GetEnumParams<ToastStyle>("ToastStyle") : ToastStyle::Style1;
    const std::string message = m_Params ? m_Params->GetStringParams("Message") : "";
    auto show = [&](Node* panel, const char* textTag) {
        if (auto* label = GetRef<Label>(textTag)) label->SetText(message);
        if (!panel) return;
        panel->SetActive(true);
        // Starts with no height and unfolds vertically to full size.
        panel->SetLocalScale({1.f, 0.f, 1.f});
        Tween::Scale(Ref<Node>(*panel), Vec3{1.f, 1.f, 1.f}, 0.15f);
    };
    // Any other style shows neither panel, yet the form still closes after its time.
    if (style == ToastStyle::Booster) show(style2, "Toast2");
    else if (style == ToastStyle::Style1) show(style1, "Toast1");
    StartRoutine(CloseLater());
}

Routine GlobalToast2::CloseLater() {
    co_await Wait(ShowSeconds);
    Close(true);
}

} // namespace brindle
