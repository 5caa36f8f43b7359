// The languages the framework knows. A member's name is the text used in dictionary file names
// and in the stored language setting; Unspecified is the editor's "use the player's setting".
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle {

enum class Language {
    Unspecified,
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
};

std::string_view LanguageName(Language language);
// Exact, case-sensitive member name; none for any other text.
std::optional<Language> ParseLanguage(std::string_view name);
std::span<const Language> AllLanguages();

// A language named on a command line ("--lang Spanish"): any member but Unspecified, by its
// exact name; none for any other text. KnownLanguageNames lists them for the refusal message.
std::optional<Language> ParseCommandLineLanguage(std::string_view name);
std::string KnownLanguageNames();

} // namespace brindle
