// A rising "+count" label with the item's icon: a pooled effect that floats up from where items
// were won (a board cell), fades out near the top of its rise and goes back to its pool.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace brindle {

class CanvasGroup;
class Image;
class Label;

class FlyElements : public Component {
public:
    static constexpr float kRiseSeconds = 0.9f;
    static constexpr float kFadeSeconds = 0.4f;

    Ref<Image> icon;
    Ref<Label> txtNum;
    Ref<CanvasGroup> group;

    void SetData(int itemId, int num);
    // Needs an EffectPool on the same node; otherwise nothing happens.
    void PopAnimation(Vec2 worldPos, float flyDis);

    std::string_view TypeName() const override { return "FlyElements"; }

private:
    TweenHandle m_pop;
};

} // namespace brindle
