// The before-and-after sweep of a finished exchange event: the character in the look she started
// in ("Origin") and in every piece bought ("Final"), the second shown above a line that runs down
// the picture in 3 s with its sparkles, so the new look replaces the old from the top.
#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace brindle {

class DRChangeNpcGift;
class NpcHeroHelper;

class NpcRevealHelper : public Component {
public:
    static constexpr float kSweepSeconds = 3.f;
    static constexpr float kTopInset = 2.f;      // the line starts this far under the top edge
    static constexpr float kBottomInset = 1.f;   // and ends this far above the bottom one
    static constexpr int kRevealSound = 2006;

    std::string_view TypeName() const override { return "NpcRevealHelper"; }

    // Set by the template: the two figures, the clip that shows the after look, the line and its sparkles.
    Ref<NpcHeroHelper> origin;
    Ref<NpcHeroHelper> final;
    Ref<Node> revealClip;
    Ref<Node> goFx01;
    Ref<Node> goFx02;

    void Init(int actId);
    void PlayReveal(std::shared_ptr<const DRChangeNpcGift> npcInfo, std::function<void()> complete);
    // 1 before the sweep (nothing of the after look shows), 0 once it is over.
    float UVClip() const { return m_uvClip; }

private:
    void SetClip(float clip);
    Routine Sweep(std::shared_ptr<const DRChangeNpcGift> npcInfo, std::function<void()> complete);

    int m_activityId = 0;
    float m_uvClip = 1.f;
    TweenHandle m_move;
};

} // namespace brindle
