/*
 * Manages which parser sits in the dictionary's single slot. The line parser is the resting state,
 * and EmptyDictionary swaps in the XML one just for the built-in text.
 */
#include "game/tables/config/LocalizationExtension.h"

#include "game/tables/config/CsvLocalizationHelper.h"
#include "game/tables/config/XmlLocalizationHelper.h"

#include "framework/LocalizationComponent.h"

namespace brindle {

void LocalizationExtension::Install(LocalizationComponent& localization) {
    // The factory has to be set first, because the reset below creates its parser from it.
    localization.SetDefaultHelperFactory([] { return std::make_unique<CsvLocalizationHelper>(); });
    ResetDefaultLocalizationHelper(localization);
}

void LocalizationExtension::ChangeToXmlLocalizationHelper(LocalizationComponent& localization) {
    localization.SetHelper(std::make_unique<XmlLocalizationHelper>());
}

void LocalizationExtension::ResetDefaultLocalizationHelper(LocalizationComponent& localization) {
    localization.SetHelper(localization.CreateDefaultHelper());
}

bool LocalizationExtension::EmptyDictionary(LocalizationComponent& localization, std::string_view builtinDictionary) {
    localization.RemoveAllRawStrings();
    // With no built-in text nothing is parsed, so the dictionary stays empty and the call still
    // returns true.
    bool parsed = true;
    if (!builtinDictionary.empty()) {
        ChangeToXmlLocalizationHelper(localization);
        parsed = localization.ParseData(builtinDictionary);
    }
    ResetDefaultLocalizationHelper(localization);
    return parsed;
}

} // namespace brindle
