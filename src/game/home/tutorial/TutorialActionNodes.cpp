/*
 * Implements the guide's behaviour tree nodes: pointing at a control, tips and talks, masks,
 * progress records, forms, events and preloading. Describe binds the tree's parameters to fields,
 * and OnExecute starts the work; nodes with nothing to wait for end there, the others are polled
 * by OnFrame. Nodes that wait for the player hand callbacks to the shared TutorialForm. A tap only
 * sets isClickCallBack, and the next OnFrame ends the node. Because other code can clean or reuse
 * the form, a waiting node also remembers the form's callback serial and ends when it changes.
 */
#include "game/home/tutorial/TutorialActionNodes.h"

#include "game/core/AssetUtility.h"
#include "game/core/EventManager.h"
#include "game/tables/Constant.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "engine/core/Log.h"
#include "framework/BehaviourTreeAsset.h"
#include "framework/GameFramework.h"

#include <charconv>
#include <fmt/format.h>

namespace brindle {

namespace {

// The numbers are the values of GuideValueType that ParseValue switches on, so the two must stay
// in step.
constexpr EnumName kValueTypes[] = {{"int", 0}, {"bool", 1}, {"float", 2}, {"text", 3}};

// Null while there is no tutorial form, so the nodes test it at each use.
TutorialForm* Form() { return TutorialManager::Instance().tutorialForm(); }
UIComponent& UI() { return GameFramework::Instance().UI(); }

void StampClick() { TutorialManager::Instance().SetFloat_LastClickTime(TutorialManager::RealNow()); }

} // namespace

// The string is the name the node is registered under, and it can differ from the class:
// SetMaskingNode is "SetMasking". Renaming a class leaves these strings alone.
BRINDLE_REGISTER_BT_NODE(ExecuteTutorial, "ExecuteTutorial");
BRINDLE_REGISTER_BT_NODE(ExecuteShowTips, "ExecuteShowTips");
BRINDLE_REGISTER_BT_NODE(ExecuteTalk, "ExecuteTalk");
BRINDLE_REGISTER_BT_NODE(SetMaskingNode, "SetMasking");
BRINDLE_REGISTER_BT_NODE(SetWeakMask, "SetWeakMask");
BRINDLE_REGISTER_BT_NODE(SetTutIndex, "SetTutIndex");
BRINDLE_REGISTER_BT_NODE(OpenUIFormNode, "OpenUIForm");
BRINDLE_REGISTER_BT_NODE(CloseUIFormNode, "CloseUIForm");
BRINDLE_REGISTER_BT_NODE(ExecuteNotifyEvent, "ExecuteNotifyEvent");
BRINDLE_REGISTER_BT_NODE(ExecutePreloadRes, "ExecutePreloadRes");

// Call it after the callbacks are set: the serial taken here stands for this node's own callbacks,
// and any other value later means they were replaced or cleaned away.
void GuideCallbackNode::Claim(const TutorialForm& form) { m_serial = form.CallbackSerial(); }
bool GuideCallbackNode::CallbacksTaken(const TutorialForm& form) const { return form.CallbackSerial() != m_serial; }

void GuideCallbackNode::Continue() {
    // Set before the form is cleaned, so that WaitForContinue sees a finished tap and not
    // callbacks that were taken. The node itself ends on its next frame.
    isClickCallBack = true;
    if (TutorialForm* form = Form()) form->CleanAll();
    EventManager::Instance().NotifyEvent(Constant::Event::TutorialContinue, {});
}

void GuideCallbackNode::WaitForContinue(const char* what) {
    TutorialForm* form = Form();
    // A form that is gone counts as done, since no tap could arrive any more. While neither this
    // nor the check below holds, the node keeps running.
    if (isClickCallBack || !form) {
        EndAction(true);
        return;
    }
    if (CallbacksTaken(*form)) {
        Log::Warning("[Guide] {}: the {} was taken; it ends", Origin(), what);
        EndAction(true);
    }
}

// ---- ExecuteTutorial ----------------------------------------------------------------------------

void ExecuteTutorial::Describe(BtParams& p) {
    p.Int("formType", formType)
        .Enum("hollowType", hollowType, HollowTypeNames())
        .Bool("useTagFindPath", useTagFindPath)
        .Text("btnPath", btnPath)
        .Text("btnRelatePath", btnRelatePath)
        .Enum("parentType", parentType, ButtonParentTypeNames())
        .Bool("onlyHighligh", onlyHighligh)
        .Enum("arrowDire", arrowDire, GuideArrowDirNames())
        .Bool("canQuitMaskOut", canQuitMaskOut)
        .Int("dfAlpha", dfAlpha)
        .Bool("hasTapContinue", hasTapContinue)
        .Bool("isShowArrowAnim", isShowArrowAnim);
}

std::string ExecuteTutorial::Label() const {
    static constexpr const char* kHollow[] = {"矩形", "圆形", "克隆"};
    static constexpr const char* kArrow[] = {"x", "↑", "↓", "←", "→"};
    // The remainders keep the index inside the name tables. A rectangle on form 10004 with an up
    // arrow and alpha 200 reads "矩形 10004 false ↑ A=200".
    return fmt::format("{} {} {} {} A={}", kHollow[static_cast<int>(hollowType) % 3], formType, onlyHighligh,
                       kArrow[static_cast<int>(arrowDire) % 5], dfAlpha);
}

void ExecuteTutorial::OnExecute(BtContext&) {
    // The same node object can run again, so everything left from the last run is reset before the
    // form is touched.
    NewRun();
    isClickCallBack = false;
    step = 0;
    stepWaitTimer = 0.f;
    baseDialogWaitFrame = 3;
    if (TutorialForm* form = Form()) {
        // The mask goes up before the target is known and stays while OnFrame waits for its form.
        // The exits that give up the wait therefore call CleanAll.
        form->SetMasking(true, dfAlpha, false, false);
        form->SetOnClickMasking(Callback([this] { OnClickMask(); }));
        Claim(*form);
    }
}

void ExecuteTutorial::OnFrame(BtContext& context) {
    TutorialForm* form = Form();
    if (!form) {
        // The numbers tell the exits apart in the log: 111 no tutorial form, 333 the target's form
        // did not open in time, 444 no merge board, 555 the target was not found.
        Log::Info("[Guide] finish 111");
        EndAction(true);
        return;
    }
    // Has to come before the check of the callbacks: a tap also cleans the form, and would
    // otherwise be logged as callbacks taken by someone else.
    if (isClickCallBack) {
        EndAction(true);
        return;
    }
    if (CallbacksTaken(*form)) {
        // The form was cleaned under the step (a scene change, another feature): nothing will call
        // back, so the guide goes on instead of waiting for the rest of the run.
        Log::Warning("[Guide] {}: the step's callbacks were taken; it ends", Origin());
        EndAction(true);
        return;
    }
    if (canQuitMaskOut && step == 2) {
        Log::Info("[Guide] finish 222");
        StampClick();
        EndAction(true);
        return;
    }
    // The target is on the board's own canvas, so there is no form to wait for: the first frame
    // takes step from 0 to 1 and shows it. The return keeps such steps away from the form wait and
    // from FollowRebuiltTarget.
    if (parentType == ButtonParentType::MergeCanvas) {
        if (!MergeGame::Instance()) {
            form->CleanAll();
            Log::Info("[Guide] finish 444");
            EndAction(true);
            return;
        }
        if (++step == 1) ShowTarget(*form);
        return;
    }
    if (step == kStepShown || step == kStepRepoint) {
        FollowRebuiltTarget(*form);
        return;
    }
    if (step != 0) return;
    GuiForm* target = UIComponentExtend::GetUIForm(UI(), formType);
    if (!target) {
        // Time counts only while the form is missing. At the limit the mask is lifted and the
        // guide goes on, so a form that fails to open does not block the player.
        stepWaitTimer += context.deltaTime;
        if (stepWaitTimer >= kFormWaitSeconds) {
            form->CleanAll();
            Log::Info("[Guide] finish 333");
            EndAction(true);
        }
        return;
    }
    // A dialog that animates open is still moving, and a hole cut now would be in the wrong place.
    // Forms of other kinds, and dialogs without the animation, go straight on.
    if (auto* dialog = dynamic_cast<BaseDialog*>(target); dialog && dialog->EnableAnim) {
        if (!dialog->AnimationFinish) return;
        // Starting at 3, the counter gives 2, 1 and 0, which wait, then -1, which goes on: three
        // more frames after the animation has finished.
        if (--baseDialogWaitFrame >= 0) return;
    }
    // Leaves 0 before the attempt, so the form wait above is not entered again even if ShowTarget
    // finds nothing.
    step = 1;
    ShowTarget(*form);
}

// Cuts the hole and hooks the tap, for the first showing and again when the control was rebuilt.
// On success the step becomes kStepShown; on failure the mask is cleaned and the node ends.
void ExecuteTutorial::ShowTarget(TutorialForm& form) {
    auto onTap = Callback([this] { OnClickTargetBtn(); });
    bool shown = false;
    if (parentType == ButtonParentType::MergeCanvas) {
        MergeGame* game = MergeGame::Instance();
        Node* root = game ? game->mergeCavas.TryGet() : nullptr;
        // A missing board or canvas makes `shown` false and takes the same exit as a missing
        // button.
        shown = root && form.ExecuteClickBtn(*root, hollowType, btnPath, onTap, onlyHighligh, ButtonParentType::MergeCanvas, arrowDire,
                                             hasTapContinue, isShowArrowAnim, btnRelatePath);
    } else {
        shown = form.ExecuteClickBtn(formType, hollowType, btnPath, useTagFindPath, onTap, onlyHighligh, arrowDire, hasTapContinue,
                                     isShowArrowAnim, btnRelatePath);
    }
    // OnClickMask measures its delay from here, so pointing at a rebuilt control starts the delay
    // again.
    showGuideTimestamp = TutorialManager::RealNow();
    if (!shown) {
        form.CleanAll();
        Log::Warning("[Guide] {}: finish 555 (no target {} on form {})", Origin(), btnPath, formType);
        EndAction(true);
        return;
    }
    // The form has just been given a new tap callback, so the serial claimed in OnExecute may be
    // out of date and is taken again.
    Claim(form);
    step = kStepShown;
}

// Looks the control up by its path on each frame and compares it with the one the hole is on. A
// change takes two frames: the first lets go of the old control and sets kStepRepoint, the next
// shows the new one. If the path finds nothing at either point, the step ends.
void ExecuteTutorial::FollowRebuiltTarget(TutorialForm& form) {
    Node* now = TutorialForm::FindTarget(formType, btnPath, useTagFindPath);
    if (step == kStepRepoint) {
        // A frame after the rebuild, once its screen has laid the new control out.
        if (now) {
            ShowTarget(form);
            return;
        }
    } else if (!form.HasTarget() || form.IsTargetCurrent(now)) {
        // Nothing is held, or the path still leads to the same control: leave the hole as it is.
        return;
    }
    // The screen rebuilt the control under the step (a bar refilled from its pool): the old one
    // hears no tap, and the hole would stay where it stood.
    form.ReleaseTarget();
    if (!now) {
        form.CleanAll();
        Log::Warning("[Guide] {}: the target {} on form {} is gone; the step ends", Origin(), btnPath, formType);
        EndAction(true);
        return;
    }
    Log::Info("[Guide] {}: the target {} on form {} was rebuilt; the step points at the new one", Origin(), btnPath, formType);
    // OnFrame checks the callback serial before it comes back here, so ReleaseTarget must not
    // change the serial, or the step would end instead of pointing at the new control.
    step = kStepRepoint;
}

void ExecuteTutorial::OnClickMask() {
    // For a highlight any tap on the mask finishes the step, but only after a short delay, so a
    // tap already under way does not skip it unseen. Otherwise the mask reacts only with
    // canQuitMaskOut; with neither flag, only the target finishes the step.
    if (onlyHighligh) {
        if (TutorialManager::RealNow() - showGuideTimestamp > kHighlightTapDelay) OnClickTargetBtn();
    } else if (canQuitMaskOut) {
        OnClickTargetBtn();
        StampClick();
    }
}

void ExecuteTutorial::OnClickTargetBtn() {
    // Only marks the step as done; OnFrame ends the node. The flag is set first because CleanAll
    // drops the callbacks that OnFrame checks.
    isClickCallBack = true;
    if (TutorialForm* form = Form()) form->CleanAll();
    if (canQuitMaskOut) StampClick();
}

// ---- Tips and talks -----------------------------------------------------------------------------

void ExecuteShowTips::Describe(BtParams& p) {
    p.Text("tips", tips).Point("tipPosition", tipPosition).Text("localizationKey", localizationKey).Bool("hasContinue", hasContinue).Float(
        "tipsWidth", tipsWidth);
    p.Int("anchorForm", anchorForm).Text("anchorPath", anchorPath).Bool("anchorUseTag", anchorUseTag);
}

void ExecuteShowTips::OnExecute(BtContext&) {
    NewRun();
    isClickCallBack = false;
    // An empty key means that the plain text in the tree is used directly.
    const std::string text = localizationKey.empty() ? tips : LocalizationUtils::GetString(localizationKey, tips);
    TutorialForm* form = Form();
    if (!form) {
        EndAction(true);
        return;
    }
    const Node* anchor = nullptr;
    // Form 0 means that the tip has no anchor. A missing anchor does not stop the guide: null is
    // passed on and the tip uses tipPosition.
    if (anchorForm != 0) {
        anchor = TutorialForm::FindTarget(anchorForm, anchorPath, anchorUseTag);
        if (!anchor) Log::Warning("[Guide] {}: the tip's anchor {} on form {} is missing; the tip stands at its own place", Origin(), anchorPath, anchorForm);
    }
    form->ExecuteShowTips(text, tipPosition, hasContinue, tipsWidth, anchor);
    // Without a Continue button nobody would call back, so the node ends now. It does not clean
    // the form, so the tip stays up while the next nodes run.
    if (!hasContinue) {
        EndAction(true);
        return;
    }
    // Set after the tip is shown and before Claim, so that the claimed serial covers this
    // callback.
    form->SetOnClickTargetBtn(Callback([this] { OnClickTargetBtn(); }));
    Claim(*form);
}

void ExecuteShowTips::OnFrame(BtContext&) { WaitForContinue("tip's Continue"); }

void ExecuteTalk::Describe(BtParams& p) {
    p.Text("Name", talkData.Name)
        .Text("Talk", talkData.Talk)
        .Text("localizationKey", talkData.localizationKey)
        .Int("ActorId", talkData.ActorId)
        .Bool("hasContinue", talkData.hasContinue)
        .Point("talkPosition", talkData.talkPosition);
}

void ExecuteTalk::OnExecute(BtContext&) {
    NewRun();
    isClickCallBack = false;
    TutorialForm* form = Form();
    if (!form) {
        EndAction(true);
        return;
    }
    form->ExecuteTalk(talkData);
    // As with tips, a talk without a continue does not hold up the tree, and its box is left on
    // the form.
    if (!talkData.hasContinue) {
        EndAction(true);
        return;
    }
    // A talk is continued by a tap on the mask, whereas a tip waits for its button.
    form->SetOnClickMasking(Callback([this] { OnClickTargetBtn(); }));
    Claim(*form);
}

void ExecuteTalk::OnFrame(BtContext&) { WaitForContinue("talk's tap"); }

// ---- Masks and records --------------------------------------------------------------------------

void SetMaskingNode::Describe(BtParams& p) {
    p.Int("alpha", alpha).Bool("isShow", isShow).Bool("clearMask", clearMask).Bool("usingFirstMask", usingFirstMask);
}

void SetMaskingNode::OnExecute(BtContext&) {
    if (TutorialForm* form = Form()) {
        // The second way passes on only isShow; alpha and clearMask have no effect when
        // usingFirstMask is off.
        if (usingFirstMask) form->SetMasking(isShow, alpha, clearMask, false);
        else form->SetMaskByCode(isShow);
    }
    EndAction(true);
}

void SetWeakMask::Describe(BtParams& p) { p.Enum("puzzleStatus", puzzleStatus, WeakGuideMaskNames()); }

void SetWeakMask::OnExecute(BtContext&) {
    TutorialManager& manager = TutorialManager::Instance();
    // Adds the flag to those already recorded: status 5 with flag 2 becomes 7. Running the node
    // again leaves the status as it is but sends the event once more.
    manager.SetWeakGuideStatus(manager.WeakGuideStatus() | static_cast<unsigned>(puzzleStatus));
    switch (puzzleStatus) {
    case WeakGuideMask::GuideBubble: GLog::gm_user_guide_event("guide_bubble"); break;
    case WeakGuideMask::GuideNotEnoughtEnergy: GLog::gm_user_guide_event("guide_energy"); break;
    case WeakGuideMask::GuideShop: GLog::gm_user_guide_event("guide_shop"); break;
    case WeakGuideMask::GuideBag: GLog::gm_user_guide_event("guide_bag"); break;
    // Other flags are recorded without an event.
    default: break;
    }
    EndAction(true);
}

void SetTutIndex::Describe(BtParams& p) { p.Int("tuIndex", tuIndex); }

std::string SetTutIndex::Label() const { return fmt::format("设置步骤至 {}", tuIndex); }

void SetTutIndex::OnExecute(BtContext&) {
    if (MergeProxy* merge = ProxyManager::Merge()) {
        // The board as it stands goes into the same write as the step, so a restart resumes on a
        // board that matches the guide.
        if (MergeGame* game = MergeGame::Instance()) game->SyncData();
        // The board is synced before this and the event is sent after it, so listeners find the
        // new step already in place. Without merge data nothing is recorded and the guide still
        // goes on.
        merge->SetTutorialStep(tuIndex);
        Log::Info("[Guide] {}", Label());
        // The log event and the notification read the step back from the proxy, so both report
        // what it holds and not what was asked for.
        GLog::gm_user_guide_id(merge->TutorialStep());
        EventManager::Instance().NotifyEvent(kGuideOneStepFinish, {merge->TutorialStep()});
    }
    EndAction(true);
}

// ---- Forms, events, assets ----------------------------------------------------------------------

void OpenUIFormNode::Describe(BtParams& p) {
    // types, keys and values are parallel lists: entry i of each describes one parameter for the
    // form.
    p.Int("formType", formType).Enums("types", types, kValueTypes).Texts("keys", keys).Texts("values", values).Bool("IsOpen", IsOpen);
}

// Reads the whole text or fails: "12" gives 12, while "12a", an empty text and a number out of
// range return false. On failure `out` is left untouched.
bool OpenUIFormNode::ParseValue(GuideValueType type, const std::string& text, std::any& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    switch (type) {
    case GuideValueType::Int: {
        int value = 0;
        // from_chars does not accept a leading plus sign, so it is stepped over: "+12" reads as
        // 12.
        const auto [at, ec] = std::from_chars(begin + (!text.empty() && text[0] == '+'), end, value);
        if (ec != std::errc() || at != end || text.empty()) return false;
        out = value;
        return true;
    }
    case GuideValueType::Float: {
        float value = 0.f;
        const auto [at, ec] = std::from_chars(begin + (!text.empty() && text[0] == '+'), end, value);
        if (ec != std::errc() || at != end || text.empty()) return false;
        out = value;
        return true;
    }
    case GuideValueType::Bool:
        // Just these spellings count; "TRUE", for one, is refused.
        if (text == "true" || text == "True" || text == "1") out = true;
        else if (text == "false" || text == "False" || text == "0") out = false;
        else return false;
        return true;
    case GuideValueType::Text: out = text; return true;
    }
    return false;
}

void OpenUIFormNode::OnExecute(BtContext&) {
    // With IsOpen off the node closes the form instead and ends at once, even if the form was not
    // there.
    if (!IsOpen) {
        if (UIComponentExtend::HasUIForm(UI(), formType)) UIComponentExtend::CloseUIForm(UI(), formType);
        EndAction(true);
        return;
    }
    // A form that already exists is not opened twice and does not get the parameters. The node
    // keeps running, and OnFrame ends it.
    if (UIComponentExtend::HasUIForm(UI(), formType)) return;
    GuiParamsRef bag;
    // If the lists differ in length none of the parameters are used, and the form opens with empty
    // user data. Three empty lists do match and give an empty bag.
    if (types.size() == keys.size() && keys.size() == values.size()) {
        bag = GuiParams::Create();
        for (size_t i = 0; i < keys.size(); ++i) {
            std::any value;
            if (!ParseValue(types[i], values[i], value)) {
                Log::Warning("[Guide] {}: '{}' of {} does not read as its type", Origin(), values[i], keys[i]);
                // A value that does not read is still passed under its key, as text, so the form
                // finds a string where the tree named another type.
                value = values[i];
            }
            bag->AddValue(keys[i], std::move(value));
        }
    }
    UIComponentExtend::OpenUIForm(UI(), formType, bag ? GuiParams::AsUserData(bag) : UserData{}, true, false);
}

void OpenUIFormNode::OnFrame(BtContext&) {
    // Opening may take several frames. The node ends only when the form can be fetched, so the
    // nodes after it can rely on it being there.
    if (UIComponentExtend::GetUIForm(UI(), formType)) EndAction(true);
}

void CloseUIFormNode::Describe(BtParams& p) { p.Int("formType", formType); }

void CloseUIFormNode::OnExecute(BtContext&) {
    // Closing a form that is not there is no error; the node ends either way.
    if (UIComponentExtend::HasUIForm(UI(), formType)) UIComponentExtend::CloseUIForm(UI(), formType);
    EndAction(true);
}

void ExecuteNotifyEvent::Describe(BtParams& p) { p.Int("eventId", eventId); }

void ExecuteNotifyEvent::OnExecute(BtContext&) {
    // The event carries no arguments, so it suits only listeners that need nothing but the id.
    EventManager::Instance().NotifyEvent(eventId, {});
    EndAction(true);
}

void ExecutePreloadRes::Describe(BtParams& p) { p.Int("resId", resId); }

void ExecutePreloadRes::OnExecute(BtContext&) {
    // Only warms the cache: the guide does not wait for it.
    AssetUtility::LoadGameObjectAsync(resId, [](AssetUtility::TemplatePtr) {}, [] {});
    EndAction(true);
}

} // namespace brindle
