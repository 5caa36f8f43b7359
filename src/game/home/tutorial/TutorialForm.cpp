/*
 * Draws the overlay of one guided step: a veil, a finger and an arrow at a control, a talk box or
 * a tip. Callers start a step with ExecuteClickBtn, ExecuteTalk or ExecuteShowTips and hear of
 * taps through two stored callbacks, one for the veil and one for the target or Continue. A
 * control is offered either as a copy above the veil, which forwards its tap to the real one, or
 * through a hole in the veil, with a listener beside the control's own. ReleaseTarget undoes that
 * hook alone, while CleanAll also drops the callbacks and hides the talk and tip. Each change of a
 * callback raises a serial, by which a waiting caller can tell that its callback was replaced.
 */
#include "game/home/tutorial/TutorialForm.h"

#include "game/home/HomeEntrance.h"

#include "game/core/AssetTable.h"
#include "game/core/AssetUtility.h"
#include "game/core/CUtility.h"
#include "game/core/TransformUtility.h"
#include "game/home/tutorial/GuideMask.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/GuiEventListener.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolPrefabBase.h"
#include "game/ui/widgets/ToggleSlider.h"
#include "game/ui/widgets/Typewriter.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/BehaviourTree.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>
#include <regex>

namespace brindle {

// The field list is empty: the form's parts are looked up by tag through GetRef when needed, and a
// missing part is skipped.
BRINDLE_REGISTER_COMPONENT(TutorialForm, "TutorialForm", [](FieldList<TutorialForm>&) {});

namespace {

// Every tag the steps show and hide.
constexpr const char* kHiddenWhenIdle[] = {"Description", "Dialogue", "Finger", "D3Area", "Arrow", "TapContinue", "GuideContent"};

} // namespace

// Walks the path one child name at a time: "List/Item/Btn" looks for List under the root, Item
// under List, then Btn. Among siblings with the same name the first wins. An empty path gives the
// root itself; a name that is not found gives null, as does a trailing slash unless a child has an
// empty name.
Node* TutorialForm::FindPath(Node& root, const std::string& path) {
    if (path.empty()) return &root;
    Node* node = &root;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Node* next = nullptr;
        for (size_t i = 0; i < node->ChildCount(); ++i)
            if (node->Child(i).Name() == name) {
                next = &node->Child(i);
                break;
            }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// With `useTag` the string is a reference tag of the form, otherwise a child path from its root.
// Null means that the form is not there or does not hold the target.
Node* TutorialForm::FindTarget(int formType, const std::string& btnPath, bool useTag) {
    GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), formType);
    if (!form) return nullptr;
    return useTag ? form->GetRef(btnPath) : FindPath(form->GetNode(), btnPath);
}

TutorialForm::TutorialForm() {
    HandleClick("Continue", [this](Node*) { OnClick_Continue(); });
}

// The veil's template colour is kept here because FadeMask overwrites the colour on the image. The
// tap handlers hold a Ref and not `this`, so a tap that comes after the form is gone does nothing.
void TutorialForm::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    if (Image* mask = GetRef<Image>("GuideMask")) m_MaskColor = mask->GetColor();
    // The veils take their taps themselves: a full-screen veil gets no press feedback.
    Ref<TutorialForm> self(*this);
    if (Node* mask = GetRef("GuideMask"))
        GuiEventListener::Get(*mask).onClick = [self](Node&) {
            if (TutorialForm* form = self.TryGet()) form->OnClick_GuideMask();
        };
    if (Node* mask2 = GetRef("Mask2"))
        GuiEventListener::Get(*mask2).onClick = [self](Node&) {
            if (TutorialForm* form = self.TryGet()) form->OnClick_Mask2();
        };
    // The form's root and its hidden parts never take a tap themselves.
    if (Image* root = GetNode().GetComponent<Image>()) root->SetRaycastTarget(false);
}

// Parts that the template or an earlier use left active must not show before the first step asks
// for them.
void TutorialForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    DisableAll();
}

void TutorialForm::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    if (bhTree) BehaviourTree::Dispose(std::move(bhTree));
}

void TutorialForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (bhTree) bhTree->Update(elapsedSeconds, realElapsedSeconds);
}

// The tree gets this form as its agent and the given blackboard as its parent; from then on it
// moves only with OnUpdate.
void TutorialForm::StartGraph(Blackboard* newParentBlackboard) {
    if (bhTree) bhTree->Start(Ref<Object>(*this), newParentBlackboard);
}

