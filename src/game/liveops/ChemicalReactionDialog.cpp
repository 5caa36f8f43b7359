/*
 * Registers the dialog component with an empty field list and makes its CloseBtn close it.
 */
#include "game/liveops/ChemicalReactionDialog.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ChemicalReactionDialog, "ChemicalReactionDialog", [](FieldList<ChemicalReactionDialog>&) {});

ChemicalReactionDialog::ChemicalReactionDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

} // namespace brindle
