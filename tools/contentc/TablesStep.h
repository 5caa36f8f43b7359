// Tables: the design tables under content/tables compiled by the table compiler into
// DataTables/<Table>.bytes, each read back with the game's loader; its messages name file and line.
#pragma once

#include "Step.h"

namespace brindle {

class TablesStep : public Step {
public:
    std::string_view Name() const override { return "Tables"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;
};

} // namespace brindle
