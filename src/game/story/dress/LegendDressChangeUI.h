// The outfit-change reveal in the story: the character drawn twice, as she was and as she is
// now, and a line sweeping down the screen that wipes the first picture into the second. The
// part's own rig wears the new look, drawn by the part's rig camera into the after picture; a
// second copy of the rig on a stage of its own wears the old look. Both are drawn live, frame by
// frame, until the speech ends (a one-off capture would be lost on any frame that is not drawn).
// A tap once the sweep is done leaves the speech.
#pragma once

#include "game/story/stage/LegendUI.h"
#include "game/story/assets/LegendRecords.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace brindle {

class Camera;
class LegendInherit;
struct LegendSkinRequest;
class Node;
class RawImage;

class LegendDressChangeUI final : public LegendPrefabUI {
public:
    static constexpr int kCaptureWidth = 1800;
    static constexpr int kCaptureHeight = 2400;
    // Half the height, in rig units, that the captures frame: the whole standing figure.
    static constexpr float kCaptureOrthoSize = 720.f;
    static constexpr float kSweepSeconds = 3.f;
    static constexpr float kSweepMargin = 2.f;
    static constexpr float kHintDelay = 3.f;
    static constexpr int kRevealSound = 2006;

    std::string_view TypeName() const override { return "LegendDressChangeUI"; }

    Ref<RawImage> revealImg;         // after
    Ref<RawImage> revealImgOrigin;   // before
    Ref<Node> goFx01;                // the sweeping line
    Ref<Node> goFx02;
    Ref<Node> guideGo;               // the tap hint
    bool hasRevealDone = false;
    bool hasClickGuidedTriggered = false;

    void StartPrefab(const LegendSpeech& speech, const LegendSpeech* lastSpeech, std::function<void()> endAction) override;
    void EndPrefab(const LegendSpeech& speech, const LegendSpeech* nextSpeech, std::function<void()> endCompletedAction) override;
    bool OnHandleClickEvent() override;
    // How far the after picture shows as the line passes: 1 at the top, 0 at the bottom.
    static float ClipAt(float top, float bottom, float lineY);

    void OnDestroy() override;

private:
    void ShowDressChange();
    void StartLooks();
    void UpdateLegendInherit(LegendInherit& legendInherit, int heroID, const LegendHero& hero);
    static LegendSkinRequest RequestOf(const LegendHero& hero);
    void PlayReveal();
    void SetClip(float clip);
    void RevealDone();
    Routine GuideAfter();
    void ReleaseCaptures();
    // Gives the rig camera back its own picture and framing.
    void RestoreCamera();

    std::shared_ptr<const LegendDressChange> m_change;
    std::function<void()> m_endAction;
    Vec3 m_targetCorners[4];
    RenderTexturePtr m_revealRT;
    RenderTexturePtr m_revealOriginRT;
    MaterialPtr m_revealImgMat;
    MaterialPtr m_revealImgOriginMat;
    TweenHandle m_sweep;
    Ref<Camera> m_camera;
    Ref<RenderTexture> m_savedTarget;
    float m_savedSize = 0.f;
    Ref<Node> m_beforeStage;
};

} // namespace brindle
