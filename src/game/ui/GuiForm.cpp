/*
 * Carries a form from set-up to close. OnInit has the binding list wire the controls, then
 * prepares the root's canvas and fade group. Control events become named messages, which
 * SendFormMessage delivers to the handler stored under that name. OnOpen takes over the parameter
 * bag and runs its open callback; Close leads, through a fade or directly, to CloseNow, and
 * OnClose lets go of listeners, routines and bag. The canvas and group pointers stay null on a
 * form without a binding list, so they are tested before use.
 */
#include "game/ui/GuiForm.h"

#include "game/ui/FormAssets.h"
#include "game/ui/GuiEventListener.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIButtonScale.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIConfigComponent.h"

#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"
#include "framework/UIComponent.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <charconv>

namespace brindle {

std::vector<int> GuiForm::willOpenForms;

void GuiForm::AddWillOpenForm(int type) {
    if (std::find(willOpenForms.begin(), willOpenForms.end(), type) == willOpenForms.end()) willOpenForms.push_back(type);
}

// Looked up on first use and then kept. 0 stands for "not looked up yet", so a path that yields 0
// is looked up again on the next call.
int GuiForm::UIType() {
    if (m_formType == 0) m_formType = FormAssets::IdOfPath(AssetName());
    return m_formType;
}

int GuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortingOrder : 0; }

Node* GuiForm::GetRef(const std::string& tag) const {
    if (!m_Config) return nullptr;
    const UIBindObject* bound = m_Config->GetBindEntityByTag(tag);
    return bound ? bound->obj.TryGet() : nullptr;
}

bool GuiForm::KeepsTreeWhenClosed() const {
    return OpensFreshInItsTree() && GameFramework::Instance().Localization().GetLanguage() == m_builtLanguage;
}

void GuiForm::OnInit(const UserData& userData) {
    UIFormLogic::OnInit(userData);
    m_builtLanguage = GameFramework::Instance().Localization().GetLanguage();
    m_Config = GetNode().GetComponent<UIConfigComponent>();
    if (!m_Config) return;
    m_Config->Init();
    Node& root = GetNode();
    m_CachedCanvas = root.GetComponent<Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = &root.AddComponent<Canvas>();
    m_CachedCanvas->overrideSorting = true;
    // The template's own sorting order has to be saved here, before OnDepthChanged overwrites it,
    // because it is a fixed term in every later depth.
    OriginalDepth = m_CachedCanvas->sortingOrder;
    m_CanvasGroup = root.GetComponent<CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = &root.AddComponent<CanvasGroup>();
    root.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    root.SetAnchoredPosition({0.f, 0.f});
    root.SetSizeDelta({0.f, 0.f});
}

void GuiForm::OnOpen(const UserData& userData) {
    m_fadingOut = false;
    UIFormLogic::OnOpen(userData);
    std::erase(willOpenForms, UIType());
    // User data that holds no bag leaves m_Params as it is; OnClose has normally emptied it by
    // then.
    if (GuiParamsRef bag = GuiParams::From(userData)) m_Params = std::move(bag);
    if (m_Params && m_Params->OnOpenCallback) {
        // Runs a copy, because a callback that closes the form ends in bag->Clear(), which would
        // destroy the function while it runs.
        auto open = m_Params->OnOpenCallback;
        Guarded("form open callback", [&] { open(*this); });
    }
    if (m_CanvasGroup) m_CanvasGroup->alpha = 1.f;
    // This also ends routines the open callback started on this form, so a derived OnOpen must
    // start its own after calling this one.
    StopAllRoutines();
    EventManager::Instance().NotifyEvent(EventFormOpened, {UIType()});
}

