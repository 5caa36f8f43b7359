/*
 * Loads a hero's rig, dresses it from defaults, extras and the saved look, and plays the changes
 * made to it. Init loads the template and Build puts it under the parent, fills heroModel and then
 * puts on the skins. A later change alters the rig, queues its animations and stores one
 * completion. The rig's completion notices then move the queue on step by step until that
 * completion runs. heroModel is the look in memory and reaches the player's data only when it is
 * saved, while the skin composer holds what is on the rig.
 */
#include "game/makeover/rig/HeroHelper.h"

#include "game/core/AssetUtility.h"
#include "game/core/EventManager.h"
#include "game/core/TestConfig.h"
#include "game/makeover/rig/HeroAutoDress.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/VibrateManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/SoundExtension.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Template.h"
#include "engine/object/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <set>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HeroHelper, "HeroHelper", [](FieldList<HeroHelper>& f) {
    f.Add("heroBg", &HeroHelper::heroBg)
        .Add("heroParent", &HeroHelper::heroParent)
        .Add("cameraHelper", &HeroHelper::cameraHelper)
        .Add("heroLayerId", &HeroHelper::heroLayerId)
        .Add("longPressTrigger", &HeroHelper::longPressTrigger)
        .Add("tipsHelper", &HeroHelper::tipsHelper)
        .Add("dressProgress", &HeroHelper::dressProgress)
        .Add("autoDress", &HeroHelper::autoDress);
});

namespace {
constexpr const char* kIdle = "Idle";
constexpr const char* kWink = "wink";
constexpr const char* kCloseEyes = "CloseEyes";

// Null while the user data is not registered; callers test for it and then work without a saved
// look.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// The first match wins and the result is not mapped again: with 1 to 2 and 2 to 3, id 1 gives 2.
int Replaced(int id, const std::vector<ChangeReplaceSkin>& replaceSkins) {
    for (const auto& r : replaceSkins)
        if (r.origin == id) return r.replace;
    return id;
}
// Animation and tool-skin cells count as empty when null, "", "-1" or "-1.0".
bool IsEmptyName(const std::string& name) { return DRExcelExtend::IsTableEmpty(name); }
} // namespace

void HeroHelper::OnCreate() {
    skinEffectHelper.heroLayerId = heroLayerId;
}

void HeroHelper::OnEnable() {
    GetNode().SetLayerRecursively(heroLayerId);
    // These parts start hidden on every enabling; the dressing switch appears again only through
    // ShowAutoDress or ShowAutoDress2.
    for (Node* n : {longPressTrigger.TryGet(), tipsHelper.TryGet()})
        if (n) n->SetActive(false);
    if (HeroDressProgress* bar = dressProgress.TryGet()) bar->GetNode().SetActive(false);
    if (HeroAutoDress* sw = autoDress.TryGet()) sw->GetNode().SetActive(false);
    if (TestConfig::enableDebug)
        EventManager::Instance().AddEventListener(Constant::Event::ChangeDoTaskForDebug, EventDelegate::Bind(*this, &HeroHelper::OnDoTaskForDebug));
}

void HeroHelper::OnDisable() {
    EventManager::Instance().RemoveEventListener(Constant::Event::ChangeDoTaskForDebug, EventDelegate::Bind(*this, &HeroHelper::OnDoTaskForDebug));
}

// ---- Building -----------------------------------------------------------------------------------

