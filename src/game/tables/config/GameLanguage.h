// The languages the game offers and how the language of a run is chosen and changed. A start
// takes the stored "Setting.Language"; a text that is no language, a language the game does not
// offer, or one whose dictionary is not shipped, becomes English, and the choice is stored
// again every start. A switch stores the new language, empties the dictionary (keeping the
// built-in texts) and reads the new language's dictionary.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/Language.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle {

class BaseComponent;
class LocalizationComponent;
class SettingComponent;

class GameLanguage {
public:
    using HasDictionary = std::function<bool(Language)>;

    // The languages a start accepts, in the order the game lists them.
    static std::span<const Language> SupportedLanguages();
    static bool IsSupported(Language language);

    // The language a start uses for a stored setting text (none: no setting).
    static Language ChooseStartLanguage(const std::optional<std::string>& stored, const HasDictionary& hasDictionary);

    // The start's language step: with the compiled content and a language forced by the editor,
    // that language is kept and nothing is stored; otherwise the chosen language is stored under
    // "Setting.Language", the settings saved, and the dictionary's language set. Returns it.
    static Language ApplyStartLanguage(const BaseComponent& base, SettingComponent& settings,
                                       LocalizationComponent& localization, const HasDictionary& hasDictionary);

    // The data side of choosing a language in the game: stores and saves the setting, sets the
    // language, empties the dictionary keeping the built-in texts, and reads the new dictionary
    // (LoadDictionarySuccess or Failure follow with the user data).
    static void SwitchLanguage(SettingComponent& settings, LocalizationComponent& localization, Language language,
                               std::string dictionaryAssetName,
                               std::string_view builtinDictionary, UserData userData = {});
};

} // namespace brindle