// The order matters: the form's keyed listeners are gone before 301 is posted, so they don't hear
// their own form close, and the next queued pop-up is asked for before the close callback runs.
void GuiForm::OnClose(bool isShutdown, const UserData& userData) {
    UIFormLogic::OnClose(isShutdown, userData);
    RemoveAllEventListeners();
    StopAllRoutines();
    const int id = UIType();
    EventManager::Instance().NotifyEvent(EventFormClosed, {id});
    UIComponent& ui = GameFramework::Instance().UI();
    UIComponentExtend::OpenQueueHead(ui);
    // Moving the bag out leaves m_Params null before the callback runs, so if the callback opens
    // this form again, the new bag is not the one cleared below.
    if (GuiParamsRef bag = std::move(m_Params)) {
        if (auto closeCB = std::move(bag->OnCloseCallback)) Guarded("form close callback", closeCB);
        bag->Clear();
    }
}

void GuiForm::OnResume() {
    UIFormLogic::OnResume();
    if (m_CanvasGroup) m_CanvasGroup->alpha = 1.f;
}

void GuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the loop, which may rewrite the root canvas that Depth() reads; each canvas
    // keeps its distance from this old value. With group depth 2, depth in group 3 and
    // OriginalDepth 5, a canvas that stood 1 above the root gets 20000 + 300 + 5 + 1 = 20306.
    const int old = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    GetNode().GetComponentsInChildren<Canvas>(m_CachedCanvasContainer, true);
    for (Canvas* canvas : m_CachedCanvasContainer)
        canvas->sortingOrder = uiGroupDepth * 10000 + depthInUIGroup * DepthFactor + OriginalDepth + (canvas->sortingOrder - old);
    m_CachedCanvasContainer.clear();
}

void GuiForm::RemoveEventListener(int eventId, const std::string& key) {
    auto it = m_eventHash.find(std::to_string(eventId) + "_" + key);
    if (it == m_eventHash.end()) return;
    EventManager::Instance().RemoveUIEventListener(Ref<Object>(*this), it->second.eventId, it->second.handler);
    m_eventHash.erase(it);
}

// Goes over the map directly, since RemoveEventListener erases the entry it handles and would
// invalidate the loop's iterator.
void GuiForm::RemoveAllEventListeners() {
    for (const auto& [key, listener] : m_eventHash)
        EventManager::Instance().RemoveUIEventListener(Ref<Object>(*this), listener.eventId, listener.handler);
    m_eventHash.clear();
}

void GuiForm::Close(bool ignoreFade) {
    // Ends a fade already running, so two CloseCo routines never dim the same form, but also any
    // other routine of the form.
    StopAllRoutines();
    if (!ignoreFade) {
        m_fadingOut = true;
        StartRoutine(CloseCo(FadeTime));
        return;
    }
    CloseNow();
}

void GuiForm::OnPause() {
    // A form fading out stays up until it has gone: paused, its fade would stop and it would
    // stand, closed in name only, under whatever covered it.
    if (m_fadingOut) return;
    UIFormLogic::OnPause();
}

void GuiForm::CloseNow() {
    m_fadingOut = false;
    UIComponent& ui = GameFramework::Instance().UI();
    // A late or repeated call ends here once the form is no longer open or its id no longer exists
    // in the UI component.
    if (!IsFormOpen() || !ui.IsExist(UIType())) return;
    Guarded("form close", [&] { UIComponentExtend::CloseUIForm(ui, *this); });
}

Routine GuiForm::CloseCo(float duration) {
    // Starting from the current alpha lets a restarted fade go on without a jump. From 0.5 over
    // 0.3 s, alpha is 0.25 after 0.15 s. A duration of 0 skips the loop, and with it the division,
    // and closes at once.
    const float start = m_CanvasGroup ? m_CanvasGroup->alpha : 1.f;
    float elapsed = 0.f;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Clock::Instance().DeltaTime();
        if (m_CanvasGroup) m_CanvasGroup->alpha = start * (1.f - std::min(1.f, elapsed / duration));
    }
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0.f;
    CloseNow();
}

// Parameters are taken by value so that the coroutine keeps its own copies across the wait. Being
// static, it has no form to check; the action must make sure that whatever it captured still
// exists.
Routine GuiForm::DelayAction(float delay, std::function<void()> action) {
    co_await Wait(delay);
    if (action) action();
}

Routine GuiForm::DelayFrameAction(int frames, std::function<void()> action) {
    co_await Frames(frames);
    if (action) action();
}

void GuiForm::PlayUISound(int uiSoundId) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), uiSoundId); }

