/*
 * Draws the story heroes' rigs off screen and dresses them. LegendInherit builds one stage with
 * two cameras, for the rigs and for the background, each drawing its own layer into its own
 * texture. Init must run before a rig can be looked up: it fills inheritDic with hidden rigs by
 * hero id, each with a skin composer where it has a renderer, and ShowByHeroId turns one on.
 * LegendChangeHelper's PlanFor works out what a hero wears from her status and a saved look, and
 * Dress hands a request to the composer and starts the animation.
 */
#include "game/story/foregrounds/LegendInherit.h"

#include "game/makeover/rig/HeroManager.h"
#include "game/makeover/rig/SkinBaseManager.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/PostProcessingBlur.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

// No fields are registered: the stage, cameras and textures are made in code by EnsureStage.
BRINDLE_REGISTER_COMPONENT(LegendInherit, "LegendInherit", [](FieldList<LegendInherit>&) {});

namespace {
constexpr const char* kDefaultAnimation = "wink";

// Cuts at commas and drops empty parts, without trimming spaces: "a,,b," gives "a" and "b", and an
// empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) parts.push_back(std::move(part));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

} // namespace

// ---- Rigs ------------------------------------------------------------------------------------

void LegendInherit::EnsureStage() {
    // The test is on the stage itself and not on a flag, so a stage destroyed elsewhere is built
    // again at the next call.
    if (m_stage.IsValid()) return;
    // The stage stands apart in the world, under the heroine manager, like the makeover's stages.
    Node& stage = HeroManager::Instance().NewStageRoot("LegendInherit");
    m_stage = Ref<Node>(stage);
    Node& cameraNode = stage.AddChild("InheritCamera");
    cameraNode.SetLocalPosition(Vec3(0.f, kCameraHeight, kCameraDepth));
    Camera& camera = cameraNode.AddComponent<Camera>();
    // Each camera sees a single layer, which keeps the background out of the rig picture and the
    // rigs out of the background picture. Anything put on this stage therefore needs its layer
    // set, children included.
    camera.cullingMask = Layer::Mask(kRigLayer);
    camera.clearFlags = ClearFlags::Color;
    // Zero alpha leaves the picture transparent wherever no rig is drawn.
    camera.backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
    // The orthographic size is half the visible height, so one unit on the stage fills one pixel
    // of the texture: a height of 2000 would give a size of 1000.
    camera.orthographicSize = kTextureHeight * 0.5f;
    camera.nearClip = -2000.f;
    camera.farClip = 2000.f;
    m_texture = RenderTexture::Create(kTextureWidth, kTextureHeight, RenderTexture::kDepth24, "LegendInherit");
    camera.targetTexture = Ref<RenderTexture>(*m_texture);
    InheritCamera = Ref<Camera>(camera);
    // Off until Init has put at least one rig on the stage.
    cameraNode.SetActive(false);

    Node& bgNode = stage.AddChild("InheritBgCamera");
    // Raised by half the visible height, so the view's bottom edge lies at the stage's zero: for a
    // height of 2000 it would span 0 to 2000.
    bgNode.SetLocalPosition(Vec3(0.f, kBgTextureHeight * 0.5f, kCameraDepth));
    Camera& bgCamera = bgNode.AddComponent<Camera>();
    bgCamera.cullingMask = Layer::Mask(kBackgroundLayer);
    bgCamera.clearFlags = ClearFlags::Color;
    bgCamera.backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
    bgCamera.orthographicSize = kBgTextureHeight * 0.5f;
    bgCamera.nearClip = -2000.f;
    bgCamera.farClip = 2000.f;
    m_bgTexture = RenderTexture::Create(kBgTextureWidth, kBgTextureHeight, RenderTexture::kDepth24, "LegendInheritBg");
    bgCamera.targetTexture = Ref<RenderTexture>(*m_bgTexture);
    // Added switched off; InitInheritBackground turns it on or off with each scene's setting.
    bgNode.AddComponent<PostProcessingBlur>().SetEnabled(false);
    InheritBgCamera = Ref<Camera>(bgCamera);
    bgNode.SetActive(false);
}

