// Fonts: the game's one typeface, Nunito ExtraBold, copied from the installed font package to
// Fonts/Nunito_800ExtraBold.ttf after the text layer's own loader has read it.
#pragma once

#include "Step.h"

namespace brindle {

class FontsStep : public Step {
public:
    std::string_view Name() const override { return "Fonts"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
