// Reads the built-in dictionary that ships inside the app, for the screens shown before the
// content is ready: <Dictionaries><Dictionary Language="English"><String Key=".." Value=".."/>
// ... Only the dictionary of the current language is read. Malformed XML, a missing root, a
// String without Key or Value, or a repeated key fails the parse.
#pragma once
#include "framework/LocalizationComponent.h"

namespace brindle {

class XmlLocalizationHelper final : public LocalizationHelper {
public:
    bool ParseData(LocalizationComponent& localization, std::string_view text) override;
};

} // namespace brindle