void HeroHelper::Init(int id, int pose, int heroInheritId, std::vector<int> defaults, std::vector<int> extras,
                      std::vector<ChangeReplaceSkin> replaceSkins, Callback complete, bool restore, bool forceInit, bool playAnim,
                      bool clearChildren) {
    // The hero already shown is not built twice; rebuilding the same id needs forceInit.
    if (id == heroId && !forceInit) return;
    if (id <= 0) {
        // No task file is held yet (between two story steps): there is nobody to dress.
        if (complete) complete();
        return;
    }
    // The load may finish after this object is gone, so the callback holds a Ref. The pose, skins
    // and id are stored only then, and until that moment the fields describe the hero still on
    // screen.
    Ref<HeroHelper> self(*this);
    AssetUtility::LoadGameObjectAsync(
        id,
        [self, id, pose, heroInheritId, defaults, extras, replaceSkins, complete, restore, playAnim, clearChildren](AssetUtility::TemplatePtr asset) {
            HeroHelper* hero = self.TryGet();
            if (!hero || !asset) return;
            hero->poseId = pose;
            hero->defaultSkins = defaults;
            hero->extraSkins = extras;
            hero->heroId = id;
            hero->Build(*asset, heroInheritId, replaceSkins, complete, restore, playAnim, clearChildren);
        },
        [id, complete] {
            // A hero that cannot be built still lets its caller go on, so a paid task never hangs.
            Log::Warning("hero {} has no template: nothing to dress", id);
            if (complete) complete();
        });
}

// The order matters: the composer must exist before animation and skins, and InitHeroModel must
// run before InitSkins, which reads heroModel to decide which defaults to leave out. The
// completion comes last, when the hero is dressed.
void HeroHelper::Build(const Template& asset, int heroInheritId, const std::vector<ChangeReplaceSkin>& replaceSkins,
                       Callback complete, bool restore, bool playAnim, bool clearChildren) {
    Node* parent = heroParent.TryGet();
    if (!parent) {
        Log::Error("new hero but parent is null");
        return;
    }
    parent->DestroyChildren(true);
    Node& instance = asset.Instantiate(parent);
    if (clearChildren) instance.DestroyChildren(true);
    instance.SetLayerRecursively(heroLayerId);
    // The skin composer sits beside the rig's renderer; a rig template without one gets one.
    ZuvodaSkinManager* manager = instance.GetComponentInChildren<ZuvodaSkinManager>(true);
    if (!manager)
        if (RigRenderer* renderer = instance.GetComponentInChildren<RigRenderer>(true))
            manager = &renderer->GetNode().AddComponent<ZuvodaSkinManager>();
    skinManager = manager ? Ref<ZuvodaSkinManager>(*manager) : Ref<ZuvodaSkinManager>();
    InitHeroModel(heroId, heroInheritId, replaceSkins);
    InitAnimation(playAnim);
    skinHelper = SkinHelper();
    InitSkins(poseId, defaultSkins, extraSkins, restore);
    if (complete) complete();
}

// A saved look is taken as it is, and the inherited hero is then ignored. Otherwise the other
// hero's pieces are copied with their replacements, and without one the look starts empty. Nothing
// is written to the player's data here.
void HeroHelper::InitHeroModel(int id, int heroInheritId, const std::vector<ChangeReplaceSkin>& replaceSkins) {
    heroId = id;
    const UserProxy* user = User();
    const HeroModel* saved = user ? user->GetHeroData(id) : nullptr;
    if (saved) {
        heroModel = *saved;
        return;
    }
    heroModel = HeroModel{};
    if (heroInheritId <= 0 || !user) return;
    const HeroModel* inherited = user->GetHeroData(heroInheritId);
    if (!inherited) return;
    for (const auto& [bodyType, skinId] : inherited->Models) {
        const int mapped = Replaced(skinId, replaceSkins);
        // The exclusion is tested on the replaced id. If a piece 5 is mapped to 9 and the other
        // hero excludes 9, then 9 joins this hero's exclusions; if not, 9 becomes the piece of
        // that body type.
        if (Contains(inherited->ExcludeSkins, mapped)) {
            if (!Contains(heroModel.ExcludeSkins, mapped)) heroModel.ExcludeSkins.push_back(mapped);
        } else if (!heroModel.Models.Find(bodyType)) {
            heroModel.Models.Set(bodyType, mapped);
        }
    }
}

