// Colours each quad of a graphic by its triangle stream: of every six corners, the first two and
// the last take the top colour and the three between take the bottom colour. The quads come
// apart into separate triangles so that a corner shared by both halves can take two colours.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace brindle {

class GuiGradient : public Component {
public:
    Color topColor = Color::White();
    Color bottomColor = Color::Black();
    std::string_view TypeName() const override { return "GuiGradient"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_handle = 0;
};

} // namespace brindle
