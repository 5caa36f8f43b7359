// Colours a graphic's vertices with a blend from a bottom colour to a top colour, bottom to top
// or left to right; on a text it may keep the text's own alpha so that fades still show.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace brindle {

class Gradient : public Component {
public:
    Color topColor = Color::White();
    Color bottomColor = Color::Black();
    // Blend along x: the left edge takes the bottom colour, the right edge the top one.
    bool IsLeftToRight = false;
    // With a text on the node, every vertex keeps the text colour's alpha.
    bool IsFollowTextAlpha = false;
    std::string_view TypeName() const override { return "Gradient"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_handle = 0;
};

} // namespace brindle
