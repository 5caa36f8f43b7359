/*
 * Fills a pooled label with an icon and a count, then floats it upwards and recycles it. SetData
 * sets the content and PopAnimation the movement, so SetData belongs first. The rise ends by
 * returning the effect to its pool.
 */
#include "game/ui/FlyElements.h"

#include "game/ui/ItemIcons.h"
#include "game/ui/pool/EffectPool.h"

#include <fmt/format.h>
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(FlyElements, "FlyElements", [](FieldList<FlyElements>& f) {
    f.Add("icon", &FlyElements::icon).Add("txtNum", &FlyElements::txtNum).Add("group", &FlyElements::group);
});

void FlyElements::SetData(int itemId, int num) {
    if (Image* image = icon.TryGet()) ItemIcons::Show(*image, itemId);
    if (Label* text = txtNum.TryGet()) text->SetText(fmt::format("+{}", num));
    if (CanvasGroup* g = group.TryGet()) g->alpha = 1.f;
}

void FlyElements::PopAnimation(Vec2 worldPos, float flyDis) {
    EffectPool* effect = GetNode().GetComponent<EffectPool>();
    if (!effect) return;
    CanvasGroup* g = group.TryGet();
    // The previous use faded the group to 0, so a reused label would stay invisible without this.
    if (g) g->alpha = 1.f;
    effect->AttachUIVfx(1, true, -1);
    Node& node = GetNode();
    node.SetAnchoredPosition(worldPos);
    m_pop.Kill();
    SequenceHandle pop = Tween::Sequence();
    // With flyDis 100 the label climbs 70 units in 0.9 seconds, then the last 30 in 0.4.
    pop.Append(Tween::MoveAnchored(Ref<Node>(node), worldPos + Vec2(0.f, 0.7f * flyDis), kRiseSeconds))
        .Append(Tween::MoveAnchored(Ref<Node>(node), worldPos + Vec2(0.f, flyDis), kFadeSeconds));
    // Joined to the second move, so the label stays opaque for the first 0.9 seconds.
    if (g) pop.Join(Tween::Fade(Ref<CanvasGroup>(*g), 0.f, kFadeSeconds));
    // Only the use that started the rise returns the effect.
    pop.OnComplete([self = Ref<EffectPool>(*effect), generation = effect->Generation()] {
        if (EffectPool* e = self.TryGet(); e && e->Generation() == generation && e->IsSpawned()) e->Recyle();
    });
    pop.SetOwner(*this);
    m_pop = pop;
}

} // namespace brindle
