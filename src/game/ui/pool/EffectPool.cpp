/*
 * Runs pooled effects: OnInit caches the particle systems and trails, OnSpawn brings the node to a
 * neutral state, and the Attach methods then place, show and animate it. Most of them return the
 * effect itself so calls can be chained. The three flights share m_sequence, so a new flight
 * replaces the last, while scale, rotation and fade have handles of their own and can run beside
 * it. Finish callbacks pass through Guard, which ties them to the current use of the object.
 */
#include "game/ui/pool/EffectPool.h"

#include "game/home/UITopCoverForm.h"
#include "game/ui/FlyElements.h"
#include "game/ui/ItemIcons.h"

#include "engine/object/Fields.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/ui/pool/AutoDestroy.h"
#include "engine/scene/Layers.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/UIDepth.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EffectPool, "EffectPool", [](FieldList<EffectPool>& f) {
    f.Add("AssetId", &EffectPool::AssetId).Add("PoolCount", &EffectPool::PoolCount).Add("Resident", &EffectPool::Resident);
});

// The lists are gathered once, inactive children included, so children added later are neither
// played nor cleared.
void EffectPool::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    std::vector<ParticleSystem*> systems;
    GetNode().GetComponentsInChildren<ParticleSystem>(systems, true);
    m_particleSystem.assign(systems.begin(), systems.end());
    std::vector<TrailRenderer*> found;
    GetNode().GetComponentsInChildren<TrailRenderer>(found, true);
    trails.assign(found.begin(), found.end());
    // Remembers whether the prefab came with its own AutoDestroy, so that OnDeSpawn removes only
    // one added during use.
    hasAutodestory = GetNode().GetComponent<AutoDestroy>() != nullptr;
}

void EffectPool::ResetTrails() {
    // Off, on and cleared: a trail must not draw a streak from where the last use ended.
    for (auto& t : trails)
        if (TrailRenderer* trail = t.TryGet()) {
            trail->SetEnabled(false);
            trail->SetEnabled(true);
            trail->Clear();
        }
}

void EffectPool::Play() {
    for (auto& p : m_particleSystem)
        if (ParticleSystem* system = p.TryGet()) system->Play();
}

// Undoes what the last use left behind: position, scale, rotation, active state and the image's
// alpha.
void EffectPool::OnSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnSpawn(ppm);
    // Trails are off while the node jumps to the origin, then enabled and cleared below, so the
    // jump draws no line.
    for (auto& t : trails)
        if (TrailRenderer* trail = t.TryGet()) trail->SetEnabled(false);
    Node& node = GetNode();
    node.SetWorldPosition(Vec3(0.f));
    node.SetLocalScale(Vec3(1.f));
    node.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    node.SetActive(true);
    if (auto* image = node.GetComponent<Image>()) image->SetAlpha(1.f);
    for (auto& t : trails)
        if (TrailRenderer* trail = t.TryGet()) {
            trail->SetEnabled(true);
            trail->Clear();
        }
}

void EffectPool::OnDeSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
    ResetTrails();
    // A timer added by AttachAutoDestory must not stay, or it would cut short the next use, which
    // may not have asked for one.
    if (!hasAutodestory)
        if (auto* added = GetNode().GetComponent<AutoDestroy>()) added->Destroy();
    // Forget the motions; a finish still pending belongs to the old use (see Guard).
    m_sequence = m_sequenceScale = m_sequenceRotate = m_sequenceFade = TweenHandle();
}

void EffectPool::Recyle() {
    if (PoolManager* ppm = PoolManager::Instance()) ppm->Despawn(this);
}

// Wraps a finish so that it runs only for the use that asked for it. If the object was taken at
// generation 3 and has moved on to 4, or has been despawned or destroyed, the call does nothing.
// An empty finish gives an empty result, which lets callers skip OnComplete.
EffectPool::Finish EffectPool::Guard(Finish finish) {
    if (!finish) return {};
    // A Ref is captured rather than a plain pointer because the tween may outlive the effect.
    return [self = Ref<EffectPool>(this), generation = Generation(), finish = std::move(finish)] {
        if (auto* e = self.TryGet(); e && e->Generation() == generation && e->IsSpawned()) finish();
    };
}

Node* EffectPool::TopCover() {
    UITopCoverForm* cover = UITopCoverForm::Instance();
    return cover ? &cover->GetNode() : nullptr;
}