// Returns a reference, so an empty static pointer stands in while there is no texture, before the
// stage is built and after OnDestroy.
const TexturePtr& LegendInherit::BgTexture() const {
    static const TexturePtr none;
    return m_bgTexture ? m_bgTexture->GetTexture() : none;
}

void LegendInherit::InitInheritBackground(const std::vector<std::shared_ptr<LegendScene>>& scenes) {
    EnsureStage();
    // The old background goes and its camera is switched off before the search, so a part whose
    // scenes need no background does not keep the previous one.
    if (Node* old = inheritBgObj.TryGet()) old->Destroy();
    inheritBgObj = {};
    Camera* camera = InheritBgCamera.TryGet();
    if (camera) camera->GetNode().SetActive(false);
    Node* stage = m_stage.TryGet();
    // One background serves the whole list: the first scene that asks for a skeleton background
    // and names a template wins, and later ones are not looked at.
    const auto found = std::find_if(scenes.begin(), scenes.end(), [](const std::shared_ptr<LegendScene>& s) {
        return s && s->needInheritBackground && s->inheritBgType == LegendInheritBgType::Skeleton && !s->inheritBgPrefab.empty();
    });
    if (found == scenes.end() || !stage || !camera) return;
    const LegendScene& scene = **found;
    const auto prototype = TemplateLibrary::Instance().Load(scene.inheritBgPrefab);
    if (!prototype) return;
    camera->GetNode().SetActive(true);
    Node& rig = prototype->Instantiate(stage);
    inheritBgObj = Ref<Node>(rig);
    rig.SetLayerRecursively(kBackgroundLayer);
    rig.SetLocalPosition(Vec3(scene.backgroundCoordinatePosition.x, scene.backgroundCoordinatePosition.y, 0.f));
    rig.SetLocalScale(Vec3(scene.backgroundScale, scene.backgroundScale, 1.f));
    if (PostProcessingBlur* blur = camera->GetNode().GetComponent<PostProcessingBlur>()) blur->SetEnabled(scene.blurBackground);
    rig.SetActive(true);
}

const TexturePtr& LegendInherit::RigTexture() const {
    static const TexturePtr none;
    return m_texture ? m_texture->GetTexture() : none;
}

void LegendInherit::Init(const std::vector<std::shared_ptr<const LegendHero>>& inheritHeroList) {
    // A replayed step plays several parts on one stage: the earlier part's rigs go first.
    HideAll(true);
    EnsureStage();
    // Opens the lookups. Until this is set, GetByHeroId finds nothing and HideAll returns at once,
    // which is why the call at the top of a first Init does no work.
    hasDic = true;
    Node* stage = m_stage.TryGet();
    for (const auto& hero : inheritHeroList) {
        if (!hero || !hero->HasRig() || !stage) continue;
        const auto prototype = TemplateLibrary::Instance().Load(hero->inheritPrefab);
        if (!prototype) {
            // A rig that does not load costs only its own hero; the rest of the list is still
            // built.
            Log::Error("story rig '{}' of hero {} does not load", hero->inheritPrefab, hero->heroID);
            continue;
        }
        Node& rig = prototype->Instantiate(stage);
        // When a hero id comes twice, the later entry takes the place and the earlier rig is
        // destroyed, or it would stay on the stage with nothing pointing to it.
        if (auto old = inheritDic.find(hero->heroID); old != inheritDic.end())
            if (Node* previous = old->second.TryGet()) previous->Destroy();
        inheritDic[hero->heroID] = Ref<Node>(rig);
        rig.SetLayerRecursively(kRigLayer);
        rig.SetLocalPosition(hero->inheritPrefabOffset);
        rig.SetLocalScale(Vec3(hero->inheritScale, hero->inheritScale, 1.f));
        // The skin composer sits beside the rig's renderer; a template without one gets one.
        if (RigRenderer* renderer = rig.GetComponentInChildren<RigRenderer>(true)) {
            if (!rig.GetComponentInChildren<SkinBaseManager>(true)) renderer->GetNode().AddComponent<ZuvodaSkinManager>();
            // No animation until a speech asks for one.
            if (RigState* state = renderer->State()) state->ClearTracks();
        }
        // Rigs wait hidden; ShowByHeroId turns on the one a speech needs.
        rig.SetActive(false);
    }
    // With no rigs there is nothing to draw, so the camera rests.
    if (Camera* camera = InheritCamera.TryGet()) camera->GetNode().SetActive(!inheritDic.empty());
}

