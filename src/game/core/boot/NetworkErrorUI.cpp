#include "game/core/boot/NetworkErrorUI.h"

#include "game/core/procedures/ProcedureBase.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NetworkErrorUI, "NetworkErrorUI", [](FieldList<NetworkErrorUI>&) {});

namespace {

Ref<NetworkErrorUI>& ShownRef() {
    static Ref<NetworkErrorUI> shown;
    return shown;
}

void SetLabel(Node& root, std::string_view path, const std::string& text) {
    if (Node* node = root.Find(path))
        if (auto* label = node->GetComponent<Label>()) label->SetText(text);
}

void Bind(Node& root, std::string_view path, NetworkErrorUI& window, void (NetworkErrorUI::*action)()) {
    if (Node* node = root.Find(path))
        if (auto* button = node->GetComponent<Button>()) button->onClick.Add(window, [&window, action] { (window.*action)(); });
}

} // namespace

NetworkErrorUI* NetworkErrorUI::Shown() { return ShownRef().TryGet(); }

void NetworkErrorUI::OpenDialog(DialogParams params) {
    if (ProcedureBase* current = ProcedureBase::Current(); current && current->UseNativeDialog()) {
        if (params.OnClickConfirm) params.OnClickConfirm(params.UserData);
        return;
    }
    CloseDialog();
    if (!TemplateLibrary::Instance().Exists(Template)) {
        Log::Error("the network-error window '{}' is missing", Template);
        return;
    }
    const auto prototype = TemplateLibrary::Instance().Load(Template);
    if (!prototype) return;
    Node* parent = GameFramework::Instance().UI().MainCanvas();
    Node& node = prototype->Instantiate(parent ? parent : &World::Instance().Launcher().CreateRoot("NetworkErrorRoot"));
    NetworkErrorUI* window = node.GetComponent<NetworkErrorUI>();
    if (!window) window = &node.AddComponent<NetworkErrorUI>();
    window->Setup(std::move(params));
    ShownRef() = Ref<NetworkErrorUI>(*window);
}

void NetworkErrorUI::CloseDialog() {
    if (NetworkErrorUI* shown = Shown()) shown->Close();
    ShownRef() = {};
}

void NetworkErrorUI::Setup(DialogParams params) {
    m_params = std::move(params);
    Node& root = GetNode();
    SetLabel(root, "Panel/Title", m_params.Title);
    SetLabel(root, "Panel/Message", m_params.Message);
    SetLabel(root, "Panel/BtnConfirm/Label", m_params.ConfirmText);
    if (Node* confirm = root.Find("Panel/BtnConfirm")) confirm->SetActive(m_params.Mode >= 1 && m_params.Mode <= 3);
    Bind(root, "Panel/BtnConfirm", *this, &NetworkErrorUI::OnClickConfirm);
    Bind(root, "Panel/BtnClose", *this, &NetworkErrorUI::OnClickClose);
}

void NetworkErrorUI::OnClickConfirm() {
    // Closed first, so an action that opens the window again keeps its new one.
    DialogParams params = m_params;
    Close();
    if (params.OnClickConfirm) params.OnClickConfirm(params.UserData);
}

void NetworkErrorUI::OnClickClose() {
    DialogParams params = m_params;
    Close();
    if (params.OnClickClose) params.OnClickClose(params.UserData);
}

void NetworkErrorUI::Close() {
    if (Shown() == this) ShownRef() = {};
    GetNode().Destroy();
}

} // namespace brindle