void TutorialForm::Show(const char* tag, bool active) {
    if (Node* node = GetRef(tag)) node->SetActive(active);
}

// Mask2 is not among these parts: it goes by SetMaskByCode and by its own tap, so it outlives a
// CleanAll.
void TutorialForm::DisableAll() {
    for (const char* tag : kHiddenWhenIdle) Show(tag, false);
    Show("GuideMask", false);
}

// ---- Masks --------------------------------------------------------------------------------------

void TutorialForm::FadeMask(int alpha) {
    Image* mask = GetRef<Image>("GuideMask");
    if (!mask) return;
    // Each fade starts from fully clear with the template's tint, whatever an earlier fade left.
    // The alpha counts to 255: 200 ends at about 0.78.
    Color start = m_MaskColor;
    start.a = 0.f;
    mask->SetColor(start);
    Tween::Fade(Ref<Graphic>(*mask), static_cast<float>(alpha) / 255.f, kFadeSeconds).SetOwner(*this);
}

void TutorialForm::SetMasking(bool active, int alpha, bool clearMask, bool safe) {
    IsUseing = true;
    Show("GuideMask", active);
    FadeMask(alpha);
    // The time is taken anew at each call, so the wait of a safe veil in OnClick_GuideMask starts
    // over with every SetMasking.
    startObstructTime = TutorialManager::RealNow();
    maskIsSafe = safe;
    // Clearing removes a hole left by an earlier click step; without `clearMask` the hole stays in
    // the veil.
    if (clearMask)
        if (GuideController* controller = GetRef<GuideController>("GuideMask")) controller->Clear();
}

void TutorialForm::SetMaskByCode(bool active) { Show("Mask2", active); }

bool TutorialForm::IsMasking() const {
    const Node* mask = GetRef("GuideMask");
    return mask && mask->ActiveSelf();
}

// The serial goes up even when the callback is empty or the same as before: it counts the
// settings, not the differences.
void TutorialForm::SetOnClickMasking(std::function<void()> callback) {
    m_onClickMasking = std::move(callback);
    ++m_callbackSerial;
}

void TutorialForm::SetOnClickTargetBtn(std::function<void()> callback) {
    m_onClickTargetBtn = std::move(callback);
    ++m_callbackSerial;
}

void TutorialForm::OnClick_GuideMask() {
    if (m_onClickMasking) {
        // Called through a copy, because the callback may run CleanAll, which empties the member
        // while its function is still running. The other tap handlers copy for the same reason.
        auto callback = m_onClickMasking;
        callback();
    }
    // A safe veil can be tapped away once it has stood for kSafeMaskSeconds, so a stuck step does
    // not lock the screen. The callback runs first and on every tap, also before that time is up.
    if (maskIsSafe && TutorialManager::RealNow() - startObstructTime >= kSafeMaskSeconds) Show("GuideMask", false);
}

void TutorialForm::OnClick_Mask2() {
    // Outside a step the tap is swallowed: no callback runs and Mask2 stays up.
    if (!IsUseing) return;
    if (m_onClickMasking) {
        auto callback = m_onClickMasking;
        callback();
    }
    Show("Mask2", false);
}

void TutorialForm::OnClick_Continue() {
    if (m_onClickTargetBtn) {
        auto callback = m_onClickTargetBtn;
        callback();
    }
}

// ---- Talks and tips -----------------------------------------------------------------------------

std::string TutorialForm::FillPlaceholder(const std::string& text) {
    // Any single digit in braces passes this check, so the blackboard is asked only for texts that
    // have a placeholder.
    static const std::regex kDigit(R"(\{\d\})");
    if (!std::regex_search(text, kDigit)) return text;
    // Only {0} has a value; another index shows as written.
    std::string out = text;
    const std::string value = TutorialManager::Instance().GetTextVariable(BlackboardKey::Str_TipPlaceHolder);
    // The search goes on behind the inserted value, so a value that itself contains {0} is not
    // filled again and cannot loop for ever.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size())) out.replace(at, 3, value);
    return out;
}

