/*
 * Wipes from one look of a character to another as a line sweeps down over two pictures.
 * StartPrefab checks the record, ShowDressChange gives each picture its own clip material and
 * render texture, StartLooks has the two looks drawn into those textures, and PlayReveal moves the
 * line while SetClip passes its height to both materials. RevealDone then lets a tap run the
 * stored end action. The after look borrows the story's rig camera, which ReleaseCaptures must
 * give back, from EndPrefab or OnDestroy.
 */
#include "game/story/dress/LegendDressChangeUI.h"

#include "game/makeover/rig/SkinBaseManager.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendSpeechUI.h"
#include "game/story/stage/LegendPlotManager.h"
#include "game/ui/SoundExtension.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/render/effects/EffectShaders.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendDressChangeUI, "LegendDressChangeUI", [](FieldList<LegendDressChangeUI>& f) {
    using C = LegendDressChangeUI;
    f.Add("revealImg", &C::revealImg).Add("revealImgOrigin", &C::revealImgOrigin).Add("goFx01", &C::goFx01)
        .Add("goFx02", &C::goFx02).Add("guideGo", &C::guideGo);
});

namespace {
constexpr const char* kClip = "_UVClip";
constexpr const char* kClipBelow = "_UVClipBelow";
constexpr const char* kRevealAnimation = "Idle";

void Show(Node* node, bool show) {
    if (node) node->SetActive(show);
}
} // namespace

// The line's height within the picture, 1 at the top edge and 0 at the bottom: with top 300 and
// bottom -100, a line at 200 gives 1 - 100/400 = 0.75. The result is not clamped, so a line
// outside the picture leaves the range 0 to 1. A picture without height gives 0 instead of
// dividing by zero.
float LegendDressChangeUI::ClipAt(float top, float bottom, float lineY) {
    const float height = top - bottom;
    return height > 0.f ? 1.f - (top - lineY) / height : 0.f;
}

void LegendDressChangeUI::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    const LegendForeground* fg = speech.foreground.get();
    // A missing foreground, missing data and a record of another kind all end as null, and so in
    // the one exception below, before any picture or camera is touched.
    m_change = fg ? std::dynamic_pointer_cast<const LegendDressChange>(fg->prefabData) : nullptr;
    if (!m_change) throw std::runtime_error("the outfit-change reveal's record must be a LegendDressChange");
    ShowDressChange();
}

void LegendDressChangeUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    ReleaseCaptures();
    if (endCompletedAction) endCompletedAction();
}

void LegendDressChangeUI::ShowDressChange() {
    Show(guideGo.TryGet(), false);
    Show(goFx01.TryGet(), false);
    Show(goFx02.TryGet(), false);
    hasRevealDone = false;
    hasClickGuidedTriggered = false;
    RawImage* after = revealImg.TryGet();
    RawImage* before = revealImgOrigin.TryGet();
    if (!after || !before) return;
    // Read once for the whole sweep, so the picture must stay in place until the line has arrived.
    after->GetNode().WorldCorners(m_targetCorners);
    // Each picture clips with a material of its own: the after look above the line, the before below.
    m_revealImgMat = Material::Create(EffectShaders::kUVClip);
    m_revealImgOriginMat = Material::Create(EffectShaders::kUVClip);
    if (m_revealImgMat) m_revealImgMat->SetFloat(kClipBelow, 0.f);
    if (m_revealImgOriginMat) m_revealImgOriginMat->SetFloat(kClipBelow, 1.f);
    after->SetMaterial(m_revealImgMat);
    before->SetMaterial(m_revealImgOriginMat);
    // 1 puts the line at the top edge, so the reveal opens on the before look alone.
    SetClip(1.f);
    m_revealRT = RenderTexture::Create(kCaptureWidth, kCaptureHeight, RenderTexture::kDepth24, "LegendReveal");
    m_revealOriginRT = RenderTexture::Create(kCaptureWidth, kCaptureHeight, RenderTexture::kDepth24, "LegendRevealOrigin");
    after->texture = m_revealRT->GetTexture();
    before->texture = m_revealOriginRT->GetTexture();
    StartLooks();
}

// Both looks build their request here, so they ask for the same status and animation and differ
// only by the hero record.
LegendSkinRequest LegendDressChangeUI::RequestOf(const LegendHero& hero) {
    LegendSkinRequest request = LegendChangeHelper::RequestFor(hero.FindStatus(LegendHeroStatus::normal), LegendHeroStatus::normal);
    request.skeletonAnim = kRevealAnimation;
    return request;
}

void LegendDressChangeUI::UpdateLegendInherit(LegendInherit& legendInherit, int heroID, const LegendHero& hero) {
    legendInherit.ShowByHeroId(heroID);
    LegendPlotManager* manager = LegendPlotManager::Instance();
    LegendChangeBase* composer = manager ? manager->ChangeHelper.get() : nullptr;
    if (!composer) return;
    composer->UpdateLegendSkins2(legendInherit, heroID, composer->GetHeroModel(heroID), RequestOf(hero));
}

