// Text helpers: delimited lists with optional quote pairs, joining, quoting and unquoting, escape
// sequences, locale-free number texts, "name=count" pairs and escaped code points. Pure text;
// none of it depends on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class StringUtils {
public:
    // ---- Splitting and joining --------------------------------------------------------------
    // Splits at any character of `delimiters`, except inside quote pairs ("opening closing ..."
    // in `quoteChars`); quote characters stay in the pieces. No delimiters gives the text whole.
    static std::vector<std::string> Split(const std::string* s, std::string_view delimiters, bool trimTokens, bool ignoreEmptyTokens,
                                          const std::string* quoteChars = nullptr);
    // At ",", pieces kept as they are, double quotes protecting commas.
    static std::vector<std::string> CommaDelimitedListToStringList(const std::string* s);
    static std::vector<std::string> DelimitedListToStringList(const std::string* input, const std::string* delimiter);
    static std::vector<std::string> QuoteDelimitedListToStringList(const std::string* s, char quoteChar, char delimiter, bool trim);
    // Element texts with the delimiter between them; "null" for no collection.
    static std::string CollectionToDelimitedString(const std::vector<std::optional<std::string>>* c, std::string_view delimiter);
    static std::string CollectionToCommaDelimitedString(const std::vector<std::optional<std::string>>* c) {
        return CollectionToDelimitedString(c, ",");
    }
    static std::string ArrayToDelimitedString(const std::vector<std::optional<std::string>>* source, std::string_view delimiter) {
        return CollectionToDelimitedString(source, delimiter);
    }
    static std::string ArrayToCommaDelimitedString(const std::vector<std::optional<std::string>>* source) {
        return CollectionToDelimitedString(source, ",");
    }
    static inline const std::vector<std::string> EmptyStrings{};

    // ---- Tests and quoting ------------------------------------------------------------------
    static bool HasLength(const std::string* target) { return target && !target->empty(); }
    static bool HasText(const std::string* target);
    static bool IsNullOrEmpty(const std::string* target) { return !HasText(target); }
    static std::optional<std::string> GetTextOrNull(const std::string* value);
    static std::string StripFirstAndLastCharacter(const std::string* text);
    static std::string Surround(std::string_view fix, std::string_view target) { return Surround(fix, target, fix); }
    static std::string Surround(std::string_view prefix, std::string_view target, std::string_view suffix);
    static std::string UnQuote(const std::string* value);
    static std::optional<std::string> ConvertEscapedCharacters(const std::string* inputString);
    // "BuyMoreLives" reads "Buy more lives".
    static std::string DisplayCamelCaseString(std::string_view camelCase);
    // A space every `spacingIndex` characters counted from the end, the end included.
    static std::string AddSpace(std::string_view text, int spacingIndex);
    static std::string ToCustomCountStr(int32_t value) { return AddSpace(std::to_string(value), 3); }

    // ---- Invariant texts and counts ---------------------------------------------------------
    static std::string ToUniString(int64_t value) { return std::to_string(value); }
    // The shortest text that reads back as the same value.
    static std::string ToUniString(float value);
    static std::string ToUniString(double value);
    static std::string ToUniString(bool value) { return value ? "true" : "false"; }
    static std::string CombineStringWithCount(std::string_view value, int32_t count);
    static bool TryParsingCombinedStringWithCount(const std::string* combined, std::string& value, int32_t& count);
    // Every "\U0001F600"-style escape (backslash, u, eight hex digits, any case) becomes its character.
    static std::string UnicodeRegexToString(std::string_view source);
    static std::string UnicodeToString(std::string_view srcText);
};

} // namespace brindle
