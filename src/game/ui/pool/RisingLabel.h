// A "+N" that rises from where something was earned and fades out: one unit up in a second,
// eased in and out, given back to its pool 1.1 s after it starts. The endless game's points and
// the collect event's pieces on the board use it.
#pragma once

#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <string_view>

namespace brindle {

class Label;

class RisingLabel final : public ActivatablePoolPrefabBase {
public:
    BRINDLE_FIELDS(RisingLabel);
    std::string_view TypeName() const override { return "RisingLabel"; }
    void OnInit(PoolManager& ppm) override;

    struct Fade {
        float to = 0.1f;
        float seconds = 1.2f;
        Ease ease = kDefaultEase;
    };
    // Shows the text at a world point and rises by `rise`, in its parent's units.
    void Play(std::string_view text, Vec3 worldStart, Vec3 rise, Fade fade);

    Ref<Label> m_label;
};

} // namespace brindle
