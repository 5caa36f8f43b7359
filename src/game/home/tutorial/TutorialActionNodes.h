// The main guide's action nodes: ExecuteTutorial (one guided tap: wait for the screen that holds
// the target, show it, end on the tap), the talk and tip nodes, the masks, the records of hints
// and merge-guide steps, opening and closing forms, bus events and asset warm-ups. Every one ends
// with success, also on a missing form or target: a fault shows only as a log line.
#pragma once

#include "game/home/tutorial/TutorialTypes.h"

#include "framework/BehaviourTree.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class TutorialForm;

// Callbacks handed to the tutorial form reach the node only while it is alive and in the run
// that set them.
class GuideCallbackNode : public BtAction {
protected:
    // A fresh token for this run; callbacks of an earlier run go quiet.
    void NewRun() { m_life = std::make_shared<int>(0); }
    template <class F> std::function<void()> Callback(F f) {
        std::weak_ptr<int> life = m_life;
        return [life, f] {
            if (life.lock()) f();
        };
    }
    // Remembers the form's callback serial after this node set its callbacks.
    void Claim(const TutorialForm& form);
    // Someone else cleaned the form or replaced the callbacks: the node would wait for ever.
    bool CallbacksTaken(const TutorialForm& form) const;
    // A tip's Continue or a talk's tap: the form is cleaned and 421 posted; the node ends next frame.
    void Continue();
    // Each frame of a node that waits for that tap: it ends once tapped, without its form, or when
    // its callback was taken (logged as `what`).
    void WaitForContinue(const char* what);
    bool isClickCallBack = false;

private:
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    unsigned m_serial = 0;
};

class ExecuteTutorial final : public GuideCallbackNode {
public:
    static constexpr float kFormWaitSeconds = 20.f;
    static constexpr float kHighlightTapDelay = 1.5f;
    int formType = 0;
    HollowType hollowType = HollowType::Clone;
    bool useTagFindPath = true;
    std::string btnPath;
    std::string btnRelatePath;
    ButtonParentType parentType = ButtonParentType::FormCanvas;
    bool onlyHighligh = false;
    GuideArrowDir arrowDire = GuideArrowDir::None;
    bool canQuitMaskOut = false;
    int dfAlpha = 245;
    bool hasTapContinue = false;
    bool isShowArrowAnim = true;

    int step = 0;
    float stepWaitTimer = 0.f;
    int baseDialogWaitFrame = 3;
    float showGuideTimestamp = 0.f;
    bool ClickCallBack() const { return isClickCallBack; }

    void Describe(BtParams& p) override;
    std::string Label() const override;
    void OnClickMask();
    void OnClickTargetBtn();

protected:
    void OnExecute(BtContext& context) override;
    void OnFrame(BtContext& context) override;

private:
    // The step's stages: 0 waits for its form, 1 shows the target, 2 waits for the tap; 3 points
    // again at a control its screen rebuilt.
    static constexpr int kStepShown = 2;
    static constexpr int kStepRepoint = 3;
    void ShowTarget(TutorialForm& form);
    void FollowRebuiltTarget(TutorialForm& form);
};

class ExecuteShowTips final : public GuideCallbackNode {
public:
    std::string tips;
    Vec2 tipPosition{0.f};
    std::string localizationKey;
    bool hasContinue = false;
    float tipsWidth = 414.f;
    // A control the tip stands beside: `tipPosition` is then its offset from the control's centre.
    int anchorForm = 0;
    std::string anchorPath;
    bool anchorUseTag = true;
    void Describe(BtParams& p) override;
    void OnClickTargetBtn() { Continue(); }

protected:
    void OnExecute(BtContext& context) override;
    void OnFrame(BtContext& context) override;
};

class ExecuteTalk final : public GuideCallbackNode {
public:
    TalkData talkData;
    void Describe(BtParams& p) override;
    void OnClickTargetBtn() { Continue(); }

protected:
    void OnExecute(BtContext& context) override;
    void OnFrame(BtContext& context) override;
};

class SetMaskingNode final : public BtAction {
public:
    int alpha = 255;
    bool isShow = true;
    bool clearMask = false;
    bool usingFirstMask = true;
    void Describe(BtParams& p) override;

protected:
    void OnExecute(BtContext& context) override;
};

class SetWeakMask final : public BtAction {
public:
    WeakGuideMask puzzleStatus = WeakGuideMask::None;
    void Describe(BtParams& p) override;

protected:
    void OnExecute(BtContext& context) override;
};

class SetTutIndex final : public BtAction {
public:
    static constexpr int kGuideOneStepFinish = 409;
    int tuIndex = 1;
    void Describe(BtParams& p) override;
    std::string Label() const override;

protected:
    void OnExecute(BtContext& context) override;
};

enum class GuideValueType { Int = 0, Bool = 1, Float = 2, Text = 3 };

class OpenUIFormNode final : public BtAction {
public:
    int formType = 0;
    std::vector<GuideValueType> types;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    bool IsOpen = true;
    void Describe(BtParams& p) override;
    // The value of one entry as the form's bag carries it (locale-free; other types keep the text).
    // False when the text does not read as its type.
    static bool ParseValue(GuideValueType type, const std::string& text, std::any& out);

protected:
    void OnExecute(BtContext& context) override;
    void OnFrame(BtContext& context) override;
};

class CloseUIFormNode final : public BtAction {
public:
    int formType = 0;
    void Describe(BtParams& p) override;

protected:
    void OnExecute(BtContext& context) override;
};

class ExecuteNotifyEvent final : public BtAction {
public:
    int eventId = 0;
    void Describe(BtParams& p) override;

protected:
    void OnExecute(BtContext& context) override;
};

class ExecutePreloadRes final : public BtAction {
public:
    int resId = 0;
    void Describe(BtParams& p) override;

protected:
    void OnExecute(BtContext& context) override;
};

} // namespace brindle
