/*
 * Registers the hit area component and keeps its mesh empty.
 */
#include "engine/ui/HitArea.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HitArea, "HitArea");

void HitArea::PopulateMesh(MeshBuffer& mesh) { mesh.Clear(); }

} // namespace brindle
