// The match modes' dialogs carry their own currency bar on a strip just under the home screen's
// top bar. On a short screen a tall dialog reaches up under that strip; it then moves down until
// its ribbon clears the strip and, when the screen is shorter still, shrinks to fit below it.
// Tall screens keep the dialog as its template places it.
#pragma once

namespace brindle {

class Node;

namespace DialogFit {

// How far a dialog's ribbon stands above its card, and the room kept at the screen's foot.
constexpr float kRibbonOverhang = 60.f, kFootMargin = 16.f;

// The card's centre height and scale that keep its ribbon below the strip, given the screen's
// height, the strip's lower edge measured from the screen's top, and the card's own centre height
// and height as the template sets them (centre heights from the screen's middle, y up).
struct Fit {
    float y;
    float scale;
};
Fit BelowStrip(float screenHeight, float stripBottom, float y, float height);

// Applies BelowStrip to the form's "Dialog" under its "Panel" strip; nothing when either is missing.
void BelowBar(Node& form);

} // namespace DialogFit
} // namespace brindle
