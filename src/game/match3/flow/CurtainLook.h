// A curtain on the board: the body with its side pieces, rail and hem over its cells, a card with
// the candy it wants and how many more, and the tassel rope. Each candy that lands shakes it and
// jolts the card; once it has them all the rope snaps and the body rolls up to its rail.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class Image;
class Label;
class Node;
class RigRenderer;

class CurtainLook final : public Component {
public:
    BRINDLE_FIELDS(CurtainLook);

    Ref<Image> body, left, right, top, hem, candy;
    Ref<Label> count;
    Ref<RigRenderer> rope, card;

    // Lays the curtain out over `width` x `height` cells of `cellUnits` canvas units at `center`,
    // closed, wanting `remain` candies of `color`. Everything shows again, hem included, so a
    // curtain drawn again for a new level never keeps the last one's opened look.
    void SetData(Vec2 center, int width, int height, float cellUnits, PuzzleColor color, int remain);
    // The count the card shows; a lower one shakes the curtain and jolts the card.
    void SetRemain(int remain);
    // The rope snaps: rope, card and hem go, and the roll-up begins.
    void Open();
    // The roll-up, 0 closed to 1 rolled (the body keeps a tenth of its height, then hides).
    void Roll(float progress);
    void Update() override;

private:
    float m_bodyHeight = 0.f;
    int m_remain = -1;
    bool m_open = false;
    float m_shake = -1.f;   // seconds into the shake, none below 0
    Vec2 m_rest{0.f};
};

} // namespace brindle
