// Form 10003, the overlay on which the main guide shows its steps above every other screen: a veil
// with a hole or a copy of the control to tap, a pointing paw and an arrow, a tip box with an
// optional Continue, and a talk box with Toffee's picture, her name and typed-out words. The form
// shows and hides these on the orders of the guide's nodes and reports taps back through the two
// callbacks the running node sets. It owns the main guide's tree and ticks it every frame.
#pragma once

#include "game/home/tutorial/TutorialTypes.h"
#include "game/ui/GuiForm.h"

#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace brindle {

class BehaviourTree;
class Blackboard;
class Button;
class Canvas;
class GuiEventListener;
class Image;
class PoolPrefabBase;
class Toggle;
class ToggleSlider;

inline constexpr int kTutorialFormId = 10003;

class TutorialForm final : public GuiForm {
public:
    static constexpr float TipsWidth = 414.f;
    static constexpr float ArrowOffset = 20.f;
    static constexpr float kHoleScale = 3.f;
    static constexpr float kHoleSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kTipPopSeconds = 0.3f;
    static constexpr float kContinueDelay = 0.8f;
    static constexpr float kSafeMaskSeconds = 5.f;

    TutorialForm();
    std::string_view TypeName() const override { return "TutorialForm"; }

    std::unique_ptr<BehaviourTree> bhTree;
    bool IsUseing = false;
    float startObstructTime = 0.f;
    bool maskIsSafe = false;

    void StartGraph(Blackboard* newParentBlackboard);
    void DisableAll();
    void SetMasking(bool active, int alpha, bool clearMask, bool safe);
    void SetMaskByCode(bool active);
    void ExecuteTalk(const TalkData& talk);
    // A tip at `tipsPosition`; with an `anchor`, that far from the anchor (a control on screen), so
    // the tip keeps its place beside it on every screen shape.
    void ExecuteShowTips(const std::string& tips, Vec2 tipsPosition, bool hasContinue, float tipsWidth, const Node* anchor = nullptr);
    // Targets a control of an open form by tag (or child path); false, showing nothing, when the
    // form or the control is missing.
    bool ExecuteClickBtn(int formType, HollowType hollowType, const std::string& btnPath, bool useTag,
                         std::function<void()> onClickTargeCB, bool onlyHighligh, GuideArrowDir arrowDir, bool hasContinue,
                         bool isShowArrowAnim, const std::string& btnRelatePath);
    // The same for a control found by child path below a root (the merge board's canvas).
    bool ExecuteClickBtn(Node& formRoot, HollowType hollowType, const std::string& btnPath, std::function<void()> onClickTargeCB,
                         bool onlyHighligh, ButtonParentType buttonType, GuideArrowDir arrowDir, bool hasContinue,
                         bool isShowArrowAnim, const std::string& btnRelatePath);
    bool IsMasking() const;
    // The control a click step would point at now: by tag or child path on an open form, or by
    // child path below a root. Null when the form or the control is missing.
    static Node* FindTarget(int formType, const std::string& btnPath, bool useTag);
    static Node* FindPath(Node& root, const std::string& path);
    // The control the step on screen points at is still the one found now at its path: false once
    // its screen rebuilt it (another node at the path, or its pooled piece handed out again).
    bool IsTargetCurrent(const Node* atPath) const;
    // A control was found for the step on screen (it may be gone since).
    bool HasTarget() const { return m_hookedTarget.Token() != nullptr; }
    // Lets go of the control the step points at (its listener, copy, hole, paw and arrow) and keeps
    // the veil and the step's callbacks, so the step can point at its replacement.
    void ReleaseTarget();
    void CleanAll();
    void ForceCleanTutorial();

    // The callbacks of the step on screen. Each change (and every clean) moves the serial on, so a
    // node can tell that someone else took its callbacks.
    void SetOnClickMasking(std::function<void()> callback);
    void SetOnClickTargetBtn(std::function<void()> callback);
    unsigned CallbackSerial() const { return m_callbackSerial; }

    // Tap handlers (the form's tags, and the listeners put on the target or its copy).
    void OnClick_GuideMask();
    void OnClick_Mask2();
    void OnClick_Continue();
    void OnTargetBtnClick();
    void OnTargetToggleClick(bool isOn);

    // Where the arrow stands for a target of size `size` at `point`, and its turn about z.
    static Vec2 ArrowPosition(GuideArrowDir direction, Vec2 point, Vec2 size);
    static float ArrowRotation(GuideArrowDir direction);
    // The text with "{0}" filled by the blackboard's placeholder text (a digit in braces only).
    static std::string FillPlaceholder(const std::string& text);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void InternalExecuteClick(Node& target, HollowType hollowType, bool onlyHighligh, ButtonParentType buttonType,
                              GuideArrowDir arrowDir, bool isShowArrowAnim, const std::string& btnRelatePath);
    void SetButtonEvent(Node& clone, Node& target, const std::string& btnRelatePath);
    void AttachBtnEvent(Node& target);
    void InitArrow(GuideArrowDir direction, Vec2 point, Vec2 size, bool isShowArrowAnim);
    Vec2 ProjectToForm(const Node& point, ButtonParentType buttonType) const;
    void FadeMask(int alpha);
    void Show(const char* tag, bool active);
    Canvas* FormCanvas() const;

    std::function<void()> m_onClickMasking;
    std::function<void()> m_onClickTargetBtn;
    unsigned m_callbackSerial = 0;
    Ref<Button> m_TargetBtn;
    Ref<ToggleSlider> m_ToggleSlider;
    Ref<Toggle> m_Toggle;
    Ref<GuiEventListener> m_TargetImg;
    std::function<void(Node&)> m_TargetImgOwnClick;
    int m_TargetBtnHandle = -1;
    int m_ToggleHandle = -1;
    Color m_MaskColor;
    Ref<Node> m_CloneRect;
    unsigned m_continueSerial = 0;
    // The control found for the step on screen, and the pooled piece it belongs to with the
    // generation it had then.
    Ref<Node> m_hookedTarget;
    Ref<PoolPrefabBase> m_hookedPiece;
    unsigned m_hookedGeneration = 0;
    bool m_hookedInPool = false;
};

} // namespace brindle
