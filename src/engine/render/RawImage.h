// A texture in a canvas, with the part of it shown given as a normalised rect: for pictures
// made at run time (captures, render targets) rather than taken from an atlas.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

namespace brindle {

class RawImage : public Graphic {
public:
    BRINDLE_FIELDS(RawImage);
    TexturePtr texture;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    TexturePtr MainTexture() const override { return texture; }
    void SetNativeSize();

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
};

} // namespace brindle
