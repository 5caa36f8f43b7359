// The part view: plays a part's scenes one after another, each behind its opening transition,
// follows jumps between scenes, calls the end callback once when no scene is left, and routes
// the player's taps through the story views every frame.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include <functional>
#include <memory>

namespace brindle {

class Image;
class LegendInherit;
class LegendSceneUI;

class LegendPartUI : public LegendUI {
public:
    static constexpr float kFadeSeconds = 0.3f;
    std::string_view TypeName() const override { return "LegendPartUI"; }

    Ref<LegendSceneUI> sceneUI;
    Ref<Image> transitionMask;
    Ref<LegendInherit> inherit;

    std::shared_ptr<LegendPart> legendPart;
    int index = 0;

    void Play(std::shared_ptr<LegendPart> part, std::function<void()> endAction);
    static std::shared_ptr<LegendScene> GetValidateScene(const std::shared_ptr<LegendScene>& scene);
    // Marks the speeches of every skip area of a part (also used by the tests).
    static void InitSpeechData(LegendPart& part);

    void OnCreate() override;
    void Update() override;

private:
    void InitPart();
    void InitInheritData();
    void ShowNextScene(std::shared_ptr<LegendSpeech> firstSpeechForThatScene);
    void WithTransition(LegendTransitionType transition, std::function<void()> play, std::function<void()> complete);
    bool UpdateTransitionMask();
    void EndPart();
    void SetHasStart();

    std::function<void()> m_endAction;
    int m_playCount = 0;
};

} // namespace brindle