void LegendDressChangeUI::StartLooks() {
    const std::shared_ptr<const LegendDressChange> change = m_change;
    LegendSpeechUI* player = SpeechUI.TryGet();
    LegendInherit* rigs = player ? player->GetLegendInherit() : nullptr;
    Camera* camera = rigs ? rigs->InheritCamera.TryGet() : nullptr;
    const int heroID = change->inheritHeroId;
    if (rigs && camera && m_revealRT) {
        // The after look: the part's rig, drawn into the after picture for the reveal's length.
        m_camera = Ref<Camera>(*camera);
        // Saved for RestoreCamera before the lines below overwrite them. A second start without
        // ReleaseCaptures in between would save the reveal's own values instead.
        m_savedTarget = camera->targetTexture;
        m_savedSize = camera->orthographicSize;
        camera->orthographicSize = kCaptureOrthoSize;
        camera->targetTexture = Ref<RenderTexture>(*m_revealRT);
        UpdateLegendInherit(*rigs, heroID, *change->heroAfter);
    }
    // The before look: the same rig once more, on a stage of its own.
    const std::string& rigTemplate = !change->heroBefore->inheritPrefab.empty() ? change->heroBefore->inheritPrefab : change->heroAfter->inheritPrefab;
    // A before record without a template borrows the after one's. Both captures use the same
    // orthographic size, so the two looks are drawn to one scale.
    if (!rigTemplate.empty() && m_revealOriginRT)
        if (Node* stage = LegendChangeHelper::MakeStage(rigTemplate, LegendInherit::kSecondRigLayer, *m_revealOriginRT, kCaptureOrthoSize)) {
            m_beforeStage = Ref<Node>(*stage);
            LegendPlotManager* manager = LegendPlotManager::Instance();
            LegendChangeBase* helper = manager ? manager->ChangeHelper.get() : nullptr;
            if (SkinBaseManager* before = stage->GetComponentInChildren<SkinBaseManager>(true); before && helper)
                LegendChangeHelper::Dress(*before, helper->GetHeroModel(heroID), RequestOf(*change->heroBefore), true);
        }
    PlayReveal();
}

void LegendDressChangeUI::RestoreCamera() {
    Camera* camera = m_camera.TryGet();
    // Emptied at once, so that a second call, as when OnDestroy follows EndPrefab, does not write
    // old values onto a camera that may by then serve something else.
    m_camera = {};
    if (!camera) return;
    camera->targetTexture = m_savedTarget;
    camera->orthographicSize = m_savedSize;
}

void LegendDressChangeUI::SetClip(float clip) {
    if (m_revealImgMat) m_revealImgMat->SetFloat(kClip, clip);
    if (m_revealImgOriginMat) m_revealImgOriginMat->SetFloat(kClip, clip);
    // The materials are the pictures' own: they redraw with the new value.
    if (RawImage* after = revealImg.TryGet()) after->SetMaterial(m_revealImgMat);
    if (RawImage* before = revealImgOrigin.TryGet()) before->SetMaterial(m_revealImgOriginMat);
}

void LegendDressChangeUI::PlayReveal() {
    Node* line = goFx01.TryGet();
    Show(line, true);
    Show(goFx02.TryGet(), true);
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kRevealSound);
    // Without a line node there is nothing to sweep, so the reveal jumps to its end state and a
    // tap can still leave.
    if (!line) {
        RevealDone();
        return;
    }
    const float top = m_targetCorners[1].y;
    const float bottom = m_targetCorners[0].y;
    const float x = line->WorldPosition().x;
    line->SetWorldPosition(Vec3(x, top - kSweepMargin, 0.f));
    Ref<LegendDressChangeUI> self(*this);
    Ref<Node> l(*line);
    m_sweep.Kill();
    m_sweep = Tween::MoveWorld(l, Vec3(x, bottom + kSweepMargin, 0.f), kSweepSeconds)
                  .SetOwner(*this)
                  .OnUpdate([self, l, top, bottom] {
                      LegendDressChangeUI* view = self.TryGet();
                      Node* node = l.TryGet();
                      // The clip follows the node's actual position, not the elapsed time, so it
                      // stays on the line whatever easing the tween has.
                      if (view && node) view->SetClip(ClipAt(top, bottom, node->WorldPosition().y));
                  })
                  .OnComplete([self] {
                      if (LegendDressChangeUI* view = self.TryGet()) view->RevealDone();
                  });
}

void LegendDressChangeUI::RevealDone() {
    Show(goFx01.TryGet(), false);
    Show(goFx02.TryGet(), false);
    // The sweep's target is bottom + kSweepMargin, not the edge itself, so the clip is set to 0
    // here to show the after look whole.
    SetClip(0.f);
    hasRevealDone = true;
    if (!hasClickGuidedTriggered) {
        hasClickGuidedTriggered = true;
        StartRoutine(GuideAfter());
    }
}

Routine LegendDressChangeUI::GuideAfter() {
    co_await Wait(kHintDelay);
    Show(guideGo.TryGet(), true);
}

bool LegendDressChangeUI::OnHandleClickEvent() {
    if (!hasRevealDone || !m_endAction) return false;
    // The first tap after the sweep leaves; later ones find nothing to do.
    auto endAction = std::move(m_endAction);
    // A moved-from std::function may still test as set, so it is emptied explicitly. This comes
    // before the call because endAction may lead back into this view.
    m_endAction = nullptr;
    endAction();
    return true;
}

void LegendDressChangeUI::ReleaseCaptures() {
    // The two full-size pictures and the second stage are let go with the reveal, not kept for the
    // rest of the part; the part's rigs hide until a speech shows one again.
    RestoreCamera();
    if (Node* stage = m_beforeStage.TryGet()) stage->Destroy();
    m_beforeStage = {};
    if (LegendSpeechUI* player = SpeechUI.TryGet())
        if (LegendInherit* rigs = player->GetLegendInherit()) rigs->HideAll(false);
    if (RawImage* after = revealImg.TryGet()) after->texture = nullptr;
    if (RawImage* before = revealImgOrigin.TryGet()) before->texture = nullptr;
    // Released last: by now the camera is restored, the second stage is told to go and the
    // pictures have dropped their textures, so none of them is left relying on these.
    m_revealRT.reset();
    m_revealOriginRT.reset();
}

void LegendDressChangeUI::OnDestroy() {
    // Stopped first, so that the sweep does not go on moving the clip during the release.
    m_sweep.Kill();
    ReleaseCaptures();
}

} // namespace brindle
