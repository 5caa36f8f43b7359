// The kit gallery of scripted runs: its buttons fire each toast, the confirmation dialog, each
// transition, a loading that fails at once, the music switch and the coin sound, so every part
// can be looked at on one screen. Only the test pack's template uses it.
#pragma once
#include "game/ui/GuiForm.h"

namespace brindle {

class UIGalleryForm : public GuiForm {
public:
    static constexpr int FormId = 19001;
    UIGalleryForm();
};

} // namespace brindle
