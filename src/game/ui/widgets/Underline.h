// A line under a label's text: one solid quad per laid-out line, from the left of the line's
// first glyph to the right of its last, LineOffset below their lower edges' average and
// LineThickness high, in UnderlineColor. A one-line text gets one quad from its first glyph to
// its last; a wrapped text one per line rather than one cutting through the middle.
#pragma once

#include "game/ui/widgets/MeshEffect.h"

namespace brindle {

class Underline : public MeshEffect {
public:
    Color UnderlineColor = Color::Black();
    float LineOffset = 1.f;
    float LineThickness = 2.f;
    std::string_view TypeName() const override { return "Underline"; }

protected:
    void ModifyMesh(MeshBuffer& mesh) override;
};

} // namespace brindle
