/*
 * Plays a foreground animation once with a hero inside it, who is built on a separate stage and
 * drawn by that stage's camera into a texture. StartPrefab stores the record and the end callback,
 * prepares the hero, then starts the animation. Completion turns the rigs to their idle loop and
 * lets taps count; the next tap hands control back through the stored callback. OnDestroy takes
 * down the hero, stage and texture made on the way in.
 */
#include "game/story/speech/LegendShowUI.h"

#include "game/core/AssetUtility.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRHeroInfo.h"

#include "engine/io/Template.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"
#include "engine/scene/Node.h"

#include <stdexcept>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendShowUI, "LegendShowUI", [](FieldList<LegendShowUI>& f) {
    f.Add("skel", &LegendShowUI::skel).Add("skelFront", &LegendShowUI::skelFront).Add("heroImage", &LegendShowUI::heroImage);
});

void LegendShowUI::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    const LegendForeground* fg = speech.foreground.get();
    // A speech without a foreground, a foreground without data and data of another type all give
    // null here and meet the throw below, so the rest of the class can read m_show unchecked once
    // this has passed.
    m_show = fg ? std::dynamic_pointer_cast<const LegendShow>(fg->prefabData) : nullptr;
    if (!m_show) throw std::runtime_error("the show's record must be a LegendShow");
    RigRenderer* showcase = skel.TryGet();
    RigRenderer* front = skelFront.TryGet();
    const Vec3 scale(m_show->skelScale, m_show->skelScale, 1.f);
    if (showcase) showcase->GetNode().SetLocalScale(scale);
    if (front) front->GetNode().SetLocalScale(scale);
    UpdateHero(MakeHeroStage(), *m_show);
    // With no showcase rig isShowing stays false, so the first tap can already end the show; the
    // hero has been set up by then.
    if (!showcase) return;
    isShowing = true;
    const RigTrackEntryPtr entry = showcase->Play(m_show->skelAnim, false);
    if (front) front->Play(m_show->skelAnim, false);
    // The callback may run after this view is gone, so it holds a reference it can test instead of
    // a bare this.
    Ref<LegendShowUI> self(*this);
    auto done = [self] {
        LegendShowUI* view = self.TryGet();
        if (!view) return;
        view->isShowing = false;
        if (RigRenderer* rig = view->skel.TryGet()) rig->Play(kIdle, true);
        if (RigRenderer* rig = view->skelFront.TryGet()) rig->Play(kIdle, true);
    };
    // Without an entry no Complete notice would arrive, isShowing would stay true and every tap
    // would be refused; the show therefore goes straight to idle.
    if (!entry) {
        done();
        return;
    }
    entry->listeners.Add(*this, [done](const RigNotice& notice) {
        if (notice.kind == RigNoticeKind::Complete) done();
    });
}

// Null means there is no hero to dress, and UpdateHero accepts it: the id is below 1, the template
// did not load, or its instance has no HeroHelper. The stage root is stored before that last
// check, so OnDestroy removes it in that case too.
HeroHelper* LegendShowUI::MakeHeroStage() {
    if (m_show->heroId < 1) return nullptr;
    const auto stageTemplate = AssetUtility::LoadGameobjecSync(kHeroStageAssetId);
    if (!stageTemplate) return nullptr;
    // The hero stands on a stage of her own, drawn into the show's picture of her.
    Node& root = HeroManager::Instance().NewStageRoot("LegendShow");
    m_stage = Ref<Node>(root);
    Node& instance = stageTemplate->Instantiate(&root);
    HeroHelper* hero = instance.GetComponent<HeroHelper>();
    if (!hero) return nullptr;
    heroHelper = Ref<HeroHelper>(*hero);
    CameraHelper* cameraHelper = hero->cameraHelper.TryGet();
    if (Camera* camera = cameraHelper ? cameraHelper->MainCamera.TryGet() : nullptr) {
        // Limits the camera to the hero's own layer, which keeps objects on other layers out of
        // her picture.
        camera->cullingMask = Layer::Mask(hero->heroLayerId);
        m_texture = RenderTexture::Create(kHeroTextureWidth, kHeroTextureHeight, RenderTexture::kDepth24, "LegendShow");
        camera->targetTexture = Ref<RenderTexture>(*m_texture);
        if (RawImage* image = heroImage.TryGet()) image->texture = m_texture->GetTexture();
    }
    return hero;
}

// Steps count from 1 and the first match wins. If step 1 has no path, step 2 is for hero 5 and
// step 3 for hero 7, asking for 7 skips step 1, loads and rejects step 2, and returns step 3.
std::shared_ptr<const ChangeJsonConfigModel> LegendShowUI::StepFileOf(int heroId) {
    const auto part = LegendManager::GetLegendPart(LegendNote::partId);
    if (!part) return nullptr;
    for (int step = 1; step <= DRExcelExtend::GetLegendTaskCount(*part); ++step) {
        const std::string& path = part->GetTaskPath(step);
        if (path.empty()) continue;
        if (auto file = ChangeJsonConfigModel::Load(path); file && file->heroAssetId == heroId) return file;
    }
    return nullptr;
}

void LegendShowUI::UpdateHero(HeroHelper* hero, const LegendShow& show) {
    if (!hero || show.heroId < 1) return;
    const auto row = DataTables::Main().GetDataRow<DRHeroInfo>(show.heroId);
    if (!row) return;
    // A hero the player has not dressed yet would stand bare: she starts from the look her
    // makeover step of this part starts from (the look she inherits and its base pieces).
    const auto step = StepFileOf(show.heroId);
    Ref<HeroHelper> ref(*hero);
    // Without a step file she is built with an inherit id of 0 and empty skin lists. Framing and
    // the idle animation wait for the callback, which checks that she still exists.
    hero->Init(row->Id(), row->PoseId(), step ? step->heroInheritId : 0, step ? step->defaultSkin : std::vector<int>{},
               step ? step->extraSkins : std::vector<int>{}, step ? step->replaceSkin : std::vector<ChangeReplaceSkin>{},
               [ref] {
                   HeroHelper* built = ref.TryGet();
                   if (!built) return;
                   // Framed whole, at once, as the makeover's stages frame her.
                   if (CameraHelper* camera = built->cameraHelper.TryGet())
                       camera->ChangeCamera(CameraChangeType::CameraChangeDressUp, nullptr, Vec3(0.f), 0.f, kImmediateFraming);
                   built->PlayAnimationWithCallbackBlock(kIdle);
               },
               true, true, false, false);
}

// Returns true just for the tap that ends the show; taps during the animation, or after the
// callback is spent, return false.
bool LegendShowUI::OnHandleClickEvent() {
    if (isShowing) return false;
    if (!m_endAction) return false;
    // The callback is taken out and the member cleared before the call, so a tap arriving from
    // inside it finds nothing to run twice. The explicit null is needed because a moved-from
    // std::function may still hold something.
    auto endAction = std::move(m_endAction);
    m_endAction = nullptr;
    endAction();
    return true;
}

// There is no closing animation, so completion is reported within the call itself.
void LegendShowUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    if (endCompletedAction) endCompletedAction();
}

void LegendShowUI::OnDestroy() {
    // The hero goes first, while the stage she stands on still exists, and the picture lets go of
    // the texture before the view gives up its own hold on it.
    if (HeroHelper* hero = heroHelper.TryGet()) hero->DestroyHero();
    if (Node* stage = m_stage.TryGet()) stage->Destroy();
    if (RawImage* image = heroImage.TryGet()) image->texture = nullptr;
    m_texture.reset();
}

} // namespace brindle
