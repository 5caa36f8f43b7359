// Underlines every line of a label in the label's colour, and dims the underlines while the text
// is pressed. The underlines are rebuilt whenever the number of laid-out characters changes.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace brindle {

class Image;
class Label;

struct UnderlineProperty {
    Color _color;
    Vec3 _position{0.f};
    float _width = 0.f;
    float _height = 0.f;   // the thickness
    Vec2 _privot{0.f};
};

class LinkText : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kPressedAlpha = 0.7f;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    const std::vector<Ref<Image>>& Lines() const { return m_lines; }
    // Thickness of an underline for a font size: a tenth (whole units), at least 1.
    static int Thickness(float fontSize);
    std::string_view TypeName() const override { return "LinkText"; }

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    std::vector<UnderlineProperty> BuildLines();
    void Build();
    Ref<Label> m_text;
    int m_curCharacterCount = -1;
    std::vector<Ref<Image>> m_lines;
    bool m_isInitUnderline = false;
    int m_textLength = 0;
};

} // namespace brindle
