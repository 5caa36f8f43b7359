// Colours a graphic's vertices from a top colour to a bottom colour (multiplying its own).
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace brindle {

class Gradient : public Component {
public:
    Color topColor = Color::White();
    Color bottomColor = Color::Black();
    std::string_view TypeName() const override { return "Gradient"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_handle = 0;
};

} // namespace brindle