// Sets up the veil and the talk box but no callback: the caller gives its own with
// SetOnClickTargetBtn. The veil is not a safe one, so tapping it never hides it.
void TutorialForm::ExecuteTalk(const TalkData& talk) {
    IsUseing = true;
    SetMasking(true, 200, true, false);
    std::string text = talk.localizationKey.empty() ? talk.Talk : LocalizationUtils::GetString(talk.localizationKey, talk.Talk);
    text = FillPlaceholder(text);
    // A tip from an earlier step gives way to the talk.
    Show("Description", false);
    Show("GuideContent", true);
    Show("TapContinue", false);
    Show("TalkContinue", false);
    // Talk1 gets the whole text at once while Talk2 types it out; TalkContinue shows only when the
    // typing reports its end, and then only if the talk asks for it.
    if (Label* whole = GetRef<Label>("Talk1")) whole->SetText(text);
    if (Typewriter* typed = GetRef<Typewriter>("Talk2")) {
        Ref<TutorialForm> self(*this);
        const bool hasContinue = talk.hasContinue;
        typed->ShowText(text, [self, hasContinue] {
            if (TutorialForm* form = self.TryGet()) form->Show("TalkContinue", hasContinue);
        }, true, false);
    }
    // A name that starts with "@" is a localization key: "@npc_1" is looked up as "npc_1". Any
    // other name is shown as written.
    if (Label* name = GetRef<Label>("Name")) name->SetText(talk.Name.starts_with("@") ? LocalizationUtils::GetString(talk.Name.substr(1), talk.Name) : talk.Name);
    if (Image* actor = GetRef<Image>("Actor")) {
        // The speaker's picture by its asset id, found as templates find their pictures.
        const auto info = AssetTable::AssetInfoByAssetID(talk.ActorId);
        // Sprites already known under the asset's folder and name are tried first; the synchronous
        // load by id is the second choice. If both fail, the image keeps the picture it had.
        SpritePtr picture = info ? Sprites::Find(info->ResourceDir() + "/" + info->NameWithoutExtension()) : nullptr;
        if (!picture) picture = AssetUtility::LoadSpriteSync(talk.ActorId, Vec2(0.5f));
        if (picture) {
            actor->SetSprite(picture);
            actor->SetNativeSize();
        } else {
            Log::Warning("[Guide] the talk's picture {} is missing", talk.ActorId);
        }
    }
    if (Node* box = GetRef("GuideContent")) box->SetAnchoredPosition(talk.talkPosition);
}

