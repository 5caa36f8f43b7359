// The purchase settings: content/<feature>/Lumo/IapSettings.json, read with the game's reader and
// copied to Lumo/IapSettings.json. Only one feature may give them, and every item's productId
// must be the ProductId of an "ItemIAP" row.
#pragma once

#include "Step.h"

namespace brindle {

class IapSettingsStep : public Step {
public:
    std::string_view Name() const override { return "IapSettings"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
