/*
 * Keeps the plain text and a list of spans, and shows the text in the label with colour tags
 * around those spans. SetText leads to Rebuild, which empties the spans, has AddListeners fill
 * them again, writes the tagged text and measures the boxes. A click goes through ClickAt, which
 * measures the boxes once more before it tests them. RegexHypertext stores patterns rather than
 * spans, so its spans can be worked out afresh for each text.
 */
#include "game/ui/widgets/HypertextBase.h"

#include "engine/core/Format.h"
#include "engine/core/StableSort.h"
#include "engine/core/Utf8.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RegexHypertext, "RegexHypertext", [](FieldList<RegexHypertext>&) {});

namespace {
std::string Hex(Color c) {
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written as 80.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return Format("#{0:X2}{1:X2}{2:X2}{3:X2}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}
} // namespace

Label* HypertextBase::TextLabel() const { return GetNode().GetComponent<Label>(); }

void HypertextBase::SetText(std::string text) {
    m_text = std::move(text);
    Rebuild();
}

// Indexes are checked against the plain text in code points, so an empty text refuses every span.
// Only the list changes here; colours and boxes follow in Rebuild.
void HypertextBase::OnClick(int startIndex, int length, Color color, Callback onClick) {
    const int count = static_cast<int>(Utf8::CodePointCount(m_text));
    if (!onClick) throw std::invalid_argument("onClick");
    if (startIndex < 0 || startIndex > count - 1) throw std::invalid_argument("startIndex");
    if (length < 1 || startIndex + length > count) throw std::invalid_argument("length");
    m_spans.push_back({startIndex, length, color, std::move(onClick), {}});
}

void HypertextBase::Rebuild() {
    Label* label = TextLabel();
    // Spans that AddListeners does not add again are lost here.
    m_spans.clear();
    AddListeners();
    if (!label) return;
    // Colour the spans by wrapping them in colour tags; a span that overlaps an earlier one
    // keeps the earlier colour.
    std::vector<const Span*> order;
    // These pointers stay valid only while m_spans is not resized, so no span may be added below.
    for (const Span& s : m_spans) order.push_back(&s);
    StableSort(order.begin(), order.end(), [](const Span* a, const Span* b) { return a->StartIndex < b->StartIndex; });
    std::string shown;
    int at = 0;
    for (const Span* s : order) {
        // With spans 2 to 5 and 4 to 6, the second starts before at = 6 and gets no tag, but it
        // stays in m_spans and keeps its own boxes.
        if (s->StartIndex < at) continue;
        shown += Utf8::Substring(m_text, static_cast<size_t>(at), static_cast<size_t>(s->StartIndex - at));
        shown += "<color=" + Hex(s->color) + ">" + Utf8::Substring(m_text, static_cast<size_t>(s->StartIndex), static_cast<size_t>(s->Length)) + "</color>";
        at = s->StartIndex + s->Length;
    }
    shown += Utf8::Substring(m_text, static_cast<size_t>(at));
    label->SetRichTextEnabled(true);
    label->SetText(shown);
    BuildBoxes();
}

void HypertextBase::BuildBoxes() {
    Label* label = TextLabel();
    if (!label) return;
    const std::vector<CharacterInfo>& chars = label->Characters();
    for (Span& span : m_spans) {
        span.BoundingBoxes.clear();
        float lastLeft = 0.f;
        bool open = false;
        for (const CharacterInfo& c : chars) {
            // Characters are matched by index to the plain text, and invisible ones add nothing to
            // a box.
            if (c.index < span.StartIndex || c.index >= span.StartIndex + span.Length || !c.visible) continue;
            const float x0 = std::min(c.corners[0].x, c.corners[1].x), x1 = std::max(c.corners[2].x, c.corners[3].x);
            const float y0 = std::min(c.corners[0].y, c.corners[3].y), y1 = std::max(c.corners[1].y, c.corners[2].y);
            // A glyph left of the previous one starts the next line's box.
            if (!open || x0 < lastLeft) {
                span.BoundingBoxes.push_back({x0, y0, x1 - x0, y1 - y0});
                open = true;
            } else {
                Rect& box = span.BoundingBoxes.back();
                const float left = box.x, bottom = std::min(box.y, y0);
                const float right = std::max(box.x + box.width, x1), top = std::max(box.y + box.height, y1);
                box = {left, bottom, right - left, top - bottom};
            }
            lastLeft = x0;
        }
    }
}

bool HypertextBase::ClickAt(Vec2 localPoint) {
    BuildBoxes();   // the layout may have changed since the text was set
    for (const Span& span : m_spans)
        for (const Rect& box : span.BoundingBoxes)
            if (box.Contains(localPoint)) {
                // Spans are tried in the order they were added, so where two overlap the earlier
                // one gets the click.
                span.callback(Utf8::Substring(m_text, static_cast<size_t>(span.StartIndex), static_cast<size_t>(span.Length)));
                return true;
            }
    return false;
}

void HypertextBase::OnPointerClick(PointerEventData& e) {
    ClickAt(Vec2(GetNode().InverseTransformPoint(Vec3(e.position, 0.f))));
}

void RegexHypertext::OnClick(const std::string& regexPattern, Callback onClick) {
    const Label* label = TextLabel();
    OnClick(regexPattern, label ? label->GetColor() : Color::White(), std::move(onClick));
}

void RegexHypertext::OnClick(const std::string& regexPattern, Color color, Callback onClick) {
    if (regexPattern.empty() || !onClick) return;
    m_entries.push_back({regexPattern, color, std::move(onClick)});
    // With no text yet, the pattern just waits for SetText.
    if (!Text().empty()) Rebuild();
}

void RegexHypertext::RemoveListeners() {
    HypertextBase::RemoveListeners();
    // The patterns must go too, or the next Rebuild would bring the spans back.
    m_entries.clear();
}

void RegexHypertext::AddListeners() {
    const std::string& text = Text();
    for (const Entry& entry : m_entries) {
        const std::regex pattern(entry.RegexPattern);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
            // A pattern such as a* also matches nothing at all, and the base OnClick throws on a
            // length of 0.
            if (it->length() == 0) continue;
            // The regex counts bytes while spans count code points: in "é!" the "!" is at byte 2
            // but at code point 1.
            const auto start = static_cast<int>(Utf8::CodePointCount(std::string_view(text).substr(0, static_cast<size_t>(it->position()))));
            const auto length = static_cast<int>(Utf8::CodePointCount(it->str()));
            HypertextBase::OnClick(start, length, entry.color, entry.callback);
        }
    }
}

} // namespace brindle
