/*
 * Turns static calls into parameter bags that UIComponentExtend opens as forms, or into routes for
 * RouterManger. Simple dialogs go through the Open helper, which drops the form's serial id.
 * InnerTransition opens its form directly because it needs that id to record a pending scene
 * change in g_scenesAhead. SceneChangeAhead prunes this list whenever it is asked, so no close
 * event is needed to keep it right. LackOfGems works apart from the forms and chooses its route
 * from the piggy bank's state and lastJumpStoreStamp.
 */
#include "game/ui/UIManager.h"

#include "game/liveops/ActivityManager.h"
#include "game/store/piggy/PiggyBankActivity.h"

#include "game/ui/GlobalToast.h"
#include "game/ui/GuiForm.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <vector>

namespace brindle {

// The lowest float makes the time since the last jump enormous, so the 300 s test in LackOfGems
// fails until the store has been opened once.
float UIManager::lastJumpStoreStamp = std::numeric_limits<float>::lowest();

namespace {

UIComponent& UI() { return GameFramework::Instance().UI(); }

// The bag's ownership moves into the form's user data; the caller must not use it afterwards.
void Open(UIFormType form, GuiParamsRef bag) { UIComponentExtend::OpenUIForm(UI(), form, GuiParams::AsUserData(std::move(bag))); }

// A form that is open but hidden, itself or through a parent, counts as not active.
bool OpenAndActive(UIFormType form) {
    GuiForm* open = UIComponentExtend::GetUIForm(UI(), static_cast<int>(form));
    return open && open->GetNode().ActiveInHierarchy();
}

// The piggy bank the shortage may offer instead of the gem store.
struct PiggyBankState {
    bool exists = false;
    bool enabled = false;
    bool full = false;
    std::string entryUrl;
};

// HasInstance is asked first, so the bank is looked up only when a manager exists. Without a bank
// the result keeps its defaults, and exists = false stops LackOfGems from using the other fields.
PiggyBankState PiggyBank() {
    const PiggyBankActivity* bank = ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr;
    if (!bank) return {};
    return {true, bank->IsEnabled(), bank->Full(), bank->ActivityInfo ? RouterManger::GetHomeEntryURL(*bank->ActivityInfo) : std::string()};
}

} // namespace

bool UIManager::IsLoading() { return OpenAndActive(UIFormType::LoadingDialog); }

void UIManager::ShowLoading(bool isPurchase, float duraing, Step closeCB) {
    GuiParamsRef bag = GuiParams::Create(std::move(closeCB));
    bag->AddValue("Duration", duraing).AddValue("isPurchase", isPurchase);
    Open(UIFormType::LoadingDialog, std::move(bag));
}

void UIManager::CloseLoading() { UIComponentExtend::CloseUIForm(UI(), UIFormType::LoadingDialog); }

void UIManager::Toast(const std::string& toast) { GlobalToast::Show(toast); }

// Fills the format and hands the result to the plain overload: "Got {0}" with "5" shows "Got 5".
// An empty or malformed format is logged and shows no toast.
void UIManager::Toast(const std::string& toast, const std::string& arg0) {
    if (toast.empty()) {
        Log::Error("Format is invalid.");
        return;
    }
    std::string text;
    try {
        // fmt::runtime moves the format check from compile time to this call, since the text is
        // not a constant. A stray brace or an index such as "{1}" therefore throws here and must
        // be caught.
        text = fmt::format(fmt::runtime(toast), arg0);
    } catch (const std::exception&) {
        Log::Error("Format is invalid.");
        return;
    }
    Toast(text);
}

void UIManager::Toast2(ToastStyle style, const std::string& toast) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ToastStyle", style).AddValue("Message", toast);
    Open(UIFormType::GlobalToast2, std::move(bag));
}

