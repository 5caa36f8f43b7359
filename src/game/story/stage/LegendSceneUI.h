// The stage of one story scene: its music and background, placed and scaled for the screen, and
// the walk through its speeches, handing each to the speech player and following jumps inside
// the scene or out of it. When the scene is over it tells the part view where the story goes.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <memory>

namespace brindle {

class Image;
class LegendInherit;
class Node;

class LegendSceneUI : public LegendUI {
public:
    using SceneEnd = std::function<void(const LegendSceneAndSpeech&)>;
    static constexpr float kFadeFirstSpeechDelay = 0.3f;
    static constexpr float kLeastCustomDelay = 0.01f;

    std::string_view TypeName() const override { return "LegendSceneUI"; }

    Ref<Image> background;
    Ref<Node> inheritBg2DMask;   // the window the rig background is seen through
    Ref<LegendInherit> legendInherit;
    Ref<LegendSpeechUI> speechUI;

    int curBgmId = 0;
    std::shared_ptr<LegendScene> currentScene, lastScene, nextScene;
    int index = 0;
    std::shared_ptr<LegendSpeech> displayingSpeech;
    LegendSceneAndSpeech DstSceneAndSpeech;

    void Play(std::shared_ptr<LegendScene> current, std::shared_ptr<LegendScene> last, std::shared_ptr<LegendScene> next,
              std::shared_ptr<LegendSpeech> firstSpeechWanted, SceneEnd endAction);
    void SetBgStartPosition();
    // Hands the part's inherited-look rigs to the speech player.
    void SetLegendInherit(LegendInherit* legendInherit);
    static void SetBgStartPositionInner(Node& rect, float dstPosX, float dstPosY, float dstScale);
    // The size that covers the canvas with a picture's proportions.
    static Vec2 CoverSize(Vec2 picture, Vec2 canvas);
    static std::shared_ptr<LegendSpeech> GetValidateSpeech(const std::shared_ptr<LegendSpeech>& speech);
    float SceneWidth() const;

    void OnCreate() override;

private:
    Routine DelayShowNextSpeech(float delay, std::shared_ptr<LegendSpeech> firstSpeechWanted, SceneEnd endAction);
    void ShowNextSpeech(SceneEnd endAction, bool hasLastSpeech);
    void EndScene(const SceneEnd& endAction);

    int m_playCount = 0;
};

} // namespace brindle
