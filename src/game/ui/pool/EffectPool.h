// A pooled effect (particles, a flying icon, a floating text) configured by chained modifiers:
// place it, fly it, scale, turn or fade it, return it after a delay. The four kinds of motion run
// independently; starting one kills the running motion of the same kind, whose finish never runs.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class ParticleSystem;
class TrailRenderer;

class EffectPool : public ActivatablePoolPrefabBase {
public:
    using Finish = std::function<void()>;

    void OnInit(PoolManager& ppm) override;
    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;

    void Recyle();
    // Plays every particle system it holds.
    void Play();

    // Under the top cover form, local scale one (or `scale`), the subtree on layerId (negative:
    // "BaseUI"), drawn at `order` above its canvas.
    EffectPool& AttachUIVfx(int order, bool isUI, int layerId);
    // A pooled effect drawn over a form (the cover, where pooled effects go, lies under dialogs);
    // null when the pool has none of that id.
    static EffectPool* SpawnOver(int assetId, Node& form, int order);
    EffectPool& AttachUIVfxB(int order, bool isUI, float scale);
    // Shows the item's picture on the root image at that size; without an image nothing changes.
    EffectPool& AttachImageInfo(Vec2 sizeDelta, int ItemId);
    EffectPool& AttachSpawnPosition(Vec3 starPos);
    EffectPool& AttachFly(Vec3 starPos, Vec3 endPos, float flyduration, Finish finish, Ease ease = Ease::Linear);
    EffectPool& AttachFlyAnchorPos(Vec2 starPos, Vec2 endPos, float flyduration, Finish finish, Ease ease = Ease::Linear);
    // Along a smooth path through the points (world space).
    EffectPool& AttachFlyPath(Vec3 starPos, std::vector<Vec3> path, float flyduration, Finish finish, Ease ease = Ease::Linear);
    EffectPool& AttachScale(float startScale, float endScale, float scaleDuration, Finish finish, Ease ease = Ease::Linear);
    EffectPool& AttachRotate(Vec3 endValue, float duration, Finish finish, Ease ease = Ease::Linear);
    EffectPool& AttachFade(float fade, float fadeDuration, Finish finish);
    // Fades every label (or sprite renderer) under it from one alpha to another, together.
    EffectPool& AttachLabelAlpha(float starAlpha, float endAlpha, float duraing, Ease ease = Ease::Linear);
    EffectPool& AttachSpriteRendererAlpha(float starAlpha, float endAlpha, float duraing, Ease ease = Ease::Linear);
    // Sets the first label's text; its preferred width, 0 without a label.
    float AttachLabelText(const std::string& tips);
    // Gives its FlyElements the item and count and starts the rise at worldPos (anchored).
    EffectPool& AttachFlyElement(int itemId, int num, Vec2 worldPos, float flyDis);
    EffectPool& AttachAutoDestory(float time);
    EffectPool& AttachNeverDestory(float time = 0.f);

    bool HasAutoDestroyOnTemplate() const { return hasAutodestory; }
    std::string_view TypeName() const override { return "EffectPool"; }

    bool hasAutodestory = false;

private:
    // Runs the finish only for the use that started the motion.
    Finish Guard(Finish finish);
    static Node* TopCover();
    void AttachToCover(int order, bool isUI, float scale, int layer);
    void ResetTrails();
    std::vector<Ref<ParticleSystem>> m_particleSystem;
    std::vector<Ref<TrailRenderer>> trails;
    TweenHandle m_sequence, m_sequenceScale, m_sequenceRotate, m_sequenceFade;
};

} // namespace brindle
