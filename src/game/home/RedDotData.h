// One registered badge: its kind, its id within the kind and the view's badge object. The registry
// owns the record but never the object: the view creates and destroys it, so it is held as a Ref
// that reads empty once the object is gone.
#pragma once

#include "game/home/RedDotType.h"

#include "engine/object/Ref.h"
#include "engine/scene/Node.h"

#include <any>
#include <cstdint>

namespace brindle {

struct RedDotData {
    RedDotType type = RedDotType::AlbumCell;
    int32_t redotId = 0;
    Ref<Node> redotGo;
    // Kept for the caller; the evaluation never reads it.
    std::any param;
};

} // namespace brindle