// Shared by both AttachUIVfx variants. Without a top cover the node keeps its present parent, but
// scale, layer and depth are still set.
void EffectPool::AttachToCover(int order, bool isUI, float scale, int layer) {
    Node& node = GetNode();
    if (Node* cover = TopCover()) node.SetParent(cover, true);
    // Set after the parenting, so the effect ends with exactly this local scale whatever the
    // change of parent did to it.
    node.SetLocalScale(Vec3(scale));
    node.SetLayerRecursively(layer);
    UIDepth* depth = node.GetComponent<UIDepth>();
    // An existing UIDepth is reused, so a pooled effect does not gather a new one with each use.
    if (!depth) depth = &node.AddComponent<UIDepth>();
    depth->isUI = isUI;
    depth->order = order;
    // Must follow the two assignments so that it works with the new values.
    depth->Refresh();
}

// Returns null when there is no pool manager or the spawn fails, so callers must check before
// chaining.
EffectPool* EffectPool::SpawnOver(int assetId, Node& form, int order) {
    PoolManager* pools = PoolManager::Check();
    EffectPool* fx = pools ? pools->Spawn<EffectPool>(assetId) : nullptr;
    if (!fx) return nullptr;
    fx->AttachUIVfx(order, true, -1);
    // AttachUIVfx has just set the layer and depth and may have put the effect under the top
    // cover; this moves it below the form, and the next line sets the scale back to 1.
    fx->GetNode().SetParent(&form, true);
    fx->GetNode().SetLocalScale(Vec3(1.f));
    return fx;
}

EffectPool& EffectPool::AttachUIVfx(int order, bool isUI, int layerId) {
    // A negative layerId stands for the default: -1 becomes Layer::BaseUI, while 0 is kept as a
    // real layer.
    AttachToCover(order, isUI, 1.f, layerId < 0 ? Layer::BaseUI : layerId);
    return *this;
}

EffectPool& EffectPool::AttachUIVfxB(int order, bool isUI, float scale) {
    AttachToCover(order, isUI, scale, Layer::BaseUI);
    return *this;
}

// Without an Image on the node itself, neither the size nor the icon changes; the node is still
// activated.
EffectPool& EffectPool::AttachImageInfo(Vec2 sizeDelta, int ItemId) {
    GetNode().SetActive(true);
    if (auto* image = GetNode().GetComponent<Image>()) {
        GetNode().SetSizeDelta(sizeDelta);
        ItemIcons::Show(*image, ItemId);
    }
    return *this;
}

EffectPool& EffectPool::AttachFlyElement(int itemId, int num, Vec2 worldPos, float flyDis) {
    GetNode().SetActive(true);
    if (auto* label = GetNode().GetComponent<FlyElements>()) {
        label->SetData(itemId, num);
        label->PopAnimation(worldPos, flyDis);
    }
    return *this;
}

// The position comes first, so the node is already in place when it becomes visible and its
// particles start.
EffectPool& EffectPool::AttachSpawnPosition(Vec3 starPos) {
    GetNode().SetWorldPosition(starPos);
    GetNode().SetActive(true);
    Play();
    return *this;
}

