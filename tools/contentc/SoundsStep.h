// Sounds: the music and effects written as ABC under content/sounds, rendered by the sound
// compiler into Sounds/<name>.ogg, where the game's clips are looked for. A clip over its
// loudness or peak limit fails the step, naming its file and line.
#pragma once

#include "Step.h"

namespace brindle {

class SoundsStep : public Step {
public:
    std::string_view Name() const override { return "Sounds"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
