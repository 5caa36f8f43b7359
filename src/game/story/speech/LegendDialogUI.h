// The dialogue boxes. The speech player makes one box a speech from the dialog type's template,
// calls ShowContent once and offers it taps; a box lays itself out for its text, keeps itself on
// screen, types the text with the typewriter, completes it on a tap, and says once when the whole
// text shows. The speaking, thinking and narration boxes share one layout and differ in values and
// in how they face the speaker; the phone-call box shows one line of a call.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace brindle {

class CanvasGroup;
class Image;
class Label;
class Node;
class Typewriter;

class LegendDialogUIBase : public LegendUI {
public:
    virtual void ShowContent(const LegendSpeech& speech, const std::string& characterName, LegendSpeechPosition position,
                             bool withShowingAnimation, bool hasSelections, std::function<void()> endAction) {}
    virtual void HideContent(std::function<void()> endAction) {}

    // The height the text takes: its laid-out lines at the line height.
    static float GetTextPreferedHeight(Label& content, const std::string& contentText, float lineHeight);
    // Moves a box back into view by its corner `idx` (0 bottom-left .. 3 bottom-right).
    static void AdjustWorldPos(Node& rect, int idx);
};

// The speaking, thinking and narration boxes.
class LegendDialogBox : public LegendDialogUIBase {
public:
    struct Layout {
        float noContentHeight;
        float contentVerticalPadding;
        float tapToContinuePadding;
        float tipLowY;
        int keepInViewCorner;
    };
    static constexpr float kDefaultPosY = -11.f;
    static constexpr float kLineHeight = 40.f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kGuideDelay = 3.f;
    static constexpr const char* kGuidedKey = "HasLegendClickGuided";

    Ref<Node> bgRT;
    Ref<Image> bgImg;
    std::string bgDialogSprite;
    Ref<Typewriter> content;
    Ref<Node> SkipIconBtn;
    Ref<Node> SkipTextBtn;
    Ref<Image> arrowImg;
    Ref<Label> heroName;
    Ref<Node> nameBg;
    std::string nameBgSprite;
    Ref<Node> guideGo;

    void ShowContent(const LegendSpeech& speech, const std::string& characterName, LegendSpeechPosition position,
                     bool withShowingAnimation, bool hasSelections, std::function<void()> endAction) override;
    void HideContent(std::function<void()> endAction) override;
    bool OnHandleClickEvent() override;
    void ShowTapToContinue(bool show, LegendTapTipsType type);

    void OnCreate() override;

    // Whether a tap guide was scheduled in this run (speaking boxes).
    static inline bool hasClickGuidedTriggered = false;

protected:
    virtual Layout BoxLayout() const = 0;
    virtual bool HasName() const { return false; }
    virtual void Face(LegendSpeechPosition position) = 0;

    const LegendDialog* currentContentText = nullptr;
    bool hasSelections = false;
    bool isTypewriting = false;

private:
    void ShowDialogContent(std::function<void()> endAction);
    void WhenRevealed();
    Routine IShowGuide();

    std::function<void()> m_typewriteEndAction;
    SequenceHandle m_sequence;
    TweenHandle m_tip;
    RoutineHandle m_guide;
    std::string m_text;
};

class LegendDialogUI final : public LegendDialogBox {
public:
    std::string_view TypeName() const override { return "LegendDialogUI"; }
protected:
    Layout BoxLayout() const override { return {120.f, 118.f, 16.f, 30.f, 3}; }
    bool HasName() const override { return true; }
    void Face(LegendSpeechPosition position) override;
};

class LegendDialogUI4Think final : public LegendDialogBox {
public:
    std::string_view TypeName() const override { return "LegendDialogUI4Think"; }
protected:
    Layout BoxLayout() const override { return {160.f, 138.f, 8.f, 75.f, 2}; }
    void Face(LegendSpeechPosition position) override;
};

class LegendDialogUI4Narration final : public LegendDialogBox {
public:
    std::string_view TypeName() const override { return "LegendDialogUI4Narration"; }
protected:
    Layout BoxLayout() const override { return {120.f, 118.f, 8.f, 30.f, 3}; }
    void Face(LegendSpeechPosition position) override;
};

// A line of a phone call: the lead's line beside her avatar, or the other party's line.
class LegendDialogUI4PhoneCall final : public LegendDialogUIBase {
public:
    static constexpr float kHideSeconds = 0.2f;
    std::string_view TypeName() const override { return "LegendDialogUI4PhoneCall"; }

    Ref<Typewriter> content4LeadingRole;
    Ref<Typewriter> content4OtherRole;
    Ref<Image> heroImg;
    Ref<Image> heroBgImg;

    void ShowContent(const LegendSpeech& speech, const std::string& characterName, LegendSpeechPosition position,
                     bool withShowingAnimation, bool hasSelections, std::function<void()> endAction) override;
    void HideContent(std::function<void()> endAction) override;
    bool OnHandleClickEvent() override;
    void OnEnable() override;

private:
    void ShowHero(const LegendSpeech& speech);
    Ref<Typewriter> curContent;
    const LegendDialog* curContentText = nullptr;
    bool isTypewriting = false;
    std::function<void()> typewriteEndAction;
};

} // namespace brindle
