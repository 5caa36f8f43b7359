// An invisible hit area: a graphic that draws nothing but takes hits over its node's rect, for
// enlarging touch targets and catching taps behind a dialog.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

namespace brindle {

class HitArea : public Graphic {
public:
    std::string_view TypeName() const override { return "HitArea"; }

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    BRINDLE_FIELDS(HitArea) { fields.Add("raycastTarget", &HitArea::m_raycastTarget); }
};

} // namespace brindle
