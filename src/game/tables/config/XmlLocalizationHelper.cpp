/*
 * Loads the entries for the localization's current language from XML text into that localization.
 * It checks the document and its root first, then walks the matching dictionaries and stops at the
 * first bad entry.
 */
#include "game/tables/config/XmlLocalizationHelper.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <cstring>

namespace brindle {

bool XmlLocalizationHelper::ParseData(LocalizationComponent& localization, std::string_view text) {
    const std::string_view language = LanguageName(localization.GetLanguage());
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log::Warning("built-in dictionary is not XML: {} at offset {}", parsed.description(), parsed.offset);
        return false;
    }
    const pugi::xml_node root = document.child("Dictionaries");
    if (!root) {
        Log::Warning("built-in dictionary has no Dictionaries element");
        return false;
    }
    for (const pugi::xml_node dictionary : root.children()) {
        if (std::strcmp(dictionary.name(), "Dictionary") != 0) continue;
        // The name must match exactly, including case. When no dictionary matches, nothing is
        // added and the parse still succeeds.
        if (language != dictionary.attribute("Language").value()) continue;
        for (const pugi::xml_node entry : dictionary.children()) {
            if (std::strcmp(entry.name(), "String") != 0) continue;
            const pugi::xml_attribute key = entry.attribute("Key");
            const pugi::xml_attribute value = entry.attribute("Value");
            // This tests whether the attributes exist, not whether they have text: Value=""
            // passes.
            if (!key || !value) {
                Log::Warning("built-in dictionary: a String without Key or Value");
                return false;
            }
            // Entries are added as they are read, so those before a failing one have already gone
            // into the localization when false is returned.
            if (!localization.AddRawString(key.value(), value.value())) {
                Log::Warning("built-in dictionary repeats the key '{}'", key.value());
                return false;
            }
        }
    }
    return true;
}

} // namespace brindle