void HeroHelper::InitAnimation(bool playAnim) {
    ZuvodaSkinManager* manager = skinManager.TryGet();
    RigState* state = manager ? manager->animState() : nullptr;
    if (!state) return;
    if (playAnim) state->SetAnimation(0, IsDecoration() ? kIdle : kWink, true);
    // The listener is added even when no animation starts, because the queue of changes moves on
    // only through these notices.
    state->listeners.Add(*this, [this](const RigNotice& notice) { OnRigNotice(notice); });
    InitAnimationFx();
}

void HeroHelper::InitAnimationFx() {
    ZuvodaSkinManager* manager = skinManager.TryGet();
    if (!manager) return;
    // Each effect is switched off until a rig event asks for it. One the rig lacks stays an empty
    // Ref, which sends its events to the effect table in RigEventHandler.
    auto find = [manager](const char* name) {
        Node* fx = manager->GetNode().Find(ZuvodaSkinManager::GetFxPath(name));
        if (fx && fx->ActiveSelf()) fx->SetActive(false);
        return fx ? Ref<Node>(*fx) : Ref<Node>();
    };
    washHairFx = find("WashHair");
    eyebrowTrimmingFx = find("EyebrowTrimming");
    washBallFx = find("WashBall");
    perfumeFx = find("Perfume");
}

// Puts on the base skin of the pose, then the defaults, then the extras, and finishes with the
// saved look or a plain refresh. The arguments are stored even without a composer, and ResetSkins
// dresses from them again.
void HeroHelper::InitSkins(int pose, const std::vector<int>& defaults, const std::vector<int>& extras, bool restore) {
    ZuvodaSkinManager* manager = skinManager.TryGet();
    poseId = pose;
    defaultSkins = defaults;
    extraSkins = extras;
    if (!manager) return;
    manager->AddBaseSkin(poseId);
    // A saved piece stands in for the default of its body type (and of the types it cannot be
    // worn with): the saved look is put on over the defaults, and a default it does not cover
    // slot for slot would show through (a hoodie's hood over the blouse that replaced it).
    std::set<std::string> covered;
    if (restore)
        for (const auto& [bodyType, id] : heroModel.Models) {
            const auto saved = SkinHelper::GetSkinInfoById(id);
            // An excluded piece covers nothing, so the default of its body type can still be put
            // on.
            if (!saved || Contains(heroModel.ExcludeSkins, id)) continue;
            covered.insert(bodyType);
            if (auto removed = DRExcelExtend::GetIncompatibleBodyTypeList(*saved)) covered.insert(removed->begin(), removed->end());
        }
    auto addAll = [&](const std::vector<int>& ids) {
        for (int id : ids) {
            const auto row = SkinHelper::GetSkinInfoById(id);
            if (!row || (restore && Contains(heroModel.ExcludeSkins, id))) continue;
            // With 20 saved for a covered body type, default 10 is skipped and default 20 is put
            // on. A type covered only because a saved piece rules it out has no entry of its own,
            // so all its defaults are skipped.
            if (const int* saved = heroModel.Models.Find(row->BodyType()); restore && covered.contains(row->BodyType()) && (!saved || *saved != id))
                continue;
            for (const auto& path : DRExcelExtend::GetSkinPath(*row)) {
                bool fromOther = false;
                if (const RigSkin* skin = manager->FindSelfSkin(path, fromOther)) {
                    manager->AddFoundSkin(*skin, fromOther);
                    // The default is noted only where the look has no entry, so a saved choice is
                    // not overwritten. CheckAndRemoveSkin needs the note later to find what a new
                    // piece replaces.
                    _UpdateHeroModelIfNoExist(*row);
                }
            }
        }
    };
    addAll(defaultSkins);
    addAll(extraSkins);
    if (restore) RestoreSkins(false);
    else RefreshSkins();
}

void HeroHelper::InitBackground(int bgId) {
    SpriteRenderer* bg = heroBg.TryGet();
    if (!bg) return;
    // If no sprite loads, the present background stays.
    if (SpritePtr sprite = AssetUtility::LoadSpriteSync(bgId, Vec2(0.5f, 0.5f))) bg->SetSprite(std::move(sprite));
}

