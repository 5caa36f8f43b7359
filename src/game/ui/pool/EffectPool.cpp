#include "game/ui/pool/EffectPool.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/ui/pool/AutoDestroy.h"
#include "game/ui/pool/PoolManager.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EffectPool, "EffectPool", [](FieldList<EffectPool>& f) {
    f.Add("AssetId", &EffectPool::AssetId).Add("PoolCount", &EffectPool::PoolCount).Add("Resident", &EffectPool::Resident);
});

void EffectPool::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    hasAutodestory = GetNode().GetComponent<AutoDestroy>() != nullptr;
}

void EffectPool::OnSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnSpawn(ppm);
    Node& node = GetNode();
    node.SetWorldPosition(Vec3(0.f));
    node.SetLocalScale(Vec3(1.f));
    node.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    if (auto* image = node.GetComponent<Image>()) image->SetAlpha(1.f);
}

void EffectPool::OnDeSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
    if (!hasAutodestory)
        if (auto* added = GetNode().GetComponent<AutoDestroy>()) added->Destroy();
    // Forget the motions; a finish still pending belongs to the old use (see Guard).
    m_sequence = m_sequenceScale = m_sequenceRotate = m_sequenceFade = TweenHandle();
}

void EffectPool::Recyle() {
    if (PoolManager* ppm = PoolManager::Instance()) ppm->Despawn(this);
}

EffectPool::Finish EffectPool::Guard(Finish finish) {
    if (!finish) return {};
    return [self = Ref<EffectPool>(this), generation = Generation(), finish = std::move(finish)] {
        if (auto* e = self.TryGet(); e && e->Generation() == generation && e->IsSpawned()) finish();
    };
}

EffectPool& EffectPool::AttachSpawnPosition(Vec3 starPos) {
    GetNode().SetWorldPosition(starPos);
    GetNode().SetActive(true);
    return *this;
}

EffectPool& EffectPool::AttachFly(Vec3 starPos, Vec3 endPos, float flyduration, Finish finish, Ease ease) {
    m_sequence.Kill();
    AttachSpawnPosition(starPos);
    m_sequence = Tween::MoveWorld(Ref<Node>(GetNode()), endPos, flyduration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequence.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachFlyAnchorPos(Vec2 starPos, Vec2 endPos, float flyduration, Finish finish, Ease ease) {
    m_sequence.Kill();
    GetNode().SetAnchoredPosition(starPos);
    GetNode().SetActive(true);
    m_sequence = Tween::MoveAnchored(Ref<Node>(GetNode()), endPos, flyduration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequence.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachScale(float startScale, float endScale, float scaleDuration, Finish finish, Ease ease) {
    m_sequenceScale.Kill();
    GetNode().SetLocalScale(Vec3(startScale));
    GetNode().SetActive(true);
    m_sequenceScale = Tween::Scale(Ref<Node>(GetNode()), endScale, scaleDuration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequenceScale.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachRotate(Vec3 endValue, float duration, Finish finish, Ease ease) {
    m_sequenceRotate.Kill();
    GetNode().SetActive(true);
    m_sequenceRotate = Tween::Rotate(Ref<Node>(GetNode()), endValue, duration).SetEase(ease);
    if (auto guarded = Guard(std::move(finish))) m_sequenceRotate.OnComplete(guarded);
    return *this;
}

EffectPool& EffectPool::AttachFade(float fade, float fadeDuration, Finish finish) {
    auto* image = GetNode().GetComponent<Image>();
    if (!image) return *this;   // nothing to fade: the finish never runs
    m_sequenceFade.Kill();
    image->SetAlpha(1.f);
    m_sequenceFade = Tween::Fade(Ref<Graphic>(image), fade, fadeDuration);
    if (auto guarded = Guard(std::move(finish))) m_sequenceFade.OnComplete(guarded);
    return *this;
}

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
    auto_->Reset();
    return *this;
}

EffectPool& EffectPool::AttachNeverDestory(float) {
    if (auto* auto_ = GetNode().GetComponent<AutoDestroy>()) auto_->Destroy();
    return *this;
}

} // namespace brindle
