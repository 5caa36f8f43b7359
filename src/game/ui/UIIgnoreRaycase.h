// Collects the graphics below it (every UI graphic can be masked) when it starts, inactive ones
// included, for the owner that switches their hits or masking together.
#pragma once
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Graphic;

class UIIgnoreRaycase : public Component {
public:
    std::vector<Ref<Graphic>> maskableGraphics;

    std::string_view TypeName() const override { return "UIIgnoreRaycase"; }

protected:
    void OnStart() override;
};

} // namespace brindle