// Null in three cases: before Init, for an id that has no rig, and when the rig's node has been
// destroyed.
Node* LegendInherit::GetByHeroId(int heroId) const {
    if (!hasDic) return nullptr;
    const auto it = inheritDic.find(heroId);
    return it == inheritDic.end() ? nullptr : it->second.TryGet();
}

// The true argument includes inactive nodes, so a rig can be dressed while it is still hidden.
SkinBaseManager* LegendInherit::ComposerOf(int heroId) const {
    Node* rig = GetByHeroId(heroId);
    return rig ? rig->GetComponentInChildren<SkinBaseManager>(true) : nullptr;
}

void LegendInherit::ShowByHeroId(int heroId) {
    Node* rig = GetByHeroId(heroId);
    if (!rig) return;
    // Cameras with a target draw before the screen's, so a rig shown during an update is already
    // on this frame's picture: no drawing of its own is needed.
    rig->SetActive(true);
}

// Hiding alone keeps the rigs for a later ShowByHeroId. With destroy the map is emptied as well,
// while hasDic stays set, so lookups then simply find no entry.
void LegendInherit::HideAll(bool destroy) {
    if (!hasDic) return;
    for (auto& [id, ref] : inheritDic)
        if (Node* rig = ref.TryGet()) {
            rig->SetActive(false);
            if (destroy) rig->Destroy();
        }
    if (destroy) inheritDic.clear();
}

void LegendInherit::OnDestroy() {
    HideAll(true);
    // The camera lets go of its target before the texture that this component owns is released.
    if (Camera* bg = InheritBgCamera.TryGet()) bg->targetTexture = nullptr;
    m_bgTexture.reset();
    // The stage was made by HeroManager and is not a child of this component's node, so it has to
    // be destroyed by hand.
    if (Node* stage = m_stage.TryGet()) stage->Destroy();
    if (Camera* camera = InheritCamera.TryGet()) camera->targetTexture = nullptr;
    m_texture.reset();
}

// ---- Skin composer ---------------------------------------------------------------------------

LegendChangeHelper::LegendChangeHelper() { HeroManager::Instance().Init(); }

// Null without a user proxy; callers then dress the hero from her status alone.
const HeroModel* LegendChangeHelper::GetHeroModel(int heroId) {
    if (!ProxyManager::Instance().HasProxy(UserProxy::kName)) return nullptr;
    return ProxyManager::userProxy()->GetHeroData(heroId);
}

// The first swap whose origin matches the whole path wins and is not swapped again: with a to b
// and b to c listed, a gives b. An unlisted path comes back unchanged.
std::string LegendChangeHelper::GetReplaceSkinPath(const std::string& skinPath, const std::vector<LegendInheritReplaceSkin>& replaceSkinList) {
    for (const LegendInheritReplaceSkin& swap : replaceSkinList)
        if (swap.originSkin == skinPath) return swap.replaceSkin;
    return skinPath;
}

// A status the hero lacks falls back to her normal one. The result is null only when neither
// exists.
const LegendHero::Status* LegendChangeHelper::StatusFor(const LegendHero& hero, LegendHeroStatus status) {
    if (const LegendHero::Status* found = hero.FindStatus(status)) return found;
    return status == LegendHeroStatus::normal ? nullptr : hero.FindStatus(LegendHeroStatus::normal);
}