// heroId keeps its value, so bringing the same hero back takes an Init with forceInit.
void HeroHelper::DestroyHero() {
    if (Node* parent = heroParent.TryGet()) parent->DestroyChildren(true);
    skinManager = Ref<ZuvodaSkinManager>();
}

void HeroHelper::SetGrayEnable(bool enable) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->SetGrayEnable(enable);
}

// ---- Saved look -----------------------------------------------------------------------------------

void HeroHelper::_SaveHeroModel() {
    if (UserProxy* user = User()) user->AddHeroData(heroId, heroModel);
}
// Changes the look in memory only; UpdateHeroModel does the same and saves it.
void HeroHelper::_UpdateHeroModel(const DRSkinInfo& skinInfo) { heroModel.Models.Set(skinInfo.BodyType(), skinInfo.Id()); }
void HeroHelper::UpdateHeroModel(const DRSkinInfo& skinInfo) {
    _UpdateHeroModel(skinInfo);
    _SaveHeroModel();
}
void HeroHelper::_UpdateHeroModelIfNoExist(const DRSkinInfo& skinInfo) {
    if (!heroModel.Models.Find(skinInfo.BodyType())) heroModel.Models.Set(skinInfo.BodyType(), skinInfo.Id());
}
void HeroHelper::AddExcludeSkin(const DRSkinInfo& skinInfo) {
    // A skin already excluded is not added twice, and nothing is saved for it.
    if (Contains(heroModel.ExcludeSkins, skinInfo.Id())) return;
    heroModel.ExcludeSkins.push_back(skinInfo.Id());
    _SaveHeroModel();
}
// Returns -1 for a body type without an entry; callers take any negative id as "nothing worn".
int HeroHelper::GetCurrentSkinId(const std::string& bodyType) const {
    const int* id = heroModel.Models.Find(bodyType);
    return id ? *id : -1;
}
bool HeroHelper::HasCurrentSkin(int skinId) const {
    for (const auto& [bodyType, id] : heroModel.Models)
        if (id == skinId) return true;
    return false;
}

// ---- Skins ----------------------------------------------------------------------------------------

void HeroHelper::AddSkinByPath(const std::string& skinPath, bool isGray) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->AddSkinByPath(skinPath, isGray, LegendHeroStatus::normal);
}
// Changes the rig but not heroModel. The methods here that use it call RefreshSkins once after
// their changes.
void HeroHelper::AddSkin(const DRSkinInfo& skinInfo, bool isGray) {
    for (const auto& path : DRExcelExtend::GetSkinPath(skinInfo)) AddSkinByPath(path, isGray);
}
void HeroHelper::RemoveSkinByPath(const std::string& skinPath) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->RemoveSkinByPath(skinPath);
}
void HeroHelper::RemoveSkin(const std::vector<std::string>& skinPaths, bool refresh) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->RemoveSkin(skinPaths, refresh);
}
// Finds the worn piece through heroModel and takes its paths off the rig; the entry in heroModel
// stays.
void HeroHelper::RemoveSkin(const std::string& bodyType, bool refresh) {
    const int id = GetCurrentSkinId(bodyType);
    if (id < 0) return;
    if (const auto row = SkinHelper::GetSkinInfoById(id)) RemoveSkin(DRExcelExtend::GetSkinPath(*row), refresh);
}
void HeroHelper::CheckAndRemoveSkin(const std::string& bodyType, const std::string& newSkinPath, bool refresh) {
    const int id = GetCurrentSkinId(bodyType);
    if (id < 0) return;
    const auto row = SkinHelper::GetSkinInfoById(id);
    if (!row) return;
    const auto paths = DRExcelExtend::GetSkinPath(*row);
    // The worn piece stays when the new path is one of its own: with a and b worn, a new path a
    // removes nothing, while a new path c removes both.
    if (std::find(paths.begin(), paths.end(), newSkinPath) == paths.end()) RemoveSkin(paths, refresh);
}
void HeroHelper::RefreshSkins() {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->RefreshSkins();
}
void HeroHelper::RestoreSkins(bool removeExclude) {
    ZuvodaSkinManager* manager = skinManager.TryGet();
    if (!manager) return;
    RestoreArgs args;
    args.heroModel = &heroModel;
    args.removeExclude = removeExclude;
    manager->RestoreSkins(args);
}
// Dresses the rig again from heroModel as it stands in memory, including changes that were not
// saved.
void HeroHelper::ResetSkins() {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->ResetRootSkin();
    InitSkins(poseId, defaultSkins, extraSkins, true);
}