void GuiForm::OpenUIForm(UIFormType formType) { UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formType); }

void GuiForm::HandleClick(const std::string& tag, std::function<void(Node*)> handler) {
    m_handlers["OnClick_" + tag] = [handler = std::move(handler)](const std::any& arg) {
        // The cast needs exactly a Node*. An image click sends one, while a button click sends an
        // empty any, so the handler must accept null.
        const auto* node = std::any_cast<Node*>(&arg);
        handler(node ? *node : nullptr);
    };
}

void GuiForm::HandleToggle(const std::string& tag, std::function<void(bool)> handler) {
    m_handlers["OnToggle_" + tag] = [handler = std::move(handler)](const std::any& arg) {
        const auto* on = std::any_cast<bool>(&arg);
        handler(on && *on);
    };
}

void GuiForm::HandleSlider(const std::string& tag, std::function<void(float)> handler) {
    m_handlers["OnSlider_" + tag] = [handler = std::move(handler)](const std::any& arg) {
        const auto* value = std::any_cast<float>(&arg);
        handler(value ? *value : 0.f);
    };
}

bool GuiForm::SendFormMessage(const std::string& name, const std::any& argument) {
    auto it = m_handlers.find(name);
    if (it == m_handlers.end()) return false;
    // Copied so that a handler which registers another one under the same name does not destroy
    // itself while running. The result tells that a handler was found, not that it succeeded.
    auto handler = it->second;
    Guarded(name, [&] { handler(argument); });
    return true;
}

// The first match of button, toggle, slider and image decides the wiring, so a button's own image
// is not wired a second time. Nodes tagged "UnClick" are left alone.
void GuiForm::RegisterObjectEvent(const std::string& key, Node& obj) {
    if (obj.Tag() == "UnClick") return;
    // The callbacks hold this reference and test it when they fire, so a control that outlives the
    // form does nothing.
    Ref<GuiForm> self(*this);
    auto pressScale = [&obj] {
        if (!obj.GetComponent<UIButtonScale>()) obj.AddComponent<UIButtonScale>();
    };
    if (auto* button = obj.GetComponent<Button>()) {
        pressScale();
        button->onClick.Add(*this, [self, key] {
            GuiForm* form = self.TryGet();
            if (!form) return;
            if (form->m_Params && form->m_Params->OnClickCallback) form->m_Params->OnClickCallback(key);
            form->PlayUISound(UIClickSound);
            if (!form->SendFormMessage("OnClick_" + key, std::any{}))
                Log::Error("form {} has no handler OnClick_{}", form->UIType(), key);
        });
        return;
    }
    if (auto* toggle = obj.GetComponent<Toggle>()) {
        toggle->onValueChanged.Add(*this, [self, key](bool on) {
            if (GuiForm* form = self.TryGet()) form->SendFormMessage("OnToggle_" + key, on);
        });
        return;
    }
    if (auto* slider = obj.GetComponent<Slider>()) {
        slider->onValueChanged.Add(*this, [self, key](float value) {
            if (GuiForm* form = self.TryGet()) form->SendFormMessage("OnSlider_" + key, value);
        });
        return;
    }
    auto* image = obj.GetComponent<Image>();
    if (!image || !image->RaycastTarget()) return;
    const Vec2 size = obj.SizeDelta();
    // One side is enough: 300 x 520 is large, 340 x 400 is not. Large images scale on press and
    // stay silent; smaller ones play the click sound without scaling.
    const bool large = size.y >= 500.f || size.x >= 350.f;
    if (large) pressScale();
    // Assignment replaces an earlier onClick on this node, whereas the controls above add a
    // listener. A missing handler is not logged here.
    GuiEventListener::Get(obj).onClick = [self, key, large](Node& clicked) {
        GuiForm* form = self.TryGet();
        if (!form) return;
        if (form->m_Params && form->m_Params->OnClickCallback) form->m_Params->OnClickCallback(key);
        if (!large) form->PlayUISound(UIClickSound);
        form->SendFormMessage("OnClick_" + key, &clicked);
    };
}

} // namespace brindle