LegendSkinRequest LegendChangeHelper::RequestFor(const LegendHero::Status* status, LegendHeroStatus wanted) {
    LegendSkinRequest request;
    // Keeps the status asked for, even when StatusFor fell back and the skins below come from the
    // normal one. Without any status the request carries nothing else.
    request.status = wanted;
    if (!status) return request;
    request.baseSkin = status->inheritBaseSkin;
    request.addSkinList = status->inheritAdditionalSkins;
    request.replaceSkinList = status->inheritReplaceSkins;
    request.removeBodyTypes = status->inheritRemoveBodyTypes;
    request.limitedKeyWords = status->limitedKeyWords;
    return request;
}

LegendInheritPlan LegendChangeHelper::PlanFor(LegendChangeBase& composer, const LegendHero& hero, const LegendForeground& fg) {
    LegendInheritPlan plan;
    if (LegendConfig::TestModel) {
        // In test mode the saved look is left out and only the base skin of the exact status is
        // used, with no fallback to normal.
        fg.setInheritSucceed = true;
        plan.request.status = fg.status;
        if (const LegendHero::Status* exact = hero.FindStatus(fg.status)) plan.request.baseSkin = exact->inheritBaseSkin;
    } else {
        // The look worn is another hero's when the foreground names one (a makeover heroine's).
        const bool borrowed = fg.inheritHeroId >= 1;
        plan.look = composer.GetHeroModel(borrowed ? fg.inheritHeroId : hero.heroID);
        // A borrowed look that is not there leaves the flag as it was, while a hero's own look may
        // be missing, since her status can still dress her.
        if (!borrowed || plan.look) fg.setInheritSucceed = true;
        plan.request = RequestFor(StatusFor(hero, fg.status), fg.status);
    }
    const LegendSkinRequest& r = plan.request;
    // One filled skin field or a look is enough to dress. A status with only a base skin and no
    // saved look gives true; with all five fields empty and no look it gives false, and the
    // success flag is taken back.
    plan.dress = !(r.baseSkin.empty() && r.addSkinList.empty() && r.replaceSkinList.empty() && r.removeBodyTypes.empty() &&
                   r.limitedKeyWords.empty() && !plan.look);
    if (!plan.dress) {
        fg.setInheritSucceed = false;
        return plan;
    }
    // Copied after the decision above, so an animation name on its own never causes a dressing.
    plan.request.skeletonAnim = fg.skeletonAnim;
    plan.request.skeletonAnimIdle = fg.skeletonIdleAnim;
    return plan;
}

void LegendChangeHelper::UpdateLegendSkins(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request) {
    Update(plotInherit, heroID, heroModel, request, false);
}

// Differs from UpdateLegendSkins only in the flag, which makes Dress call RestoreSkins2 in place
// of RestoreSkins.
void LegendChangeHelper::UpdateLegendSkins2(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request) {
    Update(plotInherit, heroID, heroModel, request, true);
}

void LegendChangeHelper::Update(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request,
                                bool addLast) {
    // A hero without a rig on the stage, or whose rig has no composer, is passed over silently.
    if (SkinBaseManager* composer = plotInherit.ComposerOf(heroID)) Dress(*composer, heroModel, request, addLast);
}

// Builds a separate stage with one rig and one camera that draws into the caller's texture.
// Nothing here keeps or destroys the stage, so that falls to the caller. Null means the template
// did not load, and no stage was made then. Unlike the cameras of EnsureStage, this one is left
// switched on.
Node* LegendChangeHelper::MakeStage(const std::string& rigTemplate, int layer, RenderTexture& target, float orthographicSize) {
    const auto prototype = TemplateLibrary::Instance().Load(rigTemplate);
    if (!prototype) return nullptr;
    Node& stage = HeroManager::Instance().NewStageRoot("LegendRigStage");
    Node& rig = prototype->Instantiate(&stage);
    rig.SetLayerRecursively(layer);
    if (RigRenderer* renderer = rig.GetComponentInChildren<RigRenderer>(true))
        if (!rig.GetComponentInChildren<SkinBaseManager>(true)) renderer->GetNode().AddComponent<ZuvodaSkinManager>();
    Node& cameraNode = stage.AddChild("Camera");
    cameraNode.SetLocalPosition(Vec3(0.f, LegendInherit::kCameraHeight, LegendInherit::kCameraDepth));
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.cullingMask = Layer::Mask(layer);
    camera.clearFlags = ClearFlags::Color;
    camera.backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
    camera.orthographicSize = orthographicSize;
    camera.nearClip = -2000.f;
    camera.farClip = 2000.f;
    camera.targetTexture = Ref<RenderTexture>(target);
    return &stage;
}