// Puts the other hero's look on the rig without touching this hero's heroModel, so the next
// ResetSkins brings this hero's own look back.
void HeroHelper::RestoreInheritSkins(int heroInheritId, const std::vector<ChangeReplaceSkin>& replaceSkins) {
    const UserProxy* user = User();
    const HeroModel* inherited = user ? user->GetHeroData(heroInheritId) : nullptr;
    if (inherited) {
        for (int id : inherited->ExcludeSkins)
            if (const auto row = SkinHelper::GetSkinInfoById(id)) RemoveSkin(row->BodyType(), false);
        for (const auto& [bodyType, id] : inherited->Models) {
            const int mapped = Replaced(id, replaceSkins);
            if (Contains(inherited->ExcludeSkins, mapped)) continue;
            if (const auto row = SkinHelper::GetSkinInfoById(mapped)) AddSkin(*row, false);
        }
    }
    RefreshSkins();
}

void HeroHelper::UpdateSkin(SkinRow skinInfo, bool save, bool anim, bool justTry, Callback complete, bool noFx) {
    if (!skinInfo) return;
    Ref<HeroHelper> self(*this);
    // Runs after the animations of the change: first the particles, then the caller's completion.
    // For a multi-skin row the particles are those of the row itself, once, not of each part.
    auto done = [self, skinInfo, justTry, complete, noFx] {
        HeroHelper* hero = self.TryGet();
        if (hero && !noFx)
            if (ZuvodaSkinManager* manager = hero->skinManager.TryGet()) hero->skinEffectHelper.PlayParticles(*manager, *skinInfo, justTry);
        if (complete) complete();
    };
    if (skinInfo->IsMultiSkin()) _UpdateMultiSkin(skinInfo, save, anim, done);
    else _UpdateSkin(skinInfo, save, anim, done);
}

void HeroHelper::UpdateSkin(int skinId, bool save, bool anim, bool justTry, Callback complete) {
    UpdateSkin(SkinHelper::GetSkinInfoById(skinId), save, anim, justTry, std::move(complete), false);
}

void HeroHelper::UpdateSkin(const std::string& skinPath, bool save, bool anim, Callback complete) {
    const auto row = skinHelper.GetSkinInfo(skinPath, LegendHeroStatus::normal);
    if (!row) return;
    Ref<HeroHelper> self(*this);
    _UpdateSkin(row, save, anim, [self, row, complete] {
        if (HeroHelper* hero = self.TryGet())
            if (ZuvodaSkinManager* manager = hero->skinManager.TryGet()) hero->skinEffectHelper.PlayParticles(*manager, *row, false);
        if (complete) complete();
    });
}

