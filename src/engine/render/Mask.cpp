/*
 * Builds a sprite mask's shape through SpriteRenderer's quad and registers the four mask
 * components under their names, with the fields listed for them.
 */
#include "engine/render/Mask.h"

#include "engine/object/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace brindle {

void SpriteMask::BuildMesh(MeshBuffer& mesh) const {
    // Without a sprite nothing is added, and the mesh stays as the caller passed it.
    if (sprite) SpriteRenderer::BuildQuad(*sprite, Color::White(), false, false, mesh);
}

BRINDLE_REGISTER_COMPONENT(SpriteMask, "SpriteMask", [](FieldList<SpriteMask>& f) { f.Add("alphaCutoff", &SpriteMask::alphaCutoff); });
BRINDLE_REGISTER_COMPONENT(Mask, "Mask", [](FieldList<Mask>& f) {
    f.Add("showMaskGraphic", &Mask::showMaskGraphic).Add("inverted", &Mask::inverted).Add("alphaCutoff", &Mask::alphaCutoff);
});
BRINDLE_REGISTER_COMPONENT(RectMask, "RectMask", [](FieldList<RectMask>&) {});
BRINDLE_REGISTER_COMPONENT(SoftMask, "SoftMask", [](FieldList<SoftMask>&) {});

} // namespace brindle
