/*
 * Builds two forms straight from built-in templates and fills in their texts and bar. Both Create
 * functions go through Place, which instantiates the template under an interface group and returns
 * a Ref that is empty on failure. The progress form is then driven by repeated SetProgress calls;
 * the update form gets its button handler in OnCreate, but its texts and background state only
 * when OnStart is called.
 */
#include "game/core/boot/UpdateResourceForm.h"

#include "game/tables/config/LocalizationUtils.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIGroup.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UpdateResourceForm, "UpdateResourceForm", [](FieldList<UpdateResourceForm>& f) {
    f.Add("m_Process", &UpdateResourceForm::m_Process)
        .Add("m_desc", &UpdateResourceForm::m_desc)
        .Add("m_UserEducation", &UpdateResourceForm::m_UserEducation)
        .Add("Vfx", &UpdateResourceForm::Vfx);
});

BRINDLE_REGISTER_COMPONENT(ForceUpdateForm, "ForceUpdateForm", [](FieldList<ForceUpdateForm>& f) {
    f.Add("Bg", &ForceUpdateForm::Bg);
});

namespace {

// A built-in form placed in a group of the interface canvas, outside the form list.
template <class T>
Ref<T> Place(std::string_view templatePath, std::string_view group) {
    auto prototype = TemplateLibrary::Instance().Load(templatePath);
    if (!prototype) {
        Log::Error("the built-in form '{}' is missing", templatePath);
        return {};
    }
    UIComponent& ui = GameFramework::Instance().UI();
    UIGroup* target = ui.GetUIGroup(group);
    // If the group does not exist, the form goes directly under the main canvas, and its sorting
    // below counts from depth 0.
    Node* parent = target ? target->NodeRef().TryGet() : ui.MainCanvas();
    Node& node = prototype->Instantiate(parent);
    // Forms sort by their own canvases; this one draws over every form of its group.
    Canvas* canvas = node.GetComponent<Canvas>();
    if (!canvas) canvas = &node.AddComponent<Canvas>();
    canvas->overrideSorting = true;
    // A group of depth 3 gives 3 * 10000 + 9000 = 39000, still under the 40000 where depth 4
    // begins.
    canvas->sortingOrder = (target ? target->Depth() : 0) * 10000 + 9000;
    T* logic = node.GetComponent<T>();
    if (!logic) {
        Log::Error("the built-in form '{}' has no {}", templatePath, typeid(T).name());
        // The node is already in the scene by now, so it must be destroyed, or a form nobody holds
        // would stay there.
        node.Destroy();
        return {};
    }
    return Ref<T>(*logic);
}

} // namespace

Ref<UpdateResourceForm> UpdateResourceForm::Create() {
    Ref<UpdateResourceForm> form = Place<UpdateResourceForm>(Template, Group);
    if (UpdateResourceForm* f = form.TryGet()) {
        f->SetProgress(0.f, "");
        if (Label* tip = f->m_UserEducation.TryGet()) tip->SetText(LocalizationUtils::GetString("update.tip", ""));
    }
    return form;
}

void UpdateResourceForm::SetProgress(float progress, std::string_view desc) {
    // The text serves as both key and fallback, so a line with no dictionary entry is shown as it
    // stands. Empty text skips the lookup and clears the label.
    if (Label* label = m_desc.TryGet()) label->SetText(desc.empty() ? std::string() : LocalizationUtils::GetString(desc, desc));
    Slider* slider = m_Process.TryGet();
    // Only the upper end is limited here: 1.2 becomes 1, while a negative value is passed on to
    // the slider.
    if (slider) slider->SetValueWithoutNotify(std::min(progress, 1.f));
    // The bar's own value is read back after it was set: 0.05 hides the effect, 0.07 shows it.
    // Without a slider it stays hidden.
    if (Node* vfx = Vfx.TryGet()) vfx->SetActive(slider && slider->Value() > 0.06f);
}

float UpdateResourceForm::Progress() const {
    const Slider* slider = m_Process.TryGet();
    return slider ? slider->Value() : 0.f;
}

Ref<ForceUpdateForm> ForceUpdateForm::Create() { return Place<ForceUpdateForm>(Template, "System-0"); }

void ForceUpdateForm::OnCreate() {
    // The handler holds a Ref instead of `this`, so a click that arrives after the form is gone
    // finds nothing and does nothing.
    Ref<ForceUpdateForm> self(*this);
    if (Node* button = GetNode().Find("Panel/BtnStore"))
        if (Button* b = button->GetComponent<Button>()) b->onClick.Add([self] {
            if (ForceUpdateForm* form = self.TryGet()) form->ClickToAppStore();
        });
}

void ForceUpdateForm::OnStart(bool fromServer, bool showBg) {
    m_fromServer = fromServer;
    constexpr std::string_view kUpgrade = "Upgrade";
    constexpr std::string_view kOutOfDate = "The version is out of date. Please go to your app store to download the newest version";
    // A path with no node, or a node with no Label, is skipped, so a template may leave out any of
    // these texts.
    auto set = [this](const char* path, std::string_view key) {
        if (Node* node = GetNode().Find(path))
            if (Label* label = node->GetComponent<Label>()) label->SetText(LocalizationUtils::GetString(key, key));
    };
    set("Panel/Ribbon/Title", kUpgrade);
    set("Panel/Message", kOutOfDate);
    set("Panel/BtnStore/Caption", kUpgrade);
    if (Node* bg = Bg.TryGet()) bg->SetActive(showBg);
}

void ForceUpdateForm::ClickToAppStore() { JumpToGPStore(); }

void JumpToGPStore() { Log::Info("JumpToGPStore: the app's store page would open here"); }

} // namespace brindle