void HeroHelper::_UpdateSkin(SkinRow skinInfo, bool save, bool anim, Callback complete) {
    ZuvodaSkinManager* manager = skinManager.TryGet();
    if (!manager) {
        if (complete) complete();
        return;
    }
    bool found = false;
    for (const auto& path : DRExcelExtend::GetSkinPath(*skinInfo)) {
        bool fromOther = false;
        const RigSkin* skin = manager->FindSkin(path, fromOther, LegendHeroStatus::normal);
        if (!skin) continue;
        // Only the first path found looks for an old piece to remove. With path a worn and a new
        // row of a and d, a second check at d would take off the a just put on.
        if (!found) CheckAndRemoveSkin(skinInfo->BodyType(), path, false);
        found = true;
        manager->AddFoundSkin(*skin, fromOther);
    }
    if (!found) {
        // Nothing of the row is on this rig: the change is logged and completes, so a paid task
        // never hangs on it.
        Log::Warning("skin {}: none of its paths is on hero {}", skinInfo->Id(), heroId);
        if (complete) complete();
        return;
    }
    // The look is updated after the loop, because CheckAndRemoveSkin must still find the old piece
    // in it.
    if (save) {
        _UpdateHeroModel(*skinInfo);
        _SaveHeroModel();
    }
    // With an animation queued, the new skin has to show before it plays. Without one, the
    // completion below refreshes right away, since the queue is then normally empty.
    if (anim && AddAnimation(*skinInfo)) RefreshSkins();
    Ref<HeroHelper> self(*this);
    curCompleteAction = [self, complete] {
        if (HeroHelper* hero = self.TryGet()) hero->RefreshSkins();
        if (complete) complete();
    };
    NextMultiSkinAction();
}

void HeroHelper::_UpdateMultiSkin(SkinRow skinInfo, bool save, bool anim, Callback complete) {
    bool queued = false;
    for (int id : skinInfo->MultiSkins()) {
        const auto row = SkinHelper::GetSkinInfoById(id);
        if (!row) continue;
        AddSkin(*row, false);
        if (save) {
            _UpdateHeroModel(*row);
            _SaveHeroModel();
        }
        // AddAnimation stands first so that it runs for every part; the other way round, the first
        // queued animation would keep the rest from being queued.
        if (anim) queued = AddAnimation(*row) || queued;
    }
    if (queued) RefreshSkins();
    Ref<HeroHelper> self(*this);
    curCompleteAction = [self, complete] {
        if (HeroHelper* hero = self.TryGet()) hero->RefreshSkins();
        if (complete) complete();
    };
    NextMultiSkinAction();
}

// ---- Animations and effects -------------------------------------------------------------------------

namespace {
// Queues a step that puts on the tool skin, if the row names one, and starts the animation. An
// empty name queues nothing and returns false, which tells the caller that no early refresh is
// needed.
bool QueueAnimation(HeroHelper& hero, const std::string& name, const std::string& skinPath) {
    if (IsEmptyName(name)) return false;
    Ref<HeroHelper> self(hero);
    hero.MultiSkinActionQueue.emplace_back([self, name, skinPath] {
        HeroHelper* h = self.TryGet();
        if (!h) return;
        if (!IsEmptyName(skinPath)) {
            h->AddSkinByPath(skinPath, false);
            h->RefreshSkins();
        }
        // The name and the tool skin are noted so that RigAnimationCompletion can recognise the
        // end of this animation, take the tool off and go on with the queue.
        h->curPlayingAnim = name;
        h->curPlayingAnimSkinPath = skinPath;
        h->PlayAnimation(name, nullptr);
    });
    return true;
}
} // namespace

bool HeroHelper::AddAnimation(const DRSkinInfo& skinInfo) { return QueueAnimation(*this, skinInfo.AnimationName(), skinInfo.AnimationSkinPath()); }
bool HeroHelper::AddAnimation(const DRTaskInfo& taskInfo) { return QueueAnimation(*this, taskInfo.AnimationName(), taskInfo.AnimationSkinPath()); }
bool HeroHelper::AddPostAnimation(const DRTaskInfo& taskInfo) {
    return QueueAnimation(*this, taskInfo.PostAnimationName(), taskInfo.PostAnimationSkinPath());
}

void HeroHelper::PlayAnimation(const std::string& animationName, Callback complete) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->PlayAnimation(animationName, std::move(complete));
}

// Plays an animation whose end must not be handled as usual. The entry is remembered so that
// OnRigNotice can tell its completion from that of another animation.
void HeroHelper::PlayAnimationWithCallbackBlock(const std::string& animationName) {
    blockCompletionCallbackOnce = true;
    blockedEntry.reset();
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) blockedEntry = manager->PlayAnimation(animationName, nullptr);
}

