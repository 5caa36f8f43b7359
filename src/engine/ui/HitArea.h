// An invisible hit area: a graphic that draws nothing but takes hits over its node's rect, for
// enlarging touch targets and catching taps behind a dialog.
#pragma once

#include "engine/render/Graphic.h"

namespace brindle {

class HitArea : public Graphic {
protected:
    void PopulateMesh(MeshBuffer& mesh) override { mesh.Clear(); }
};

} // namespace brindle
