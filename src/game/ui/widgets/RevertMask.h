// Turns the picture on its node into the reverse of the mask it stands in: it shows only where
// the innermost mask above does not (outer masks still cut it), so a frame can be drawn around a
// round hole while the masked picture fills the hole. Only this graphic's test is turned round.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class RevertMask : public Component {
public:
    std::string_view TypeName() const override { return "RevertMask"; }

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool on);
};

} // namespace brindle
