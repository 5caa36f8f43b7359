/*
 * Runs one pooled text through its short life: the text and position are set first, a move and a
 * fade then run side by side, and a separate count decides when the node goes back to PoolManager.
 * The label is optional, since without one the node still moves and is still despawned.
 */
#include "game/ui/pool/RisingLabel.h"

#include "game/ui/pool/PoolManager.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace brindle {

void RisingLabel::Describe(FieldList<RisingLabel>& f) { f.Add("AssetId", &RisingLabel::AssetId).Add("m_label", &RisingLabel::m_label); }
BRINDLE_REGISTER_COMPONENT(RisingLabel, "RisingLabel");

namespace {
constexpr float kRiseSeconds = 1.f, kLifeSeconds = 1.1f;
} // namespace

void RisingLabel::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    GetNode().SetRect(false);
}

void RisingLabel::Play(std::string_view text, Vec3 worldStart, Vec3 rise, Fade fade) {
    Label* label = m_label.TryGet();
    if (label) {
        label->SetText(std::string(text));
        // A pooled label can still carry the alpha its last fade left, so each play starts again
        // from full.
        label->SetAlpha(1.f);
    }
    // The world position has to be set before LocalPosition() is read below, because the tween's
    // target is that local position plus the rise.
    GetNode().SetWorldPosition(worldStart);
    Ref<Node> node(GetNode());
    Tween::MoveLocal(node, GetNode().LocalPosition() + rise, kRiseSeconds).SetEase(Ease::InOutQuart);
    if (label) Tween::Fade(Ref<Graphic>(*label), fade.to, fade.seconds).SetEase(fade.ease);
    // The number is kept from the start of this play; if Generation() differs when the count
    // completes, the callback leaves the node alone and does not despawn it.
    const unsigned generation = Generation();
    Ref<RisingLabel> self(*this);
    Tween::Count(0.f, 1.f, kLifeSeconds, [](float) {}).SetOwner(*this).OnComplete([self, generation] {
        RisingLabel* me = self.TryGet();
        if (!me || me->Generation() != generation) return;
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(me);
    });
}

} // namespace brindle
