// A graphic that draws nothing but takes pointer hits over its rectangle.
#pragma once

#include "engine/render/Graphic.h"

namespace brindle {

class Empty4Raycast : public Graphic {
public:
    std::string_view TypeName() const override { return "Empty4Raycast"; }

protected:
    void PopulateMesh(MeshBuffer& mesh) override { mesh.Clear(); }
};

} // namespace brindle
