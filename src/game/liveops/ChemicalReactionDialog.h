// The chemical reaction event's dialog: the base dialog's opening, closing and backdrop, with no
// behaviour of its own.
#pragma once

#include "game/ui/BaseDialog.h"

namespace brindle {

class ChemicalReactionDialog : public BaseDialog {
public:
    static constexpr int FormId = 10018;
    ChemicalReactionDialog();
    std::string_view TypeName() const override { return "ChemicalReactionDialog"; }
};

} // namespace brindle
