// Speech components: overlays a speech starts that may outlive it. The speech player makes each
// view from its record's template, tells every live view when a speech is entered, when its text
// has shown and when it is left, and offers it the taps it does not use itself; each view decides
// how many speeches it lives and removes itself, always one frame after deciding.
// The overlays here: a rig, a particle effect, a still picture, the guide toward the VIP choice,
// the tap-the-character prompt and subtitles. The phone call is in LegendPhoneCallUI.h.
#pragma once

#include "game/story/assets/LegendRecords.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>

namespace brindle {

class Button;
class CanvasGroup;
class Image;
class Label;
class LegendSelectionUI;
class LegendSpeechUI;
class Node;
class RigRenderer;

class LegendComponentUI : public Component {
public:
    virtual void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI);
    virtual void OnEnterSpeech(const LegendSpeech& speech) {}
    virtual void OnLeaveSpeech(const LegendSpeech& speech) {}
    virtual void AfterDialogContentShowCompleted() {}
    virtual bool OnHandleClickEvent() { return false; }

    // Leaves the speech player's list and destroys the view (now, or one frame later).
    void DestroySelf();
    void DelayDestroySelf();

    Ref<LegendSpeechUI> m_SpeechUI;
    std::shared_ptr<const LegendComponent> m_ComponentData;

protected:
    // The record as the view's own kind, or null for a record of another kind.
    template <class T> const T* Data() const { return dynamic_cast<const T*>(m_ComponentData.get()); }

private:
    Routine DelayDestroySelfIEnumerator();
    bool m_destroying = false;
};

// A rig over the stage.
class LegendSkeletonMaskUI final : public LegendComponentUI {
public:
    std::string_view TypeName() const override { return "LegendSkeletonMaskUI"; }
    Ref<RigRenderer> skel;
    int currentSpeechIndex = 0;

    void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) override;
    void OnEnterSpeech(const LegendSpeech& speech) override;
    void OnLeaveSpeech(const LegendSpeech& speech) override;

private:
    void Play(const std::string& anim, const std::string& animIdle);
};

// A particle effect over the stage.
class LegendFxMaskUI final : public LegendComponentUI {
public:
    std::string_view TypeName() const override { return "LegendFxMaskUI"; }
    Ref<Node> loader;
    int currentSpeechIndex = 0;

    void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) override;
    void OnEnterSpeech(const LegendSpeech& speech) override { ++currentSpeechIndex; }
    void OnLeaveSpeech(const LegendSpeech& speech) override;
};

// A still picture for one speech.
class LegendImageMaskUI final : public LegendComponentUI {
public:
    std::string_view TypeName() const override { return "LegendImageMaskUI"; }
    Ref<Image> img;

    void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) override;
    void OnLeaveSpeech(const LegendSpeech& speech) override { DelayDestroySelf(); }
};

// Dims the stage once the choices show and points at the VIP one.
class LegendGuideMaskUI final : public LegendComponentUI {
public:
    static constexpr float kWaitAfterChoices = 0.3f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kBackdropAlpha = 0.99f;
    static constexpr float kHold = 2.f;
    std::string_view TypeName() const override { return "LegendGuideMaskUI"; }
    Ref<Image> bg;
    Ref<Image> fg;
    Ref<CanvasGroup> content;

    void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) override;
    void OnEnterSpeech(const LegendSpeech& speech) override;
    void OnLeaveSpeech(const LegendSpeech& speech) override { DelayDestroySelf(); }
    LegendSelectionUI* GetVipSelectionUI() const;

private:
    Routine IShowGuide();
};

// Holds the speech until the player taps the character, who then plays her animation.
class LegendTipsMaskUI final : public LegendComponentUI {
public:
    std::string_view TypeName() const override { return "LegendTipsMaskUI"; }
    Ref<Node> tipsGo;
    Ref<Label> tipsTxt;
    Ref<Button> fgMask;
    bool hasPlaying = false;

    void OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) override;
    void OnEnterSpeech(const LegendSpeech& speech) override;
    void OnLeaveSpeech(const LegendSpeech& speech) override { DelayDestroySelf(); }
    void AfterDialogContentShowCompleted() override;
    bool OnHandleClickEvent() override;

private:
    void Play();
    void Finish();
    bool m_finished = false;
};

// Timed lines under the stage, outside English only.
class LegendSubtitleUI final : public LegendComponentUI {
public:
    std::string_view TypeName() const override { return "LegendSubtitleUI"; }
    Ref<Label> text;

    void OnEnterSpeech(const LegendSpeech& speech) override;
    void OnLeaveSpeech(const LegendSpeech& speech) override { DelayDestroySelf(); }

    // Whether subtitles show in the game's language.
    static bool ShownInLanguage();

private:
    Routine IShowText(std::string line, float delayTime, float duration);
};

} // namespace brindle
