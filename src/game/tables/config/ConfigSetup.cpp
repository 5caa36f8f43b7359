/*
 * Gives each framework component its own parser object; the dictionary goes through
 * LocalizationExtension, which also registers a factory so that the line parser can be recreated
 * after a swap.
 */
#include "game/tables/config/ConfigSetup.h"

#include "game/tables/config/CsvConfigHelper.h"
#include "game/tables/config/DataTableRegistryHelper.h"
#include "game/tables/config/LocalizationExtension.h"

#include "framework/GameFramework.h"

namespace brindle {

void ConfigSetup::Install(GameFramework& framework) {
    framework.Config().SetHelper(std::make_unique<CsvConfigHelper>());
    LocalizationExtension::Install(framework.Localization());
    framework.DataTable().SetHelper(std::make_unique<DataTableRegistryHelper>());
}

} // namespace brindle
