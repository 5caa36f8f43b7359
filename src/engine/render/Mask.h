// Masks limit what the graphics below a node show.
//   Mask        a hard mask by stencil: its node's graphic is the shape (a plain rect, a rotated
//               one, a picture by its alpha, or any custom mesh); inverted shows only outside
//   RectMask    clips the graphics below to its rect (axis-aligned in the canvas), cheaply
//   SoftMask    multiplies the graphics below by a picture's alpha stretched over its rect
//   SpriteMask  a world mask: sprite renderers that ask for it show only inside, or outside, of
//               every sprite mask their camera sees
#pragma once

#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

namespace brindle {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    bool inverted = false;
    // Texels of the shape's picture at or below this alpha are outside the mask.
    float alphaCutoff = 0.01f;
};

class RectMask : public Component {
public:
    Vec4 padding{0.f};   // left, bottom, right, top, in the node's units, shrinking the clip
};

class SoftMask : public Component {
public:
    // The picture whose alpha masks; when null, the sprite of the node's own image.
    SpritePtr sprite;
};

enum class MaskInteraction { None, VisibleInside, VisibleOutside };

class SpriteMask : public Component {
public:
    SpritePtr sprite;
    float alphaCutoff = 0.2f;
    // Mesh of the mask shape in the node's space (the sprite at its pivot and pixels per unit).
    void BuildMesh(MeshBuffer& mesh) const;
};

} // namespace brindle
