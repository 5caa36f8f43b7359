// A drag handler that moves along some directions only (a list that scrolls one way). A drag it
// does not take, judged by the finger's travel when the drag begins, goes to the next drag
// handler above it, so a sideways swipe over a vertical list turns the pages the list stands on.
// When no handler above takes it either, the nearest one has it.
#pragma once

#include "engine/math/Math.h"

namespace brindle {

struct IDragDirectionFilter {
    virtual ~IDragDirectionFilter() = default;
    virtual bool TakesDrag(Vec2 travel) const = 0;
};

} // namespace brindle