void HeroHelper::CheckAndPlayAnimation(Callback completeAcion) {
    curCompleteAction = std::move(completeAcion);
    NextMultiSkinAction();
}

// Runs one queued step for each call. With animations A and B queued, the first call plays A, the
// end of A plays B, and the end of B finds the queue empty and runs the stored completion.
void HeroHelper::NextMultiSkinAction() {
    if (!MultiSkinActionQueue.empty()) {
        MultiAcion next = std::move(MultiSkinActionQueue.front());
        // The step leaves the queue before it runs, so anything that calls this method from inside
        // it gets the next step, not the same one.
        MultiSkinActionQueue.pop_front();
        if (next.action) next.action();
        return;
    }
    VibrateManager::Instance().PlayOnce();
    // The animation is stopped before the completion runs, so one that the completion starts is
    // not cut off here.
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->StopAnimation();
    // Moved out of its slot before it runs: the completion may queue the next change.
    Callback done = std::move(curCompleteAction);
    curCompleteAction = nullptr;
    if (done) done();
}

void HeroHelper::OnRigNotice(const RigNotice& notice) {
    if (!notice.entry) return;
    if (notice.kind == RigNoticeKind::Complete) {
        // An entry that no longer exists locks to null and so differs from the notice's entry,
        // which also lifts the block.
        if (blockCompletionCallbackOnce && notice.entry != blockedEntry.lock().get()) {
            // The blocked animation was replaced before it completed: the block ends with it.
            blockCompletionCallbackOnce = false;
            blockedEntry.reset();
        }
        RigAnimationCompletion(notice.entry->AnimationName());
    }
    else if (notice.kind == RigNoticeKind::Event && notice.event) RigEventHandler(notice.event->name);
}

void HeroHelper::RigAnimationCompletion(const std::string& animationName) {
    if (blockCompletionCallbackOnce) {
        blockCompletionCallbackOnce = false;
        blockedEntry.reset();
        return;
    }
    // The wink is the resting loop and completes on every pass, so its end means nothing to the
    // queue. While the eyes are held closed, falling through to the last line would start the wink
    // and open them.
    if (animationName == kWink || isEyesClosed4User) return;
    if (!curPlayingAnim.empty() && curPlayingAnim == animationName) {
        if (!IsEmptyName(curPlayingAnimSkinPath)) {
            RemoveSkinByPath(curPlayingAnimSkinPath);
            RefreshSkins();
        }
        // Both names are cleared before the next step, which may set them for its own animation;
        // clearing them afterwards would wipe those.
        curPlayingAnim.clear();
        curPlayingAnimSkinPath.clear();
        NextMultiSkinAction();
        return;
    }
    // Any other animation that ends gives way to the wink, provided the rig has one.
    ZuvodaSkinManager* manager = skinManager.TryGet();
    if (manager && manager->HasAnimation(kWink)) manager->PlayIdleAnimation(kWink);
}

// Breaks off the animation in play: its tool skin comes off, and its names are cleared so that a
// late notice is not taken for a queued step. The queue and the stored completion stay untouched.
void HeroHelper::RigInterruptHandler() {
    if (curPlayingAnim.empty()) return;
    if (!IsEmptyName(curPlayingAnimSkinPath)) {
        RemoveSkinByPath(curPlayingAnimSkinPath);
        RefreshSkins();
    }
    curPlayingAnim.clear();
    curPlayingAnimSkinPath.clear();
    for (Node* fx : {washHairFx.TryGet(), eyebrowTrimmingFx.TryGet()})
        if (fx && fx->ActiveSelf()) fx->SetActive(false);
}

