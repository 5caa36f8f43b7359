// How a hairdryer shows on the board: turned to face the line it will blow, a candy badge of the
// colour it collects, an energy bar that fills with each candy it takes and the count beside it.
// The board view puts one over each hairdryer's picture and keeps it told.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class Image;
class Label;
class Node;

class HairdryerLook final : public Component {
public:
    BRINDLE_FIELDS(HairdryerLook);
    static constexpr int kFull = 10;

    Ref<Image> badge;   // the colour it collects
    Ref<Image> fill;    // the energy bar's fill
    Ref<Label> count;

    // Turns the picture `body` (this look's parent) to its facing (left 0, right 1, top 2,
    // bottom 3; the art faces left) and shows colour, charge and count upright.
    void Show(Node& body, PuzzleColor color, int facing, int collected);

private:
    int m_facing = -1, m_collected = -1;
    PuzzleColor m_color = PuzzleColor::Gems;
};

} // namespace brindle
