/*
 * Builds and tears down the off-screen stages on which album pages are photographed. Each rig is a
 * stage template instantiated under a new root from `HeroManager`, with its camera limited to the
 * hero's layer and, on request, aimed at a new page-sized texture. The caller owns the textures
 * and holds only `Ref`s to the rigs, while `m_stages` remembers the roots so that `DestroyAll` can
 * remove them together. `Dress` frames a hero, builds her in a default outfit and swaps in the
 * album's pieces once she is ready.
 */
#include "game/makeover/albums/AlbumStages.h"

#include "game/core/AssetUtility.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/makeover/rig/NpcHeroHelper.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/makeover/albums/PaperContent.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRHeroInfo.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace brindle {

// Returns an empty `Ref` when the template does not load or has no `HeroHelper`, and `texture` is
// then left untouched. Pass null for `texture` when the camera's target will be set elsewhere.
Ref<HeroHelper> AlbumStages::NewRig(const char* name, RenderTexturePtr* texture) {
    const auto stageTemplate = AssetUtility::LoadGameobjecSync(kStageAssetId);
    if (!stageTemplate) return {};
    Node& root = HeroManager::Instance().NewStageRoot(name);
    // The root is recorded before the stage is checked, so `DestroyAll` also removes one whose rig
    // turned out unusable.
    m_stages.emplace_back(root);
    Node& stage = stageTemplate->Instantiate(&root);
    HeroHelper* hero = stage.GetComponent<HeroHelper>();
    if (!hero) return {};
    // The mask holds this one layer, which keeps objects on other layers out of the photograph.
    if (CameraHelper* helper = hero->cameraHelper.TryGet())
        if (Camera* camera = helper->MainCamera.TryGet()) camera->cullingMask = Layer::Mask(hero->heroLayerId);
    if (texture) {
        *texture = RenderTexture::Create(PaperContent::kPageTextureWidth, PaperContent::kPageTextureHeight, RenderTexture::kDepth24,
                                         std::string("album ") + name);
        PointCamera(*hero, *texture);
    }
    return Ref<HeroHelper>(*hero);
}

// Works like `NewRig`, but the NPC rig holds its camera directly, with no `CameraHelper` in
// between.
Ref<NpcHeroHelper> AlbumStages::NewNpcRig(const char* name, RenderTexturePtr* texture) {
    const auto stageTemplate = AssetUtility::LoadGameobjecSync(kNpcStageAssetId);
    if (!stageTemplate) return {};
    Node& root = HeroManager::Instance().NewStageRoot(name);
    m_stages.emplace_back(root);
    Node& stage = stageTemplate->Instantiate(&root);
    NpcHeroHelper* hero = stage.GetComponent<NpcHeroHelper>();
    if (!hero) return {};
    if (Camera* camera = hero->heroCamera.TryGet()) camera->cullingMask = Layer::Mask(hero->heroLayerId);
    if (texture) {
        *texture = RenderTexture::Create(PaperContent::kPageTextureWidth, PaperContent::kPageTextureHeight, RenderTexture::kDepth24,
                                         std::string("album ") + name);
        PointCamera(*hero, *texture);
    }
    return Ref<NpcHeroHelper>(*hero);
}

// An empty `texture` clears the camera's target. The camera gets only a `Ref`, so the caller must
// keep the texture alive for as long as it is drawn into.
void AlbumStages::PointCamera(NpcHeroHelper& hero, const RenderTexturePtr& texture) {
    if (Camera* camera = hero.heroCamera.TryGet()) camera->targetTexture = texture ? Ref<RenderTexture>(*texture) : Ref<RenderTexture>();
}

// Destroying a root takes the stage below it along. Roots that are already gone are skipped, and
// clearing the list makes a second call harmless.
void AlbumStages::DestroyAll() {
    for (auto& stage : m_stages)
        if (Node* n = stage.TryGet()) n->Destroy();
    m_stages.clear();
}

void AlbumStages::PointCamera(HeroHelper& hero, const RenderTexturePtr& texture) {
    CameraHelper* helper = hero.cameraHelper.TryGet();
    Camera* camera = helper ? helper->MainCamera.TryGet() : nullptr;
    if (camera) camera->targetTexture = texture ? Ref<RenderTexture>(*texture) : Ref<RenderTexture>();
}

void AlbumStages::FrameForAlbum(HeroHelper& hero, int heroId) {
    CameraHelper* helper = hero.cameraHelper.TryGet();
    if (!helper) return;
    Vec3 at(0.f, 600.f, -230.f);
    // A position of all zeros counts as not set: (0, 0, 0) keeps the default (0, 600, -230), while
    // (10, 580, -200) is used as it stands.
    if (const auto info = HeroManager::GetHeroInfo(heroId); info && !(info->AlbumCamPos() == RowVector3{}))
        at = {info->AlbumCamPos().x, info->AlbumCamPos().y, info->AlbumCamPos().z};
    helper->ChangeViewPort(at, kAlbumOrthoSize, 1.f, 0.f, nullptr);
}

// The heroine is first built in `defaults`, then each piece replaces what it conflicts with.
// `ready` may be empty; it runs after the skins are refreshed, and not at all if the rig is
// destroyed first.
void AlbumStages::Dress(HeroHelper& hero, int heroId, int poseId, std::vector<int> defaults, std::vector<int> pieces,
                        std::function<void()> ready) {
    FrameForAlbum(hero, heroId);
    hero.DestroyHero();
    Ref<HeroHelper> rig(hero);
    // `defaults` is moved into `Init` below, so the callback needs this copy to know which skins
    // to take off.
    const std::vector<int> before = defaults;
    // The parent is emptied when the hero is built; the hero template's own children are its rig.
    hero.Init(heroId, poseId, 0, std::move(defaults), {}, {},
              [rig, before, pieces, ready] {
                  HeroHelper* h = rig.TryGet();
                  if (!h) return;
                  h->PlayAnimationWithCallbackBlock("Idle");
                  // Removes the default skins of one body type by their path. Holding `before` by
                  // reference is fine because this helper is used only while the callback runs.
                  auto takeOff = [h, &before](const std::string& bodyType) {
                      for (int id : before)
                          if (const auto old = SkinHelper::GetSkinInfoById(id); old && old->BodyType() == bodyType)
                              h->RemoveSkin(DRExcelExtend::GetSkinPath(*old), false);
                  };
                  // Order matters: if two pieces share a body type, the later one is added last.
                  // With defaults of types A and B and a piece of type B that excludes A, the
                  // default B goes, the piece is added, then the default A goes too. Ids without
                  // skin info are passed over.
                  for (int id : pieces) {
                      const auto skin = SkinHelper::GetSkinInfoById(id);
                      if (!skin) continue;
                      takeOff(skin->BodyType());
                      h->AddSkin(*skin, false);
                      if (auto removed = DRExcelExtend::GetIncompatibleBodyTypeList(*skin))
                          for (const auto& bodyType : *removed) {
                              takeOff(bodyType);
                              // The default was taken off by path; this call goes by body type, so
                              // it is also aimed at an earlier piece of that type.
                              h->RemoveSkin(bodyType, false);
                          }
                  }
                  // One refresh after the loop covers all the removals and additions, and it comes
                  // before `ready` so that the caller finds the finished look.
                  h->RefreshSkins();
                  if (ready) ready();
              },
              false, true, false, false);
}

} // namespace brindle
