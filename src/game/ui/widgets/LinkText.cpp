/*
 * Measures the label once at start, then watches it after each update and replaces the node's
 * children with one thin image per text line when the visible character count changes. BuildLines
 * reduces the character boxes to one record per line, and Build turns the records into child nodes
 * and keeps references to their images. The pointer handlers scale the alpha of those same images.
 * Without a label on the node nothing is built.
 */
#include "game/ui/widgets/LinkText.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <map>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LinkText, "LinkText", [](FieldList<LinkText>&) {});

// The size is cut to whole units before dividing: 28.7 becomes 28 and gives 2, while 9.9 becomes 9
// and gives 1.
int LinkText::Thickness(float fontSize) {
    const int size = static_cast<int>(fontSize);
    return size < 10 ? 1 : size / 10;
}

void LinkText::OnStart() {
    m_text = GetNode().GetComponent<Label>();
    if (Label* label = m_text.TryGet()) m_textLength = static_cast<int>(label->PreferredWidth());
}

void LinkText::LateUpdate() {
    Label* label = m_text.TryGet();
    if (!label) return;
    const int count = label->VisibleCharacterCount();
    // m_curCharacterCount starts at -1, so the first pass with a label builds even when the count
    // is 0.
    if ((label->LineCount() > 0 && !m_isInitUnderline) || count != m_curCharacterCount) {
        m_curCharacterCount = count;
        m_isInitUnderline = true;
        Build();
    }
}

std::vector<UnderlineProperty> LinkText::BuildLines() {
    std::vector<UnderlineProperty> lines;
    Label* label = m_text.TryGet();
    if (!label) return lines;
    const TextAlign align = label->Alignment();
    const int a = static_cast<int>(align);   // upper, middle, lower rows of left, centre, right
    // Value 5 is column 2 of row 1 and gives (1, 0.5); value 0 gives (0, 1).
    const Vec2 pivot{(a % 3) * 0.5f, 1.f - (a / 3) * 0.5f};
    // Ordered by line number, so records come out in line order; a line without visible characters
    // gets no entry and no underline.
    std::map<int, std::pair<float, float>> extent;   // line -> (left, right)
    std::map<int, float> bottom;
    for (const CharacterInfo& c : label->Characters()) {
        if (!c.visible || c.line < 0) continue;
        // The first character of a line sets its extent and later ones widen it: boxes 10 to 18
        // and 18 to 25 give 10 to 25.
        auto [it, fresh] = extent.try_emplace(c.line, c.corners[0].x, c.corners[3].x);
        if (!fresh) it->second = {std::min(it->second.first, c.corners[0].x), std::max(it->second.second, c.corners[3].x)};
        // The lowest corner wins, so one deep glyph moves the whole line's underline down: -4 and
        // -7 give -7.
        auto [b, firstB] = bottom.try_emplace(c.line, c.corners[0].y);
        if (!firstB) b->second = std::min(b->second, c.corners[0].y);
    }
    const float thickness = static_cast<float>(Thickness(label->AppliedFontSize()));
    for (const auto& [line, lr] : extent) {
        UnderlineProperty p;
        p._color = label->GetColor();
        p._position = {lr.first, bottom[line], 0.f};
        p._width = lr.second - lr.first;
        p._height = thickness;
        p._privot = pivot;
        lines.push_back(p);
    }
    return lines;
}

void LinkText::Build() {
    Node& node = GetNode();
    // Removes every child of this node, so nothing else should be parented here. m_lines is
    // emptied with them, as it refers to their images.
    node.DestroyChildren(true);
    m_lines.clear();
    const std::vector<UnderlineProperty> records = BuildLines();
    for (size_t i = 0; i < records.size(); ++i) {
        const UnderlineProperty& p = records[i];
        Node& line = node.AddChild("underline" + std::to_string(i));
        line.SetRect(true);
        line.SetPivot({0.f, 0.f});
        // With the pivot at the lower left, going down by the height puts the top edge on the
        // text's bottom: bottom -20 and height 2 fill -22 to -20.
        line.SetAnchoredPosition({p._position.x, p._position.y - p._height});
        line.SetSizeDelta({p._width, p._height});
        Image& image = line.AddComponent<Image>();
        image.SetColor(p._color);
        // Keeps the underline from taking the pointer in place of the text.
        image.SetRaycastTarget(false);
        m_lines.emplace_back(image);
    }
    // The lines share the measured length of the text evenly.
    if (!m_lines.empty() && m_textLength > 0)
        for (auto& l : m_lines)
            if (Image* image = l.TryGet())
                image->GetNode().SetSizeDelta({static_cast<float>(m_textLength / static_cast<int>(m_lines.size())), image->GetNode().SizeDelta().y});
}

void LinkText::OnPointerDown(PointerEventData&) {
    for (auto& l : m_lines)
        if (Image* image = l.TryGet()) image->SetAlpha(image->Alpha() * kPressedAlpha);
}

// Divides by the factor OnPointerDown multiplied with, so a press and its release take alpha from
// 1 to 0.7 and back. The two have to come in pairs.
void LinkText::OnPointerUp(PointerEventData&) {
    for (auto& l : m_lines)
        if (Image* image = l.TryGet()) image->SetAlpha(image->Alpha() / kPressedAlpha);
}

} // namespace brindle
