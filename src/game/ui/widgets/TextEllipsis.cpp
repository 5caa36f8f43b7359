#include "game/ui/widgets/TextEllipsis.h"

#include "engine/core/Utf8.h"
#include "engine/text/Label.h"

namespace brindle {

void SetTextWithEllipsis(Label& text, const std::string& value) {
    text.SetText(value);
    const int visible = text.VisibleCharacterCount();
    const int total = static_cast<int>(Utf8::CodePointCount(value));
    if (visible >= total) return;
    // Fewer than three visible would ask for a negative prefix: the mark stands alone.
    const int keep = visible - 3;
    text.SetText(keep > 0 ? Utf8::Substring(value, 0, static_cast<size_t>(keep)) + "…" : std::string("…"));
}

} // namespace brindle