// Shows a tip without touching the veil or the callbacks. `tipsPosition` is the box's anchored
// position, or with an anchor the offset from that control.
void TutorialForm::ExecuteShowTips(const std::string& tips, Vec2 tipsPosition, bool hasContinue, float tipsWidth, const Node* anchor) {
    IsUseing = true;
    const std::string text = FillPlaceholder(tips);
    if (Label* label = GetRef<Label>("Tips")) label->SetText(text);
    if (Node* tipsNode = GetRef("Tips")) tipsNode->SetSizeWithCurrentAnchors(0, tipsWidth);
    // The frame is 60 wider than its text: a tip of 414 gets a frame of 474.
    if (Node* content = GetRef("TipsContent")) content->SetSizeWithCurrentAnchors(0, tipsWidth + 60.f);
    if (Node* box = GetRef("Description")) {
        if (anchor) {
            // The box's own anchor point in the form, then the offset from the control's centre.
            box->SetAnchoredPosition(Vec2(0.f));
            // Local and anchored positions differ by a fixed shift, which can be read off while
            // the anchored position is zero. With the box's origin at (0, -100), a control at (50,
            // 200) and an offset of (0, 80), the box goes to (50, 380).
            const Vec2 origin(box->LocalPosition());
            box->SetAnchoredPosition(ProjectToForm(*anchor, ButtonParentType::FormCanvas) - origin + tipsPosition);
        } else {
            box->SetAnchoredPosition(tipsPosition);
        }
        box->SetActive(true);
        // The box starts at 0.3 of its size and springs to 1; the tween belongs to the form.
        box->SetLocalScale(Vec3(0.3f));
        Tween::Scale(Ref<Node>(*box), 1.f, kTipPopSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    }
    Show("Continue", false);
    Show("ContinueTxt", false);
    if (!hasContinue) return;
    // The delayed reveal checks this number, so one still pending does nothing after CleanAll or
    // after a newer tip with a Continue has raised it.
    const unsigned serial = ++m_continueSerial;
    Ref<TutorialForm> self(*this);
    StartRoutine(DelayAction(kContinueDelay, [self, serial] {
        TutorialForm* form = self.TryGet();
        if (!form || form->m_continueSerial != serial) return;
        form->Show("Continue", true);
        form->Show("ContinueTxt", true);
    }));
}

// ---- Click steps --------------------------------------------------------------------------------

Canvas* TutorialForm::FormCanvas() const { return GetNode().GetComponentInParent<Canvas>(); }

// Looks the target up in an open form. On false no callback was set and nothing new is shown, so
// the caller can try again later; copies of an earlier target are gone all the same. Handlers
// hooked to an earlier real control are not removed here: that takes ReleaseTarget.
bool TutorialForm::ExecuteClickBtn(int formType, HollowType hollowType, const std::string& btnPath, bool useTag,
                                   std::function<void()> onClickTargeCB, bool onlyHighligh, GuideArrowDir arrowDir,
                                   bool hasContinue, bool isShowArrowAnim, const std::string& btnRelatePath) {
    if (Node* parent = GetRef("CloneParent")) parent->DestroyChildren(true);
    Node* target = FindTarget(formType, btnPath, useTag);
    if (!target) return false;
    SetOnClickTargetBtn(std::move(onClickTargeCB));
    Show("TapContinue", hasContinue);
    InternalExecuteClick(*target, hollowType, onlyHighligh, ButtonParentType::FormCanvas, arrowDir, isShowArrowAnim, btnRelatePath);
    IsUseing = true;
    return true;
}

// The same step for a root the caller already has, such as one on the merge board: the target is
// found by child path only, and `buttonType` tells how its position is projected.
bool TutorialForm::ExecuteClickBtn(Node& formRoot, HollowType hollowType, const std::string& btnPath,
                                   std::function<void()> onClickTargeCB, bool onlyHighligh, ButtonParentType buttonType,
                                   GuideArrowDir arrowDir, bool hasContinue, bool isShowArrowAnim, const std::string& btnRelatePath) {
    if (Node* parent = GetRef("CloneParent")) parent->DestroyChildren(true);
    Node* target = FindPath(formRoot, btnPath);
    if (!target) return false;
    SetOnClickTargetBtn(std::move(onClickTargeCB));
    Show("TapContinue", hasContinue);
    InternalExecuteClick(*target, hollowType, onlyHighligh, buttonType, arrowDir, isShowArrowAnim, btnRelatePath);
    IsUseing = true;
    return true;
}

// Gives the point in this form's local space. Things on the merge canvas are seen by the board's
// own camera, so they go through screen space; others are converted straight from their world
// position.
Vec2 TutorialForm::ProjectToForm(const Node& point, ButtonParentType buttonType) const {
    if (buttonType == ButtonParentType::MergeCanvas) {
        const MergeGame* game = MergeGame::Instance();
        const Camera* uiCamera = game ? game->uiCamera : nullptr;
        const Canvas* canvas = FormCanvas();
        return TransformUtility::WorldToScreenPointsDiffrentCamera(uiCamera, TransformUtility::UICamera(), GetNode(),
                                                                   point.WorldPosition());
    }
    return Vec2(GetNode().InverseTransformPoint(point.WorldPosition()));
}

void TutorialForm::InternalExecuteClick(Node& target, HollowType hollowType, bool onlyHighligh, ButtonParentType buttonType,
                                        GuideArrowDir arrowDir, bool isShowArrowAnim, const std::string& btnRelatePath) {
    // Pooled pieces are reused, so the node alone does not identify the target. The piece's
    // generation is kept with it for IsTargetCurrent to compare.
    m_hookedTarget = Ref<Node>(target);
    PoolPrefabBase* piece = target.GetComponentInParent<PoolPrefabBase>();
    m_hookedPiece = piece ? Ref<PoolPrefabBase>(*piece) : Ref<PoolPrefabBase>();
    m_hookedGeneration = piece ? piece->Generation() : 0;
    m_hookedInPool = piece != nullptr;
    // `btnRelatePath` names the part to point at inside the target; if it is not found, the whole
    // target is used.
    Node* point = btnRelatePath.empty() ? &target : FindPath(target, btnRelatePath);
    if (!point) point = &target;
    const Vec2 at = ProjectToForm(*point, buttonType);
    // Size in the form's units: a control 100 wide with a world scale of 0.02, in a form scaled
    // 0.01, counts as 200 wide.
    const Vec2 size = point->Size() * Vec2(point->LossyScale()) / Vec2(GetNode().LossyScale());
    if (!onlyHighligh)
        if (Node* finger = GetRef("Finger")) {
            // On a side bar's entrance the paw taps the icon, clear of the caption under it.
            const float dy = target.GetComponent<HomeEntrance>() ? size.y / 4.f : -size.y / 4.f;
            // The finger stands a quarter of the size off the point: for a size of (200, 100) that
            // is 50 to the right and 25 down, or 25 up on an entrance.
            finger->SetLocalPosition(Vec3(at.x + size.x / 4.f, at.y + dy, 0.f));
            finger->SetActive(true);
        }
    GuideController* controller = GetRef<GuideController>("GuideMask");
    Canvas* canvas = FormCanvas();
    if (hollowType == HollowType::Clone) {
        // The copy is drawn above the veil, so no hole is needed and an old one is closed.
        if (controller) controller->Clear();
        if (Node* parent = GetRef("CloneParent")) {
            // The copy lands under another parent, so its anchors, pivot, rotation, scale and size
            // are all set anew before it is placed over the original.
            Node& clone = Instantiate(target, parent);
            clone.SetActive(true);
            clone.SetAnchors(Vec2(0.5f), Vec2(0.5f));
            clone.SetPivot(Vec2(0.5f));
            clone.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
            clone.SetLocalScale(buttonType == ButtonParentType::FormCanvas ? target.LocalScale() : Vec3(1.f));
            clone.SetSizeDelta(target.Size());
            clone.SetLocalPosition(Vec3(ProjectToForm(target, buttonType), 0.f));
            // The original may sit on another layer, such as the board's; the copy must be on the
            // base UI layer to be drawn with this form.
            CUtility::Nodes::SetUILayerRecursively(clone, Constant::Layer::BaseUILayerId());
            if (clone.Name().find("mergeOrder") != std::string::npos)
                for (size_t i = 0; i < clone.ChildCount(); ++i)
                    if (clone.Child(i).Name() == "LightBg") clone.Child(i).SetActive(false);
            m_CloneRect = Ref<Node>(clone);
            // A copy that only highlights must not catch taps, so raycasts are turned off on all
            // its graphics, inactive ones included.
            if (onlyHighligh) {
                std::vector<Graphic*> graphics;
                clone.GetComponentsInChildren<Graphic>(graphics, true);
                for (Graphic* g : graphics) g->SetRaycastTarget(false);
            } else {
                SetButtonEvent(clone, target, btnRelatePath);
            }
        }
    } else if (controller && canvas) {
        controller->Guide(*canvas, target, hollowType == HollowType::Circle ? UIGuideType::Circle : UIGuideType::Rect, kHoleScale,
                          kHoleSeconds);
        // Here the player taps the real control through the hole, so the step listens on the
        // control itself.
        if (!onlyHighligh) AttachBtnEvent(target);
    }
    InitArrow(arrowDir, at, size, isShowArrowAnim);
}

// Hooks the copy's tap and remembers the real control behind it. The first kind found wins:
// Button, ToggleSlider, Toggle, Image, then a Button further down. No handle is stored, since
// nothing is added to the real control.
void TutorialForm::SetButtonEvent(Node& cloneRoot, Node& targetRoot, const std::string& btnRelatePath) {
    Node* clone = btnRelatePath.empty() ? &cloneRoot : FindPath(cloneRoot, btnRelatePath);
    Node* target = btnRelatePath.empty() ? &targetRoot : FindPath(targetRoot, btnRelatePath);
    if (!clone || !target) return;
    if (Button* button = clone->GetComponent<Button>()) {
        // Handlers on the copy are dropped first; the real control runs its own when
        // OnTargetBtnClick or OnTargetToggleClick forwards the tap.
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { OnTargetBtnClick(); });
        if (Button* real = target->GetComponent<Button>()) m_TargetBtn = Ref<Button>(*real);
        return;
    }
    if (ToggleSlider* slider = clone->GetComponent<ToggleSlider>()) {
        slider->OnToggle.Clear();
        slider->OnToggle.Add(*this, [this](bool on) { OnTargetToggleClick(on); });
        if (ToggleSlider* real = target->GetComponent<ToggleSlider>()) m_ToggleSlider = Ref<ToggleSlider>(*real);
        return;
    }
    if (Toggle* toggle = clone->GetComponent<Toggle>()) {
        toggle->onValueChanged.Clear();
        toggle->onValueChanged.Add(*this, [this](bool on) { OnTargetToggleClick(on); });
        if (Toggle* real = target->GetComponent<Toggle>()) m_Toggle = Ref<Toggle>(*real);
        return;
    }
    // A bare picture only ends the step: its tap is not passed on to the original.
    if (clone->GetComponent<Image>()) {
        GuiEventListener& listener = GuiEventListener::Get(*clone);
        listener.onClick = [self = Ref<TutorialForm>(*this)](Node&) {
            if (TutorialForm* form = self.TryGet()) form->OnClick_Continue();
        };
        return;
    }
    if (Button* below = clone->GetComponentInChildren<Button>(true)) {
        below->onClick.Clear();
        below->onClick.Add(*this, [this] { OnTargetBtnClick(); });
        // The tappable part is a child, so the finger moves from the target to it. The copy lives
        // in this form, hence the plain form projection even for a merge target.
        if (Node* finger = GetRef("Finger")) finger->SetLocalPosition(Vec3(ProjectToForm(below->GetNode(), ButtonParentType::FormCanvas), 0.f));
        if (Button* real = target->GetComponentInChildren<Button>(true)) m_TargetBtn = Ref<Button>(*real);
    }
}

