// The machine's look at a drawn screen: what a player would call broken without reading a
// line of code. It walks the live tree as it was drawn and names every shown text that spills
// from its box or is cut short, every text smaller than the smallest the game may show, every
// picture that did not load, every control too small to touch, and every control outside the
// safe area or cut by the screen's edge. The gallery runs it at each shot.
#pragma once

#include <string>
#include <vector>

namespace brindle {

class DriveLocator;

namespace DriveLook {

// Design-canvas units.
constexpr float kSmallestText = 22.f;
constexpr float kSmallestTouch = 80.f;

struct Finding {
    std::string kind;   // spill, cut, text-fault, small-text, picture, small-touch, unsafe
    std::string path;
    std::string detail;
    // One line of a shot's findings file: a quoted text's line breaks are written as "\n", so
    // each finding stays one line and is counted once.
    std::string Line() const;
};

// Every fault on screen now, in tree order.
std::vector<Finding> Inspect(const DriveLocator& locator);

} // namespace DriveLook

} // namespace brindle
