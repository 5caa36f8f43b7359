// Sizes its node to the node's preferred size on the chosen axes (a list's content grows with
// its rows, a label's box with its text), keeping its anchors.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

namespace brindle {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
    std::string_view TypeName() const override { return "ContentSizeFitter"; }

protected:
    void LateUpdate() override { Apply(); }
};

} // namespace brindle
