// The game's operations on the framework's dictionary: swapping the parser between the built-in
// dictionary's XML and the shipped line format, setting the component up with the line format
// as its own, and emptying the dictionary for a reload without leaving screens keyless.
#pragma once
#include <string_view>

namespace brindle {

class LocalizationComponent;

class LocalizationExtension {
public:
    // Makes the line format the component's configured parser and installs it.
    static void Install(LocalizationComponent& localization);

    // Replaces the parser in the slot with the XML one.
    static void ChangeToXmlLocalizationHelper(LocalizationComponent& localization);
    // Replaces the parser in the slot with the component's configured one (the line format).
    static void ResetDefaultLocalizationHelper(LocalizationComponent& localization);

    // Empties the dictionary before a new one is read (a refresh, a language switch, a retry).
    // The built-in dictionary is parsed again at once, so the texts the error and loading
    // screens need never read as "<NoKey>" meanwhile, and the line parser is put back for the
    // read that follows. False when the built-in text did not parse (the line parser is back
    // all the same).
    static bool EmptyDictionary(LocalizationComponent& localization, std::string_view builtinDictionary);
};

} // namespace brindle
