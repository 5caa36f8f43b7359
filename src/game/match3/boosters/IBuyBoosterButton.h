// What the board controller sees of an in-level booster button: its booster and a way to show a
// new stock count. The controller holds the armed one by reference, so a button destroyed while
// armed reads as gone.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/object/Ref.h"

#include <memory>

namespace brindle {

class IBuyBoosterButton {
public:
    virtual ~IBuyBoosterButton() = default;
    virtual PuzzleBoosterType GetCandyBoosterType() const = 0;
    virtual void UpdateAmount(int amount) = 0;
    // The button's life, for `Ref<IBuyBoosterButton>`.
    virtual const std::shared_ptr<LifeToken>& Life() const = 0;
};

} // namespace brindle
