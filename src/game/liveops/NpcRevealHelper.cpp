/*
 * Sweeps the picture from the character's old look to the new one by growing a clip downwards
 * behind a moving line. Init stores the activity id and hides the effects, and must come before
 * PlayReveal, whose routine uses that id to fetch the exchanged items. The tween moves the line,
 * and the line's position sets the clip, so the two stay together.
 */
#include "game/liveops/NpcRevealHelper.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/NpcGiftViews.h"
#include "game/tables/rows/DRChangeNpcGift.h"

#include "framework/GameFramework.h"
#include "game/ui/SoundExtension.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcRevealHelper, "NpcRevealHelper", [](FieldList<NpcRevealHelper>& f) {
    f.Add("origin", &NpcRevealHelper::origin).Add("final", &NpcRevealHelper::final).Add("revealClip", &NpcRevealHelper::revealClip)
        .Add("goFx01", &NpcRevealHelper::goFx01).Add("goFx02", &NpcRevealHelper::goFx02);
});

void NpcRevealHelper::Init(int actId) {
    m_activityId = actId;
    if (Node* fx = goFx01.TryGet()) fx->SetActive(false);
    if (Node* fx = goFx02.TryGet()) fx->SetActive(false);
    SetClip(1.f);
}

void NpcRevealHelper::SetClip(float clip) {
    m_uvClip = clip;
    // The clip hangs from the top of the picture: the after look shows above the line.
    Node* rect = revealClip.TryGet();
    const Node* parent = rect ? rect->Parent() : nullptr;
    if (!rect || !parent) return;
    const float height = parent->Size().y;
    // Only the height changes. With clip 0.25 on a picture 800 high, the rect becomes 600 high.
    rect->SetSizeDelta({rect->SizeDelta().x, std::clamp(1.f - clip, 0.f, 1.f) * height});
}

// Returns at once; complete is called by the routine after the sweep.
void NpcRevealHelper::PlayReveal(std::shared_ptr<const DRChangeNpcGift> npcInfo, std::function<void()> complete) {
    StartRoutine(Sweep(std::move(npcInfo), std::move(complete)));
}

Routine NpcRevealHelper::Sweep(std::shared_ptr<const DRChangeNpcGift> npcInfo, std::function<void()> complete) {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (npcInfo) {
        // The empty list leaves this figure without bought pieces, while the one below gets the
        // exchanged items.
        if (NpcHeroHelper* before = origin.TryGet()) before->Init(npcInfo->ActHeroId(), npcInfo->ActBaseSkin(), {}, {});
        co_await EndOfFrame();
        if (NpcHeroHelper* after = final.TryGet())
            after->Init(npcInfo->ActHeroId(), npcInfo->ActBaseSkin(), gift ? gift->GetExchangedItems(m_activityId) : std::vector<int>{}, {});
        co_await EndOfFrame();
    }
    Node* line = goFx01.TryGet();
    const Node* picture = revealClip.TryGet() ? revealClip->Parent() : nullptr;
    if (line) line->SetActive(true);
    if (Node* sparkles = goFx02.TryGet()) sparkles->SetActive(true);
    const float h = picture ? picture->Size().y : 1.f;
    const float top = h * 0.5f;
    const float bottom = -h * 0.5f;
    // Opens the clip by just the top inset, matching where the line starts: with h 1000, clip is
    // 0.998 and the rect is 2 high.
    SetClip(1.f - kTopInset / h);
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kRevealSound);
    if (line) {
        line->SetAnchoredPosition({line->AnchoredPosition().x, top - kTopInset});
        // The update callback holds Refs and tests both, so it does nothing once the line or this
        // component is gone.
        Ref<Node> ref(*line);
        Ref<NpcRevealHelper> self(*this);
        m_move = Tween::MoveAnchored(ref, {line->AnchoredPosition().x, bottom + kBottomInset}, kSweepSeconds)
                     .SetEase(Ease::Linear)
                     .OnUpdate([ref, self, top, h] {
                         Node* l = ref.TryGet();
                         NpcRevealHelper* me = self.TryGet();
                         if (l && me) me->SetClip(1.f - (top - l->AnchoredPosition().y) / h);
                     });
        m_move.SetOwner(*this);
    }
    // The wait, not the tween, ends the sweep, so complete also runs when there is no line. The
    // line stops 1 above the bottom, and the last SetClip(0) closes that gap.
    co_await Wait(kSweepSeconds);
    if (line) line->SetActive(false);
    if (Node* sparkles = goFx02.TryGet()) sparkles->SetActive(false);
    SetClip(0.f);
    if (complete) complete();
}

} // namespace brindle
