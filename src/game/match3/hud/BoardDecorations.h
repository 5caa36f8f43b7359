// Small display pieces of the board: the hint line drawn on the side of a hinted piece that
// faces the piece it should swap with, and the twinkle of a star decoration.
#pragma once

#include "engine/object/Fields.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace brindle {

class Image;

class SuggestedMatchLine final : public Component {
public:
    BRINDLE_FIELDS(SuggestedMatchLine);
    static constexpr float LINE_SIZE_HALF = 0.64f;   // board units: half a cell
    // As the original names them: `Left` puts the line on the piece's positive side.
    enum class Position { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    Ref<Node> line;
    float unitScale = 62.5f;   // board units to this node's units

    void SetPosition(Position pos);
    // The side facing a neighbour at (dx, dy), rows counted downwards.
    static Position Facing(int dx, int dy);
};

// A star that twinkles: its alpha and scale breathe out and back, then rest, for ever.
class StarTwinkle final : public Component {
public:
    BRINDLE_FIELDS(StarTwinkle);
    float animationDelay = 0.f;
    Ref<Image> starImage;
    float startAlpha = 0.5f, endAlpha = 1.f, startScale = 0.5f, endScale = 1.f;
    float duration = 1.f, interval = 1.f;

    void StartAnim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();
    Node& Target() const;
    TimerHandle m_wait;
    SequenceHandle m_sequence;
};

} // namespace brindle