void UIManager::ShowNetworkErrorDialog(const std::string& title, const std::string& message, bool hasBtnClose,
                                       bool hasBtnCancel, bool hasBtnConfirm, const std::string& cancalTxt,
                                       const std::string& confirmTxt, Step closeCB) {
    GuiParamsRef bag = GuiParams::Create(std::move(closeCB));
    // These keys are the contract with the form that reads the bag. Keep their spelling,
    // "cancalText" included, in step with that reader.
    bag->AddValue("title", title)
        .AddValue("message", message)
        .AddValue("hasBtnClose", hasBtnClose)
        .AddValue("hasBtnCancel", hasBtnCancel)
        .AddValue("hasBtnConfirm", hasBtnConfirm)
        .AddValue("cancalText", cancalTxt)
        .AddValue("confirmText", confirmTxt);
    Open(UIFormType::NetworkErrorDialog, std::move(bag));
}

// This and the next two methods differ only in the form they open; each passes transition type 1
// and leaves the tracking of the scene change to InnerTransition.
void UIManager::PerformMergeTransition(const std::string& sceneConfig, float middleDelay, SceneStep changeSceneBlock,
                                       Step changeCompleteCB, Step preChangeSceneCB) {
    InnerTransition(static_cast<int>(UIFormType::TransitionForm), sceneConfig, middleDelay, 1, std::move(changeSceneBlock),
                    std::move(changeCompleteCB), std::move(preChangeSceneCB));
}

void UIManager::PerformLeagendTransition(const std::string& sceneConfig, float middleDelay, SceneStep changeSceneBlock,
                                         Step changeCompleteCB, Step preChangeSceneCB) {
    InnerTransition(static_cast<int>(UIFormType::TransitionFormShape), sceneConfig, middleDelay, 1,
                    std::move(changeSceneBlock), std::move(changeCompleteCB), std::move(preChangeSceneCB));
}

void UIManager::PerformActivityTransition(const std::string& sceneConfig, float middleDelay, SceneStep changeSceneBlock,
                                          Step changeCompleteCB, Step preChangeSceneCB) {
    InnerTransition(static_cast<int>(UIFormType::TransitionForm4UI), sceneConfig, middleDelay, 1,
                    std::move(changeSceneBlock), std::move(changeCompleteCB), std::move(preChangeSceneCB));
}

namespace {

// The transitions whose scene change is still ahead: the form's serial id and whether its scene
// step has run. An entry counts while its form is loading or open, so one closed early, or dropped
// before it opened, holds nothing.
struct SceneAhead {
    // The serial id names one opening of a form, so two openings of the same form type stay
    // separate entries.
    int serial = 0;
    // Shared with the wrapped scene step, which clears it; the entry sees the change without the
    // form knowing of this list.
    std::shared_ptr<bool> pending;
};
std::vector<SceneAhead> g_scenesAhead;

GuiParamsRef TransitionBag(const std::string& sceneConfig, float middleDelay, int transitionType,
                           UIManager::SceneStep changeSceneCB, UIManager::Step changeCompleteCB,
                           UIManager::Step preChangeSceneCB) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("sceneConfig", sceneConfig)
        .AddValue("transitionType", transitionType)
        .AddValue("middleDelay", middleDelay)
        .AddValue("changeSceneCB", std::move(changeSceneCB))
        .AddValue("changeCompleteCB", std::move(changeCompleteCB));
    // The key is left out when there is no such step, whereas the two callbacks above are stored
    // even when empty.
    if (preChangeSceneCB) bag->AddValue("preChangeSceneCB", std::move(preChangeSceneCB));
    return bag;
}

} // namespace

