// Each time it is shown, lays out at the end of that frame every size-fitting layout under it,
// so a panel filled while hidden is measured before its first drawn frame is shown again.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class RebuildLayoutOnShow : public Component {
public:
    std::string_view TypeName() const override { return "RebuildLayoutOnShow"; }

protected:
    void OnEnable() override;
};

} // namespace brindle
