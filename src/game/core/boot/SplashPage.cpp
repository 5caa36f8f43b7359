/*
 * Registers the splash component, which logs the opening of "logo_page" when it starts.
 */
#include "game/core/boot/SplashPage.h"

#include "game/services/GLog.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SplashPage, "SplashPage", [](FieldList<SplashPage>&) {});

void SplashPage::OnStart() { GLog::page_open("logo_page"); }

} // namespace brindle
