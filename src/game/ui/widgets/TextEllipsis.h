// Shows a value in a label, cut with "…" when the label's rectangle cannot hold all of it.
#pragma once

#include <string>

namespace brindle {

class Label;

// Lays `value` out with the label's own settings; when fewer characters are visible than it has,
// shows the first (visible - 3) followed by "…" ("…" alone when fewer than three fit).
void SetTextWithEllipsis(Label& text, const std::string& value);

} // namespace brindle