// Adds the step's handler to the real control and keeps its handle, so that ReleaseTarget can take
// away just this one. The members hold one target at a time, so release it before hooking the
// next.
void TutorialForm::AttachBtnEvent(Node& target) {
    if (Button* button = target.GetComponent<Button>()) {
        m_TargetBtn = Ref<Button>(*button);
        m_TargetBtnHandle = button->onClick.Add(*this, [this] { OnTargetBtnClick(); });
        return;
    }
    if (ToggleSlider* slider = target.GetComponent<ToggleSlider>()) {
        m_ToggleSlider = Ref<ToggleSlider>(*slider);
        m_ToggleHandle = slider->OnToggle.Add(*this, [this](bool on) { OnTargetToggleClick(on); });
        return;
    }
    if (Toggle* toggle = target.GetComponent<Toggle>()) {
        m_Toggle = Ref<Toggle>(*toggle);
        m_ToggleHandle = toggle->onValueChanged.Add(*this, [this](bool on) { OnTargetToggleClick(on); });
        return;
    }
    if (target.GetComponent<Image>()) {
        // The guide listens beside the picture's own tap, which keeps working after the step.
        GuiEventListener& listener = GuiEventListener::Get(target);
        m_TargetImg = Ref<GuiEventListener>(listener);
        // `onClick` is a single slot, not a list: the old handler is kept, called first by the new
        // one, and put back by ReleaseTarget.
        m_TargetImgOwnClick = listener.onClick;
        listener.onClick = [self = Ref<TutorialForm>(*this), own = m_TargetImgOwnClick](Node& node) {
            if (own) own(node);
            if (TutorialForm* form = self.TryGet()) form->OnClick_Continue();
        };
    }
}

