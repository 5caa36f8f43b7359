// Opens the link under a click on its label in the system browser. Only http and https links
// open; anything else is refused with an error naming the link.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string_view>

namespace brindle {

class LinkOpener : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& e) override;
    // Opens one link id; false when it is refused or cannot open.
    static bool Open(std::string_view link);
    std::string_view TypeName() const override { return "LinkOpener"; }
};

} // namespace brindle
