// Keeps its node at a width-to-height ratio: the width sets the height, the height sets the
// width, or the node fits inside (or covers) its parent's rect, centred by its pivot.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

namespace brindle {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter : public Component {
public:
    AspectMode mode = AspectMode::None;
    float aspectRatio = 1.f;   // width / height

    void Apply();
    std::string_view TypeName() const override { return "AspectRatioFitter"; }

protected:
    void LateUpdate() override { Apply(); }
};

} // namespace brindle
