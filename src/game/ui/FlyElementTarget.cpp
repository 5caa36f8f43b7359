/*
 * Reacts to an icon landing on a counter: Punch restarts a short scale bounce, picks a sound and
 * may spawn a sparkle. The bounce and the energy and coin sounds come with every matching landing,
 * while the sparkle and the fallback sound sit behind the CD check. lastTimstemp carries that
 * check from one landing to the next.
 */
#include "game/ui/FlyElementTarget.h"

#include "game/ui/SoundExtension.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(FlyElementTarget, "FlyElementTarget", [](FieldList<FlyElementTarget>& f) {
    f.Add("CD", &FlyElementTarget::CD).Add("effectId", &FlyElementTarget::effectId);
});

namespace {
constexpr int kEnergy = 1;
constexpr int kCoins = 3;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceHalf = 0.1f;
constexpr float kSparkleSeconds = 1.f;
constexpr float kSoundRoutineSeconds = 2.f;
constexpr const char* kSoundTag = "arrival sound";

void Play(int soundId) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), soundId); }
} // namespace

void FlyElementTarget::Punch(int itemType, int itemNum, bool withEff, bool consume) {
    (void)itemNum;
    Node& node = GetNode();
    // Landings can come faster than the 0.2 second bounce, so the old one is stopped and the scale
    // set back to 1; otherwise the new bounce would start from a half-grown size.
    m_bounce.Kill();
    node.SetLocalScale(Vec3(1.f));
    SequenceHandle bounce = Tween::Sequence();
    bounce.Append(Tween::Scale(Ref<Node>(node), kBounceScale, kBounceHalf))
        .Append(Tween::Scale(Ref<Node>(node), 1.f, kBounceHalf));
    bounce.SetOwner(*this);
    m_bounce = bounce;

    bool played = false;
    if (!consume && itemType == kEnergy) {
        Play(kEnergyArrivalSound);
        played = true;
    } else if (!consume && itemType == kCoins) {
        Play(kCoinArrivalSound);
        played = true;
    }

    if (!withEff) return;
    const float now = static_cast<float>(Clock::Instance().Time());
    // With CD 1.5 and a sparkle at 10.0, a landing at 11.0 stops here and one at 11.5 sparkles
    // again.
    if (now - lastTimstemp < CD) return;
    lastTimstemp = now;
    if (PoolManager* ppm = PoolManager::Instance())
        if (auto* sparkle = ppm->Spawn<EffectPool>(effectId)) {
            sparkle->AttachUIVfx(2, false, node.GetLayer()).AttachSpawnPosition(node.WorldPosition())
                .AttachAutoDestory(kSparkleSeconds);
        }
    // Consumed items and items other than energy and coins get the coin sound here, so no more
    // often than the sparkle.
    if (!played) ReplaceRoutine(kSoundTag, SoundRoutine());
}

Routine FlyElementTarget::SoundRoutine() {
    Play(kCoinArrivalSound);
    co_await Wait(kSoundRoutineSeconds);
}

} // namespace brindle
