// The base of every screen and dialog of the game. A form knows its id (from its template's name,
// "<Name>#<id>"), owns the parameter bag of the current opening and the bus listeners it
// registered, wires the controls of its binding list to the handlers its class registers per tag
// ("OnClick_" / "OnToggle_" / "OnSlider_" + tag), keeps its canvases sorted by the framework's
// depth, posts 300 when it has opened and 301 when it has closed (with its id), and on closing
// lets the next waiting pop-up open.
#pragma once
#include "framework/Language.h"
#include "framework/UIFormLogic.h"
#include "game/ui/GuiParams.h"
#include "game/core/EventManager.h"
#include "game/ui/UIFormType.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class CanvasGroup;
class Canvas;
class UIConfigComponent;

class GuiForm : public UIFormLogic {
public:
    static constexpr int EventFormOpened = 300;
    static constexpr int EventFormClosed = 301;
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;
    static constexpr int UIClickSound = 2001;

    // Ids announced as about to open on a later frame (no repeats): pop-up chains wait for them.
    static std::vector<int> willOpenForms;
    static void AddWillOpenForm(int type);

    int UIType();
    UIFormType FormType() { return static_cast<UIFormType>(UIType()); }
    Node& Rect() { return GetNode(); }
    int OriginalDepth = 0;
    int Depth() const;

    // The bound node of a tag; null when unbound.
    Node* GetRef(const std::string& tag) const;
    template <class T> T* GetRef(const std::string& tag) const;

    const GuiParamsRef& Params() const { return m_Params; }

    // Listeners of the game's bus, removed together when the form closes. One handler per event
    // and key; the same handler under two keys is on the bus once.
    template <class T> void AddEventListener(int eventId, void (T::*handler)(const EventArgs&), const std::string& key);
    void RemoveEventListener(int eventId, const std::string& key);
    void RemoveAllEventListeners();

    // With the fade-out (0.3 s) or at once. A form whose id no longer counts as shown is not
    // closed; calling again restarts the fade.
    virtual void Close(bool ignoreFade = false);
    Routine CloseCo(float duration);
    static Routine DelayAction(float delay, std::function<void()> action);
    static Routine DelayFrameAction(int frames, std::function<void()> action);
    void PlayUISound(int uiSoundId);
    void OpenUIForm(UIFormType formType);

    // Delivers "OnClick_<tag>" and the like to the handler the class registered; false when none.
    bool SendFormMessage(const std::string& name, const std::any& argument);
    // Whether the class registered a handler of that name ("OnClick_<tag>" and the like).
    bool HasHandler(const std::string& name) const { return m_handlers.contains(name); }
    // Wires one bound control (the binding list's Init calls it for every record).
    void RegisterObjectEvent(const std::string& key, Node& obj);

    // A form that opens in its fresh state again in the tree it had keeps that tree when it
    // closes: the framework puts its nodes back where they stood when built and ends their
    // tweens, routines and timers, and this form drops its bus listeners and parameter bag.
    // Only while the language it was built in still holds (its template texts are in it).
    bool KeepsTreeWhenClosed() const override;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // True for a form whose opening sets again every field, shown text and cell, and every
    // listener it adds outside its own tree, that an earlier opening changed.
    virtual bool OpensFreshInItsTree() const { return false; }

    // Handlers by tag, registered by the derived class (its constructor).
    void HandleClick(const std::string& tag, std::function<void(Node*)> handler);
    void HandleToggle(const std::string& tag, std::function<void(bool)> handler);
    void HandleSlider(const std::string& tag, std::function<void(float)> handler);

    GuiParamsRef m_Params;
    UIConfigComponent* m_Config = nullptr;
    CanvasGroup* m_CanvasGroup = nullptr;
    Canvas* m_CachedCanvas = nullptr;

private:
    void CloseNow();

    int m_formType = 0;
    bool m_fadingOut = false;
    Language m_builtLanguage{};
    struct Listener {
        int eventId;
        EventDelegate handler;
    };
    std::map<std::string, Listener> m_eventHash;
    std::map<std::string, std::function<void(const std::any&)>> m_handlers;
    std::vector<Canvas*> m_CachedCanvasContainer;
};

template <class T> T* GuiForm::GetRef(const std::string& tag) const {
    Node* node = GetRef(tag);
    if (!node) return nullptr;
    if constexpr (std::is_same_v<T, Node>) return node;
    else return node->GetComponent<T>();
}

template <class T>
void GuiForm::AddEventListener(int eventId, void (T::*handler)(const EventArgs&), const std::string& key) {
    const std::string entry = std::to_string(eventId) + "_" + key;
    if (m_eventHash.contains(entry)) RemoveEventListener(eventId, key);
    EventDelegate bound = EventDelegate::Bind(static_cast<T&>(*this), handler);
    m_eventHash.emplace(entry, Listener{eventId, bound});
    EventManager::Instance().AddUIEventListener(Ref<Object>(*this), eventId, bound);
}

} // namespace brindle
