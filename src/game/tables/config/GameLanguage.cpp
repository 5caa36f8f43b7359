/*
 * Chooses the language at a start and changes it during a run, keeping the saved setting and the
 * localization component in step. The start path checks the stored text, writes the outcome back
 * and leaves the dictionary alone. The switch path takes its language as given and also empties
 * and rereads the dictionary.
 */
#include "game/tables/config/GameLanguage.h"

#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationExtension.h"

#include "framework/BaseComponent.h"
#include "framework/LocalizationComponent.h"
#include "framework/SettingComponent.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace brindle {
namespace {

// A language missing here is turned back to English at the next start, even if it was stored by a
// switch.
constexpr std::array kSupported{
    Language::English,   Language::Japanese,   Language::German, Language::Russian,
    Language::Spanish,   Language::Indonesian, Language::Thai,   Language::Vietnamese,
    Language::Korean,    Language::French,     Language::PortuguesePortugal,
    Language::ChineseTraditional, Language::ChineseSimplified,
};

} // namespace

std::span<const Language> GameLanguage::SupportedLanguages() { return kSupported; }

bool GameLanguage::IsSupported(Language language) {
    return std::find(kSupported.begin(), kSupported.end(), language) != kSupported.end();
}

// The dictionary check comes last, so the callback is asked only about supported languages; an
// empty callback skips that check.
Language GameLanguage::ChooseStartLanguage(const std::optional<std::string>& stored, const HasDictionary& hasDictionary) {
    if (!stored) return Language::English;
    const std::optional<Language> parsed = ParseLanguage(*stored);
    if (!parsed || !IsSupported(*parsed)) return Language::English;
    // A language the game lists but ships no dictionary for would show only keys.
    if (hasDictionary && !hasDictionary(*parsed)) {
        Log::Info("no dictionary shipped for the stored language {}; using English", *stored);
        return Language::English;
    }
    return *parsed;
}

Language GameLanguage::ApplyStartLanguage(const BaseComponent& base, SettingComponent& settings,
                                          LocalizationComponent& localization, const HasDictionary& hasDictionary) {
    // Both conditions must hold to keep the editor's language: in AssetPack mode it is ignored,
    // and in other modes Unspecified falls through to the stored setting.
    if (base.GetResourceLoadMode() != ResourceLoadMode::AssetPack && base.EditorLanguage() != Language::Unspecified)
        return localization.GetLanguage();

    std::optional<std::string> stored;
    if (settings.HasSetting(Constant::Setting::Language)) stored = settings.GetString(Constant::Setting::Language);
    const Language language = ChooseStartLanguage(stored, hasDictionary);
    // Writing the result back replaces a stored text that could not be used, so the next start
    // reads a supported name.
    settings.SetString(Constant::Setting::Language, std::string(LanguageName(language)));
    settings.Save();
    localization.SetLanguage(language);
    return language;
}

void GameLanguage::SwitchLanguage(SettingComponent& settings, LocalizationComponent& localization, Language language,
                                  std::string dictionaryAssetName, std::string_view builtinDictionary, UserData userData) {
    settings.SetString(Constant::Setting::Language, std::string(LanguageName(language)));
    settings.Save();
    localization.SetLanguage(language);
    // Must run before the read: old entries left in place would make the same keys count as
    // repeats and fail the load. It also leaves the line parser in the slot for the new text.
    LocalizationExtension::EmptyDictionary(localization, builtinDictionary);
    localization.ReadData(std::move(dictionaryAssetName), std::move(userData));
}

} // namespace brindle
