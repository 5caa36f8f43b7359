// The views the speech player puts on stage besides the boxes: the speaking character, close-ups
// of characters and things, the letterbox bars of a regional look, the choice buttons, the story
// button and the two skip buttons.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class Node;
class RawImage;

// The speaking character: a full figure that slides in from the speaker's side (mirrored on the
// left) and out again.
class LegendHeroUI final : public LegendUI {
public:
    static constexpr float FROM_POS_Y = -150.f;
    static constexpr float FROM_POS_X_OFFSET = 300.f;
    static constexpr float TO_POS_X = 0.f;
    static constexpr float TO_POS_Y = -150.f;
    std::string_view TypeName() const override { return "LegendHeroUI"; }

    static constexpr Vec2 kRigViewSize{820.f, 1410.f};
    Ref<Image> heroImage;
    // The view of the inherited-look rig, shown instead of the picture, inside its clipping window.
    Ref<RawImage> inheritObj;
    Ref<Node> inheritMaskRect;
    float fromPosY = 0.f;

    void Show(const LegendForeground& foreground, LegendSpeechPosition position, std::function<void()> endAction, bool withAnimation);
    void Hide(LegendSpeechPosition position, std::function<void()> endAction);
    void OnCreate() override;
    // The foreground's hero of the running story line (its second version's when it has one).
    static const LegendHero* GetForegroundHero(const LegendForeground& foreground);

    // Places the clipping window by its edge offsets inside a figure of `figureSize`, and the
    // rig's view over the whole figure whatever the window.
    static void PlaceRigWindow(Node& window, Node& rigView, Vec2 figureSize, Vec2 horizontal, Vec2 vertical);

private:
    float HalfWidth() const;
    SequenceHandle m_sequence;
};

// A close-up of a character or a thing: fades, moves or scales in, may stay several speeches.
class LegendCloseUpUI final : public LegendUI {
public:
    std::string_view TypeName() const override { return "LegendCloseUpUI"; }
    Ref<Image> image;
    // The clipping window of the inherited rig's view, and the view itself.
    Ref<Node> mask;
    Ref<RawImage> undertake;
    const LegendForeground* plotForeground = nullptr;
    float closeUpScale = -1.f;

    void Show(const LegendForeground& foreground, bool animation);
    void Hide(std::function<void()> endAction);
    void SetOrder(int order);
    // The screen's height over the canvas's reference height, worked out once.
    float GetCloseUpScale();
    void OnCreate() override;

private:
    // What moves and what fades: the window and the rig's view when she wears the look, else the
    // picture.
    Node* Mover() const;
    Graphic* Fader() const;
    bool m_rig = false;
};

// The letterbox bars that narrow the view to a band.
class LegendRegionalLookUI final : public LegendUI {
public:
    std::string_view TypeName() const override { return "LegendRegionalLookUI"; }
    Ref<Node> topMask;
    Ref<Node> bottomMask;
    bool endFlag = false;

    void Show(const LegendSpeech& current, const LegendSpeech* next, const LegendScene* nextScene);
    void OnEndAction() { endFlag = true; }
    void OnCreate() override;

private:
    Routine Exit(float autoEndTime, LegendRegionalEnterExitType exitType, bool fadeAfter);
    void SetHeights(float top, float bottom);
};

// One choice button.
class LegendSelectionUI final : public Component {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kGuideDelay = 3.f;
    static constexpr const char* HasLegendSelectionGuided = "HasLegendSelectionGuided";
    std::string_view TypeName() const override { return "LegendSelectionUI"; }

    Ref<Button> button;
    Ref<Label> text;
    Ref<Node> skelGuide;
    Ref<Node> vipFx;
    Ref<Node> vipLine;
    std::string bgSprite;
    std::string vipBgSprite;
    bool free = false;
    static inline bool hasGuidedTriggered = false;

    void SetSelection(const LegendSelection& selection, std::function<void(const LegendSelection&)> clickAction);
    void Show();
    void Hide();
    void ShowVipGuide(std::function<void()> complete);
    const LegendSelection* Selection() const { return m_selection; }

private:
    void OnPress();
    Routine Guide();
    const LegendSelection* m_selection = nullptr;
    std::function<void(const LegendSelection&)> m_clickAction;
    RoutineHandle m_guide;
    SequenceHandle m_sequence;
};

// The story button of a speech.
class LegendBtnUI final : public LegendUI {
public:
    static constexpr float kFadeSeconds = 0.2f;
    std::string_view TypeName() const override { return "LegendBtnUI"; }
    Ref<Button> button;
    Ref<Label> text;
    bool clickable = false;

    void Show(const LegendBtn& legendButton, std::function<void()> clickAction);
    void HideNow();
    void OnClick();
    void OnCreate() override;

private:
    std::function<void()> m_clickAction;
    SequenceHandle m_sequence;
};

// The skip-area button: jumps over an authored stretch to its end.
class LegendSkipBtn final : public Component {
public:
    std::string_view TypeName() const override { return "LegendSkipBtn"; }
    Ref<Button> btn;
    void Show(bool show);
    void SkipButtonShowHide(bool show) { Show(show); }
    void OnClickButton();
    void OnCreate() override;
};

// The skip-to-end button: the first press unfolds it, the second acts.
class LegendSkipBtn2 final : public Component {
public:
    static constexpr Vec2 kFolded{134.f, 80.f};
    static constexpr Vec2 kUnfolded{154.f, 80.f};
    static constexpr float kUnfoldSeconds = 0.3f;
    std::string_view TypeName() const override { return "LegendSkipBtn2"; }
    Ref<Button> btn;
    Ref<Node> goText;
    Ref<Node> goArrow;

    void SetOnClickListener(std::function<void()> onClick);
    void ShowExpand(bool expand, bool anim);
    bool IsExpand() const;
    void OnEnable() override;

private:
    std::function<void()> m_onClick;
    bool m_wired = false;
};

} // namespace brindle