void TutorialForm::OnTargetBtnClick() {
    // A copy forwards the tap to the real control first (which may close forms or change scene).
    if (m_CloneRect.TryGet())
        if (Button* real = m_TargetBtn.TryGet()) real->Click();
    OnClick_Continue();
}

void TutorialForm::OnTargetToggleClick(bool isOn) {
    if (m_CloneRect.TryGet()) {
        // As with the button, the value is forwarded only from a copy; a real toggle tapped
        // through the hole has already changed.
        if (ToggleSlider* real = m_ToggleSlider.TryGet()) {
            real->SetIsOn(isOn);
            real->OnToggle.Invoke(isOn);
        } else if (Toggle* toggle = m_Toggle.TryGet()) {
            toggle->SetIsOn(isOn, true);
        }
    }
    OnClick_Continue();
}

// ---- The arrow ----------------------------------------------------------------------------------

Vec2 TutorialForm::ArrowPosition(GuideArrowDir direction, Vec2 p, Vec2 size) {
    switch (direction) {
    case GuideArrowDir::Top: return {p.x, p.y - size.y / 2.f - ArrowOffset};
    case GuideArrowDir::Bottom: return {p.x, p.y + size.y / 2.f + ArrowOffset};
    case GuideArrowDir::Left: return {p.x + size.x / 2.f + ArrowOffset, p.y};
    // Plus the offset as for Left: the arrow stands inside the target's left half.
    case GuideArrowDir::Right: return {p.x - size.x / 2.f + ArrowOffset, p.y};
    default: return p;
    }
}

