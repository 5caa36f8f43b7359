// Draws the board's own effects (boosters in flight, rocket trails, drops) over the pieces of the
// board being played, one picture each, in the board's space at the board view's scale. An
// effect drawn as a rig (the hammer, the swap hand) is made from its template, strikes or lets
// go when it lands, and stays until its own animation has ended.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brindle {

class Image;
class Node;
class PuzzleGame;
struct BoardEffect;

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
    struct RigDrawn {
        uint64_t serial = 0;
        Ref<Node> node;
        bool landed = false;
        bool seen = false;      // its effect is still on the board this frame
        bool ended = false;
        float gone = 0.f;       // board time it is taken away, once its effect has ended
    };
    std::vector<RigDrawn> m_rigs;
    // Draws an effect of a rig; false when its template is missing (the picture stands in).
    bool DrawRig(PuzzleGame& game, const BoardEffect& effect, float scale);
    void DropEndedRigs(const PuzzleGame& game);
};

} // namespace brindle
