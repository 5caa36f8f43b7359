// Clickable, coloured spans inside a label: a derived class names the spans (AddListeners) each
// time the text is set; a click inside a span's box (one per line it covers) calls its callback
// with the span's text. Indexes count code points of the label's plain text.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Label;

class HypertextBase : public Component, public IPointerClickHandler {
public:
    using Callback = std::function<void(const std::string&)>;
    struct Span {
        int StartIndex = 0;
        int Length = 0;
        Color color;
        Callback callback;
        std::vector<Rect> BoundingBoxes;
    };

    // Shows the text (plain), coloured and clickable where the spans say.
    void SetText(std::string text);
    const std::string& Text() const { return m_text; }
    // Adds a span; throws std::invalid_argument naming the bad argument.
    void OnClick(int startIndex, int length, Color color, Callback onClick);
    virtual void RemoveListeners() { m_spans.clear(); }
    const std::vector<Span>& Spans() const { return m_spans; }
    // Runs the callback of the first span whose box holds a point in the label's space.
    bool ClickAt(Vec2 localPoint);

    void OnPointerClick(PointerEventData& e) override;

protected:
    virtual void AddListeners() = 0;
    Label* TextLabel() const;
    // Spans again from AddListeners, colours and boxes with them.
    void Rebuild();

private:
    void BuildBoxes();
    std::string m_text;
    std::vector<Span> m_spans;
};

// Spans from regular expressions: every match of each pattern becomes a span.
class RegexHypertext : public HypertextBase {
public:
    struct Entry {
        std::string RegexPattern;
        Color color;
        Callback callback;
    };
    void OnClick(const std::string& regexPattern, Callback onClick);
    void OnClick(const std::string& regexPattern, Color color, Callback onClick);
    using HypertextBase::OnClick;
    void RemoveListeners() override;
    std::string_view TypeName() const override { return "RegexHypertext"; }

protected:
    void AddListeners() override;

private:
    std::vector<Entry> m_entries;
};

} // namespace brindle
