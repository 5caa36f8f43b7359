/*
 * Translates between Language values and their text names through one constant table, kNames.
 * Lookups scan it from the top and match exactly. The command-line functions sit on top and leave
 * out Unspecified, which the plain lookups accept.
 */
#include "framework/Language.h"

#include <array>
#include <string>
#include <utility>

namespace brindle {
namespace {

// A new language needs a row here as well as its enumerator: without one its name reads as
// "Unspecified" and its text does not parse.
constexpr std::array<std::pair<Language, std::string_view>, 20> kNames{{
    {Language::Unspecified, "Unspecified"},
    {Language::Arabic, "Arabic"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Dutch, "Dutch"},
    {Language::English, "English"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
    {Language::Polish, "Polish"},
    {Language::PortugueseBrazil, "PortugueseBrazil"},
    {Language::PortuguesePortugal, "PortuguesePortugal"},
    {Language::Russian, "Russian"},
    {Language::Spanish, "Spanish"},
    {Language::Thai, "Thai"},
    {Language::Turkish, "Turkish"},
    {Language::Vietnamese, "Vietnamese"},
}};

// Copied from kNames at compile time, so AllLanguages keeps the table's order and starts with
// Unspecified.
constexpr std::array<Language, kNames.size()> kAll = [] {
    std::array<Language, kNames.size()> all{};
    for (size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
    return all;
}();

} // namespace

std::string_view LanguageName(Language language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    return "Unspecified";
}

std::optional<Language> ParseLanguage(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

std::span<const Language> AllLanguages() { return kAll; }

std::optional<Language> ParseCommandLineLanguage(std::string_view name) {
    const std::optional<Language> language = ParseLanguage(name);
    // Unknown text gives an empty optional, which never equals Unspecified, so it passes to the
    // return below as none.
    if (language == Language::Unspecified) return std::nullopt;
    return language;
}

std::string KnownLanguageNames() {
    std::string names;
    for (const auto& [value, text] : kNames) {
        if (value == Language::Unspecified) continue;
        // Tests the text built so far, not the row, because the skipped first row must not leave a
        // leading comma.
        if (!names.empty()) names += ", ";
        names += text;
    }
    return names;
}

} // namespace brindle
