// Immediate-mode debug text: a line shown for the frame it is asked for, drawn above everything
// at a point of the 750 x 1624 design canvas. Developer read-outs (frame rate, state dumps) call it
// every frame they want it seen; nothing is kept once they stop.
#pragma once

#include "engine/math/Math.h"
#include "engine/text/TextLayout.h"

#include <string_view>

namespace brindle {

namespace DebugText {
// Shows the text this frame, its box anchored at `canvasPoint` by `align` (UpperRight puts the
// box's upper-right corner there).
void Show(std::string_view text, Vec2 canvasPoint, Color color = Color::White(), float fontSize = 28.f,
          TextAlign align = TextAlign::UpperLeft);
// Lines shown so far this frame.
size_t ShownCount();
} // namespace DebugText

} // namespace brindle
