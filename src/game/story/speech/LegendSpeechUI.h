// The speech player: plays one speech at a time for the scene stage. For each speech it makes the
// dialogue box, moves the background, brings the foreground on stage after its delay, starts the
// story button and the skip buttons, waits for whatever ends the speech (a tap, automatic play or
// end, a button, a choice, a skip), leaves with the exit of its foreground type and hands the next
// place to the stage's end action. The first leave of a speech wins; any later one is ignored.
// Its job is spread over files by job: entering and leaving here, the foregrounds'
// entries and exits in LegendSpeechForegrounds.cpp, choices, the button and the skips in
// LegendSpeechChoices.cpp.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace brindle {

class Image;
class LegendBtnUI;
class LegendCloseUpUI;
class LegendGifPlayer;
class LegendVideoPlayer;
class LegendComponentUI;
class LegendDialogUIBase;
class LegendHeroUI;
class LegendInherit;
class LegendRegionalLookUI;
class LegendSelectionUI;
class LegendSkipBtn2;
class Node;

class LegendSpeechUI : public LegendUI {
public:
    using EndAction = std::function<void(const LegendSceneAndSpeech&)>;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kBoxCloseWait = 0.2f;
    static constexpr float kChoiceFadeSeconds = 0.2f;
    static constexpr float kPanLegSeconds = 1.f;
    static constexpr float kTextDelayAfterHero = 0.1f;
    static constexpr int kNoHeroKey = -999;

    struct CloseUpData {
        const LegendForeground* data = nullptr;
        Ref<LegendCloseUpUI> ui;
        int remainLiveTime = 1;
        int order = 0;
    };

    std::string_view TypeName() const override { return "LegendSpeechUI"; }

    // The scene object's parts.
    Ref<Image> background;
    Ref<Node> dialogRoot;
    Ref<Image> dialogBg;
    Ref<LegendHeroUI> heroUI;
    Ref<Node> closeUpRoot;
    std::string closeUpUIPrefab;
    std::string selectionPrefab;
    Ref<LegendBtnUI> buttonUI;
    Ref<LegendSkipBtn2> skipToEndBtn;
    Ref<LegendRegionalLookUI> regionalLookUI;
    // Where speech components are made (under the boxes, over the stage); the player when unset.
    Ref<Node> componentRoot;
    Ref<LegendVideoPlayer> videoPlayer;
    Ref<LegendGifPlayer> gifPlayer;
    // The part's inherited-look rigs, set by the scene stage.
    Ref<LegendInherit> legendInherit;

    // The speech being played.
    std::shared_ptr<LegendSpeech> currentSpeech;
    std::shared_ptr<LegendSpeech> nextSpeech;
    std::shared_ptr<LegendScene> nextScene;
    bool enableHandleClick = false;
    bool hasClickSelection = false;
    float AutoPlayInterval = 1.2f;
    Ref<LegendDialogUIBase> dialogUI;
    Ref<Node> obj;
    std::map<int, CloseUpData> closeUpDict;
    std::vector<Ref<LegendSelectionUI>> selectionUIs;
    std::vector<Ref<LegendComponentUI>> componentUIs;

    void Show(std::shared_ptr<LegendSpeech> speech, std::shared_ptr<LegendSpeech> lastSpeech, std::shared_ptr<LegendSpeech> next,
              std::shared_ptr<LegendScene> scene, EndAction endAction);
    void Hide(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& next);
    void EndCurrentSpeech() { Hide(currentSpeech, nextSpeech); }
    bool OnHandleClickEvent() override;
    void AfterDialogContentShowCompleted(const std::shared_ptr<LegendSpeech>& speech);
    void OnReplaySpeech(const std::shared_ptr<LegendSpeech>& speech);
    void SetNextSpeech(std::shared_ptr<LegendSpeech> speech) { nextSpeech = std::move(speech); }
    void SetEnableHandleClick(bool enable) { enableHandleClick = enable; }
    void AttachBackground(Image& image);
    void SetLegendInherit(LegendInherit* inherit);
    LegendInherit* GetLegendInherit() const;
    // Dresses the foreground hero's rig in her look for this speech, before anything shows.
    void UpdateInherit(const LegendSpeech& speech);
    void RemoveComponentUI(const LegendComponentUI& componentUI);
    // Destroys every live component at once (the part is skipped to its end).
    void DestroyAllComponentUIs();

    const LegendHero* GetForegroundHero(const LegendSpeech& speech) const;
    static bool NeedAnimBetweenSpeech(const LegendSpeech& cur, const LegendSpeech* other, const LegendSpeechUI* player);
    static float GetNextSpeechDelay(const LegendScene* scene, const LegendSpeech* speech);
    static LegendSceneAndSpeech GetSceneAndSpeech(const std::shared_ptr<LegendSpeech>& speech, const LegendSpeech* current);

    // Choices, the story button and the skips (LegendSpeechChoices.cpp).
    // Lays out the choices; answers true when a VIP replay took the VIP branch instead.
    bool ShowSelections(const std::shared_ptr<LegendSpeech>& speech);
    void OnSelectionTaken(const LegendSelection& selection);
    void HideAllSelections();
    void ShowSkipButton(const std::shared_ptr<LegendSpeech>& speech);
    void OnSkipButtonClick();
    void OnSkipToEnd();

    void OnCreate() override;

private:
    // The press feedback of a choice or the story button.
    static void SoundPlay();
    void MakeDialogUI(const LegendSpeech& speech);
    void RemoveDialogUI();
    void HideDialogUI(bool destroyAfterClose);
    RoutineHandle StartSpeechRoutine(Routine routine);
    void StopSpeechRoutines();
    void FinishSpeech(const LegendSceneAndSpeech& target);
    void MoveBackground(const LegendSpeech& speech, LegendSpeechBackgroundPosition target, float duration,
                        std::function<void()> complete);
    void SurroundBackground(std::function<void()> complete);

    Routine DelayShowComponent(std::shared_ptr<const LegendComponent> component);
    void NotifyAllComponentUI(bool enter);
    Routine ShowForegroundDelay(std::shared_ptr<LegendSpeech> speech, std::shared_ptr<LegendSpeech> lastSpeech);
    Routine DelayLeave(float seconds);
    Routine ShowDialogContentDelay(std::shared_ptr<LegendSpeech> speech, float delay);
    Routine ShowButtonDelay(std::shared_ptr<LegendSpeech> speech);
    Routine ShowSkipToEndDelay(float seconds);
    Routine HideSelectionsThenLeave();

    // Foreground entries and exits (LegendSpeechForegrounds.cpp).
    void ShowByHero(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& lastSpeech);
    void ShowByCloseUp(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& lastSpeech);
    void ShowByPrefab(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& lastSpeech);
    void ShowByVideo(const std::shared_ptr<LegendSpeech>& speech);
    void ShowByGif(const std::shared_ptr<LegendSpeech>& speech);
    void HideByHero(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& realNext);
    void HideByCloseUp(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& realNext);
    void HideByPrefab(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& realNext);
    void ShowContentNow(const std::shared_ptr<LegendSpeech>& speech, bool withAnimation);
    Routine HeroExit(std::shared_ptr<LegendSpeech> speech);
    Routine CloseUpExit(std::vector<int> clean, bool hideBox);
    Routine VideoExit(LegendSceneAndSpeech target, float delay);
public:
    // Hides the video at once (the part is skipped to its end).
    void HideByVideoDirectly();
private:

    EndAction m_endAction;
    std::vector<RoutineHandle> m_speechRoutines;
    bool m_leaving = false;
    int m_speechCount = 0;
};

} // namespace brindle