// Flies along the path's points in world space from starPos. The old flight is killed before the
// node is moved, or it could go on pulling the node along its own route.
EffectPool& EffectPool::AttachFlyPath(Vec3 starPos, std::vector<Vec3> path, float flyduration, Finish finish, Ease ease) {
    m_sequence.Kill();
    AttachSpawnPosition(starPos);
    m_sequence = Tween::Path(Ref<Node>(GetNode()), std::move(path), flyduration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequence.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachLabelAlpha(float starAlpha, float endAlpha, float duraing, Ease ease) {
    GetNode().SetActive(true);
    std::vector<Label*> labels;
    GetNode().GetComponentsInChildren<Label>(labels);
    if (labels.empty()) return *this;
    SequenceHandle all = Tween::Sequence();
    for (Label* label : labels) {
        label->SetAlpha(starAlpha);
        // Each fade is inserted at time 0, so the labels fade together rather than one after
        // another.
        all.Insert(0.f, Tween::Fade(Ref<Graphic>(label), endAlpha, duraing).SetEase(ease));
    }
    return *this;
}

EffectPool& EffectPool::AttachSpriteRendererAlpha(float starAlpha, float endAlpha, float duraing, Ease ease) {
    GetNode().SetActive(true);
    std::vector<SpriteRenderer*> sprites;
    GetNode().GetComponentsInChildren<SpriteRenderer>(sprites);
    if (sprites.empty()) return *this;
    SequenceHandle all = Tween::Sequence();
    // Every sprite gets its start alpha right away, so none shows its old alpha before the fade
    // begins.
    for (SpriteRenderer* sprite : sprites) {
        sprite->SetAlpha(starAlpha);
        all.Insert(0.f, Tween::Fade(Ref<Graphic>(sprite), endAlpha, duraing).SetEase(ease));
    }
    return *this;
}

// Both points are world positions; AttachFlyAnchorPos is the counterpart for anchored positions.
EffectPool& EffectPool::AttachFly(Vec3 starPos, Vec3 endPos, float flyduration, Finish finish, Ease ease) {
    m_sequence.Kill();
    AttachSpawnPosition(starPos);
    m_sequence = Tween::MoveWorld(Ref<Node>(GetNode()), endPos, flyduration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequence.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachFlyAnchorPos(Vec2 starPos, Vec2 endPos, float flyduration, Finish finish, Ease ease) {
    m_sequence.Kill();
    // Sets the anchored position itself instead of calling AttachSpawnPosition, which would take
    // the point as a world position.
    GetNode().SetAnchoredPosition(starPos);
    GetNode().SetActive(true);
    Play();
    m_sequence = Tween::MoveAnchored(Ref<Node>(GetNode()), endPos, flyduration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequence.OnComplete(guarded);
    return *this;
}

// Uses its own handle, so scaling does not stop a flight; it does start the particle systems again
// through Play.
EffectPool& EffectPool::AttachScale(float startScale, float endScale, float scaleDuration, Finish finish, Ease ease) {
    m_sequenceScale.Kill();
    GetNode().SetLocalScale(Vec3(startScale));
    GetNode().SetActive(true);
    Play();
    m_sequenceScale = Tween::Scale(Ref<Node>(GetNode()), endScale, scaleDuration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequenceScale.OnComplete(guarded);
    return *this;
}

// Takes no start value: the turn begins at the node's present rotation, which OnSpawn has set to
// none.
EffectPool& EffectPool::AttachRotate(Vec3 endValue, float duration, Finish finish, Ease ease) {
    m_sequenceRotate.Kill();
    GetNode().SetActive(true);
    Play();
    m_sequenceRotate = Tween::Rotate(Ref<Node>(GetNode()), endValue, duration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequenceRotate.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachFade(float fade, float fadeDuration, Finish finish) {
    auto* image = GetNode().GetComponent<Image>();
    if (!image) return *this;   // nothing to fade: the finish never runs
    m_sequenceFade.Kill();
    // The fade starts from full alpha, whatever the image showed before: with fade 0 it goes from
    // 1 to 0.
    image->SetAlpha(1.f);
    m_sequenceFade = Tween::Fade(Ref<Graphic>(image), fade, fadeDuration);
    if (auto guarded = Guard(std::move(finish))) m_sequenceFade.OnComplete(guarded);
    return *this;
}

// Ends a chain, since it returns the text's preferred width instead of the effect. The width is
// read after SetText so that it belongs to the new text; without a label it is 0.
float EffectPool::AttachLabelText(const std::string& tips) {
    GetNode().SetActive(true);
    auto* label = GetNode().GetComponentInChildren<Label>();
    if (!label) return 0.f;
    label->SetText(tips);
    return label->PreferredWidth();
}

EffectPool& EffectPool::AttachAutoDestory(float time) {
    auto* auto_ = GetNode().GetComponent<AutoDestroy>();
    if (!auto_) auto_ = &GetNode().AddComponent<AutoDestroy>();
    auto_->delayTime = time;
    // Clears time already counted: after 0.8 s of an earlier count, a new limit of 1 s still gives
    // the full second.
    auto_->Reset();
    return *this;
}

// Removes the timer if there is one, so the effect stays until something else despawns it; the
// argument is ignored.
EffectPool& EffectPool::AttachNeverDestory(float) {
    if (auto* auto_ = GetNode().GetComponent<AutoDestroy>()) auto_->Destroy();
    return *this;
}

} // namespace brindle