float TutorialForm::ArrowRotation(GuideArrowDir direction) {
    switch (direction) {
    case GuideArrowDir::Bottom: return 180.f;
    case GuideArrowDir::Left: return 90.f;
    case GuideArrowDir::Right: return -90.f;
    default: return 0.f;
    }
}

void TutorialForm::InitArrow(GuideArrowDir direction, Vec2 point, Vec2 size, bool isShowArrowAnim) {
    Node* arrow = GetRef("Arrow");
    if (!arrow) return;
    if (direction == GuideArrowDir::None) {
        arrow->SetActive(false);
        return;
    }
    // Shown first: the arrow's rig takes its data when it is first enabled.
    arrow->SetActive(true);
    if (RigRenderer* rig = arrow->GetComponentInChildren<RigRenderer>(true)) {
        // The rig is reused between steps: without the reset an arrow shown without animation
        // would freeze in the pose the last one had reached.
        if (RigState* state = rig->State()) state->ClearTracks();
        if (Rig* body = rig->GetRig()) body->SetToSetupPose();
        if (isShowArrowAnim) rig->Play("Idle", true);
    }
    arrow->SetLocalEuler(Vec3(0.f, 0.f, ArrowRotation(direction)));
    arrow->SetLocalPosition(Vec3(ArrowPosition(direction, point, size), 0.f));
}

// ---- Ending a step ------------------------------------------------------------------------------

bool TutorialForm::IsTargetCurrent(const Node* atPath) const {
    const Node* hooked = m_hookedTarget.TryGet();
    if (!hooked || hooked != atPath) return false;
    if (!m_hookedInPool) return true;
    const PoolPrefabBase* piece = m_hookedPiece.TryGet();
    return piece && piece->IsSpawned() && piece->Generation() == m_hookedGeneration;
}

// Undoes the hook of either mode and hides the finger and arrow, but leaves the veil and the
// callbacks, so a step can point at a rebuilt control afterwards. A second call finds empty refs
// and does no harm.
void TutorialForm::ReleaseTarget() {
    if (Node* clone = m_CloneRect.TryGet()) clone->Destroy();
    m_CloneRect.Reset();
    // A handle below 0 means that the control was only remembered for a copy, with nothing added
    // to it. ToggleSlider and Toggle share one handle, as a target is hooked as one or the other.
    if (Button* button = m_TargetBtn.TryGet(); button && m_TargetBtnHandle >= 0) button->onClick.Remove(m_TargetBtnHandle);
    if (ToggleSlider* slider = m_ToggleSlider.TryGet(); slider && m_ToggleHandle >= 0) slider->OnToggle.Remove(m_ToggleHandle);
    if (Toggle* toggle = m_Toggle.TryGet(); toggle && m_ToggleHandle >= 0) toggle->onValueChanged.Remove(m_ToggleHandle);
    if (GuiEventListener* listener = m_TargetImg.TryGet()) listener->onClick = m_TargetImgOwnClick;
    m_TargetBtn.Reset();
    m_ToggleSlider.Reset();
    m_Toggle.Reset();
    m_TargetImg.Reset();
    m_TargetImgOwnClick = nullptr;
    m_TargetBtnHandle = m_ToggleHandle = -1;
    m_hookedTarget.Reset();
    m_hookedPiece.Reset();
    m_hookedGeneration = 0;
    m_hookedInPool = false;
    if (GuideController* controller = GetRef<GuideController>("GuideMask")) controller->Clear();
    Show("Finger", false);
    Show("Arrow", false);
}

// Ends whatever runs without calling any callback. The raised serials tell a waiting caller that
// its callback is gone and stop a Continue that is still pending.
void TutorialForm::CleanAll() {
    IsUseing = false;
    DisableAll();
    ReleaseTarget();
    m_onClickMasking = nullptr;
    m_onClickTargetBtn = nullptr;
    ++m_callbackSerial;
    ++m_continueSerial;
    if (Label* whole = GetRef<Label>("Talk1")) whole->SetText("");
    if (Typewriter* typed = GetRef<Typewriter>("Talk2")) typed->ClearText();
}

// Ends a step from outside. The veil's callback has to run before CleanAll, which drops it;
// afterwards every child of CloneParent goes too, not just the copy that is still remembered.
void TutorialForm::ForceCleanTutorial() {
    if (m_onClickMasking) {
        auto callback = m_onClickMasking;
        callback();
    }
    CleanAll();
    if (Node* parent = GetRef("CloneParent")) parent->DestroyChildren(true);
}

} // namespace brindle