void HeroHelper::RigEventHandler(const std::string& name) {
    if (name.empty()) return;
    ZuvodaSkinManager* manager = skinManager.TryGet();
    if (!manager) return;
    // Returns false when the rig lacks the effect node. The event then counts as not handled and
    // goes to the effect table: "perfume_Start" without a perfume node is looked up there by that
    // name.
    auto toggle = [](Ref<Node>& fx, bool show) {
        Node* node = fx.TryGet();
        if (!node) return false;
        node->SetActive(show);
        if (show) PlayParticles(node);
        return true;
    };
    bool handled = false;
    if (name == "CleanFace") {
        skinEffectHelper.PlayParticles(*manager, "MakeUp", false);
        return;
    }
    if (name == "WashHair_Start" || name == "WashFace_Start") handled = toggle(washHairFx, true);
    else if (name == "WashHair_End" || name == "WashFace_End") handled = toggle(washHairFx, false);
    else if (name == "EyebrowTrimmer_Start") handled = toggle(eyebrowTrimmingFx, true);
    else if (name == "EyebrowTrimmer_End") handled = toggle(eyebrowTrimmingFx, false);
    else if (name == "FoamFace_Start") handled = toggle(washBallFx, true);
    else if (name == "FoamFace_End") handled = toggle(washBallFx, false);
    else if (name == "perfume_Start") handled = toggle(perfumeFx, true);
    else if (name == "perfume_End") handled = toggle(perfumeFx, false);
    if (!handled) skinEffectHelper.PlayParticlesByTable(*manager, name, false);
}

// The flag makes RigAnimationCompletion leave the eyes alone until WinkEyes clears it.
void HeroHelper::CloseEyes() {
    isEyesClosed4User = true;
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->PlayIdleAnimation(kCloseEyes);
}
void HeroHelper::WinkEyes() {
    isEyesClosed4User = false;
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->PlayIdleAnimation(kWink);
}
// Opens the eyes only if they were closed through CloseEyes. CheckToWinkEyes below is the opposite
// case: it starts the wink again only when they were not, and not for a decoration.
void HeroHelper::CheckAndWinkEyes() {
    if (isEyesClosed4User) WinkEyes();
}
void HeroHelper::CheckToWinkEyes() {
    if (!isEyesClosed4User && !IsDecoration()) WinkEyes();
}

void HeroHelper::PlayTaskCompleteEffect() {
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kTaskCompleteSound);
    VibrateManager::Instance().PlayOnce();
}

void HeroHelper::PlayParticles(Node* goFx) {
    // The node itself must carry a particle system, or its children are not played either.
    if (!goFx || !goFx->GetComponent<ParticleSystem>()) return;
    std::vector<ParticleSystem*> systems;
    goFx->GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* system : systems) {
        // Stopping first makes an effect that is still running start over.
        system->Stop(true);
        system->Play();
    }
}

// ---- Automatic dressing ---------------------------------------------------------------------------

namespace {
bool OfferSwitch(HeroHelper& hero, bool shown, std::function<void(bool)> onChange) {
    HeroAutoDress* sw = hero.autoDress.TryGet();
    if (!sw) return false;
    sw->GetNode().SetActive(shown);
    // The listener is set after the switch is activated, and a hidden switch is left with none.
    // The result tells the caller whether the switch is on offer.
    sw->OnChangeListener = shown ? std::move(onChange) : nullptr;
    return shown;
}
} // namespace

bool HeroHelper::ShowAutoDress(const DRTaskInfo& taskInfo, std::function<void(bool)> onChange) {
    return OfferSwitch(*this, taskInfo.AutoType() == 1, std::move(onChange));
}
// Also accepts type 2: for such a task ShowAutoDress hides the switch and returns false, while
// this one shows it.
bool HeroHelper::ShowAutoDress2(const DRTaskInfo& taskInfo, std::function<void(bool)> onChange) {
    return OfferSwitch(*this, taskInfo.AutoType() == 1 || taskInfo.AutoType() == 2, std::move(onChange));
}
void HeroHelper::HideAutoDress() {
    // Hiding the switch disables it, and its OnDisable then drops the listener.
    if (HeroAutoDress* sw = autoDress.TryGet(); sw && sw->GetNode().ActiveSelf()) sw->GetNode().SetActive(false);
}

} // namespace brindle
