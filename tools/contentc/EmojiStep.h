// Emoji: the emoji the content names (<sprite name=X> in texts and templates, "emoji:X" sprite
// fields) drawn from the installed emoji set into one atlas, Atlases/Emoji.png and .json, with
// Atlases/Emoji.names.txt listing the names it holds, one a line. A name the set lacks is an
// error at every place that uses it.
#pragma once

#include "Step.h"

namespace brindle {

class EmojiStep : public Step {
public:
    static constexpr int kPixels = 64;   // frame width; text scales it to the line

    std::string_view Name() const override { return "Emoji"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
