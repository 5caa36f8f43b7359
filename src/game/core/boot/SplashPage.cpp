#include "game/core/boot/SplashPage.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SplashPage, "SplashPage", [](FieldList<SplashPage>&) {});

} // namespace brindle
