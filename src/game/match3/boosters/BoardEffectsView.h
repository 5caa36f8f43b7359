// Draws the board's own effects (boosters in flight, rocket trails, drops) over the pieces of the
// board being played, one picture each, in the board's space at the board view's scale.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace brindle {

class Image;

class BoardEffectsView final : public Component {
public:
    BRINDLE_FIELDS(BoardEffectsView);
    std::string_view TypeName() const override { return "BoardEffectsView"; }

protected:
    void LateUpdate() override;

private:
    struct Drawn {
        Ref<Image> image;
        std::string sprite;
    };
    std::vector<Drawn> m_drawn;
};

} // namespace brindle