// Opens a transition form and, when there is both a scene config and a scene step, records that
// the change is still to come. The step is wrapped before it goes into the bag, so the form calls
// the wrapper like any other step.
void UIManager::InnerTransition(int uiform, const std::string& sceneConfig, float middleDelay, int transitionType,
                                SceneStep changeSceneCB, Step changeCompleteCB, Step preChangeSceneCB) {
    std::shared_ptr<bool> pending;
    // Without both a config and a step there is no scene change to wait for, so pending stays null
    // and nothing is recorded below.
    if (!sceneConfig.empty() && changeSceneCB) {
        pending = std::make_shared<bool>(true);
        // The mark stays up through the step itself: a dialog that closes inside it (its Play
        // asked for the change) still finds the scene change ahead and holds what waits behind it.
        changeSceneCB = [pending, step = std::move(changeSceneCB)](const std::string& key) {
            step(key);
            *pending = false;
        };
    }
    GuiParamsRef bag = TransitionBag(sceneConfig, middleDelay, transitionType, std::move(changeSceneCB),
                                     std::move(changeCompleteCB), std::move(preChangeSceneCB));
    const std::optional<int> serial = UIComponentExtend::OpenUIForm(UI(), uiform, GuiParams::AsUserData(std::move(bag)));
    // A missing or negative serial means there is no form to follow, so no entry is made. If the
    // step already ran while the form opened, the entry is added with its mark down and the next
    // SceneChangeAhead call removes it.
    if (pending && serial && *serial >= 0) {
        SceneChangeAhead();  // forgets the entries already done with
        g_scenesAhead.push_back({*serial, std::move(pending)});
    }
}

void UIManager::PerformActivityTransition4UI(float middleDelay, Step changeCompleteCB) {
    InnerTransition4UI(middleDelay, 1, std::move(changeCompleteCB), {}, {});
}

// Opens the transition form with no entry in g_scenesAhead, so SceneChangeAhead does not report
// it.
void UIManager::InnerTransition4UI(float middleDelay, int transitionType, Step changeCompleteCB, Step preChangeSceneCB,
                                   SceneStep changeSceneCB) {
    // With one of these transitions already on screen a second is not opened. The completion
    // callback runs at once, before this call returns, and the other two steps are not run.
    if (OpenAndActive(UIFormType::TransitionForm) || OpenAndActive(UIFormType::TransitionForm4UI)) {
        if (changeCompleteCB) changeCompleteCB();
        return;
    }
    GuiParamsRef bag = TransitionBag("", middleDelay, transitionType, std::move(changeSceneCB), std::move(changeCompleteCB),
                                     std::move(preChangeSceneCB));
    Open(UIFormType::TransitionForm4UI, std::move(bag));
}

// Asking also cleans the list. With serial 7 whose step has run and serial 8 still loading, 7 is
// erased, 8 stays and the answer is true; once 8 closes, the next call erases it and answers
// false.
bool UIManager::SceneChangeAhead() {
    UIComponent& ui = UI();
    std::erase_if(g_scenesAhead, [&ui](const SceneAhead& ahead) {
        // Loading and open are both tested because a form still loading is not yet among the open
        // ones, and its entry must survive that time.
        return !*ahead.pending || !(ui.IsLoadingUIForm(ahead.serial) || ui.HasUIForm(ahead.serial));
    });
    return !g_scenesAhead.empty();
}

bool UIManager::HasTransitionShowing() {
    return OpenAndActive(UIFormType::TransitionFormShape) || OpenAndActive(UIFormType::TransitionForm4UI);
}

void UIManager::LackOfGems(bool useDlg, float delay, Step onClose) {
    const float now = static_cast<float>(Clock::Instance().RealTime());
    const PiggyBankState piggy = PiggyBank();
    // Suppose the store was opened at 100 s. At 350 s the gap is 250 s, so a full, enabled bank is
    // offered; at 401 s the gap is 301 s and the store opens again. LockGemsJumped blocks further
    // offers once one has been made.
    if (piggy.exists && piggy.enabled && piggy.full && !PiggyBankActivity::LockGemsJumped && now - lastJumpStoreStamp <= 300.f) {
        // This route takes no delay and leaves lastJumpStoreStamp alone, since the player did not
        // go to the store.
        RouterManger::Instance().Goto(piggy.entryUrl, std::move(onClose));
        PiggyBankActivity::LockGemsJumped = true;
        return;
    }
    const std::string_view path = useDlg ? RouterManger::DLG_STORE_DIAMONDOnly : RouterManger::TAB_STORE_DIAMOND;
    // The delay travels in the route's query: 0.5 gives "?Delay=0.5" after the path.
    RouterManger::Instance().Goto(fmt::format("{}?Delay={}", path, delay), std::move(onClose));
    lastJumpStoreStamp = now;
}

} // namespace brindle