// Drops the status skins that the worn look rules out. Each worn skin may name body types it
// removes; an added path goes if a skin row of such a type owns it. If a worn dress removes
// "top,skirt" and the status adds paths a and b, with a belonging to a top, only b is kept. The
// order of the kept paths does not change.
std::vector<std::string> LegendChangeHelper::StatusSkinsOverLook(const std::vector<std::string>& add, const HeroModel* look) {
    if (!look || add.empty()) return add;
    std::vector<std::string> removed;
    for (const auto& [bodyType, id] : look->Models) {
        // An excluded skin is not counted as worn, so what it would remove stays.
        if (std::find(look->ExcludeSkins.begin(), look->ExcludeSkins.end(), id) != look->ExcludeSkins.end()) continue;
        if (const auto row = SkinHelper::GetSkinInfoById(id))
            for (std::string& type : SplitList(row->RemoveBodyType())) removed.push_back(std::move(type));
    }
    if (removed.empty()) return add;
    const auto* table = DataTables::Main().GetDataTable<DRSkinInfo>();
    if (!table) return add;
    std::vector<std::string> kept;
    for (const std::string& path : add) {
        bool drop = false;
        for (const auto& row : table->GetAllDataRows()) {
            // Only rows of a removed body type are compared, so a path that no such row owns is
            // kept, even if the table does not know it.
            if (std::find(removed.begin(), removed.end(), row->BodyType()) == removed.end()) continue;
            const auto paths = DRExcelExtend::GetSkinPath(*row);
            if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
                drop = true;
                break;
            }
        }
        if (!drop) kept.push_back(path);
    }
    return kept;
}
void LegendChangeHelper::Dress(SkinBaseManager& target, const HeroModel* heroModel, const LegendSkinRequest& request, bool addLast) {
    SkinBaseManager* composer = &target;
    // Comes before the restore, so the new outfit does not build on what the last dressing left.
    composer->ResetRootSkin();
    RestoreArgs args;
    args.heroModel = heroModel;
    args.removeExclude = false;
    args.baseSkin = request.baseSkin;
    // Filtered against the look first, so the composer never receives status skins that a worn
    // piece removes.
    args.addSkinList = StatusSkinsOverLook(request.addSkinList, heroModel);
    for (const LegendInheritReplaceSkin& swap : request.replaceSkinList) args.replaceSkinList.push_back({swap.originSkin, swap.replaceSkin});
    args.removeBodyTypes = request.removeBodyTypes;
    args.limitedKeyWords = request.limitedKeyWords;
    args.status = request.status;
    if (addLast) composer->RestoreSkins2(args);
    else composer->RestoreSkins(args);
    // A rig is always given an animation: with none named in the request it plays the default.
    const std::string animation = request.skeletonAnim.empty() ? std::string(kDefaultAnimation) : request.skeletonAnim;
    // The callback may come after the rig has been destroyed, for instance by HideAll, so it holds
    // a Ref and checks it. With no idle name, nothing is started after the animation.
    Ref<SkinBaseManager> ref(*composer);
    const std::string idle = request.skeletonAnimIdle;
    composer->PlayAnimation(animation, [ref, idle] {
        if (SkinBaseManager* c = ref.TryGet(); c && !idle.empty()) c->PlayIdleAnimation(idle);
    });
}

} // namespace brindle
