/*
 * Splits, joins, unquotes and converts text in static functions that keep no state between calls.
 * Input passed by pointer may be null, and each function maps null to its own answer, such as an
 * empty list, "null", false or nullopt. The comma and delimiter lists hand their work to Split,
 * while QuoteDelimitedListToStringList scans by itself with one toggling quote character. UnQuote
 * ends by passing its text through ConvertEscapedCharacters, and UnicodeRegexToString finds the
 * escapes that UnicodeToString decodes.
 */
#include "game/core/StringUtils.h"

#include "engine/core/Format.h"
#include "engine/text/CodePoints.h"

#include <charconv>
#include <cctype>

namespace brindle {

namespace {

// A fixed set of characters, so trimming does not vary with the locale as std::isspace would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// The cast matters: std::isxdigit is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::vector<std::string> StringUtils::Split(const std::string* s, std::string_view delimiters, bool trimTokens, bool ignoreEmptyTokens,
                                            const std::string* quoteChars) {
    std::vector<std::string> pieces;
    if (!s) return pieces;
    if (delimiters.empty()) {
        pieces.push_back(*s);
        return pieces;
    }
    const std::string_view quotes = quoteChars ? std::string_view(*quoteChars) : std::string_view();
    std::vector<size_t> splits;
    // Counts nested openings of the current pair; delimiters are recorded only at depth 0. With
    // the pair "()" the text "a,(b,(c,d)),e" gives "a", "(b,(c,d))" and "e". An opening that is
    // never closed hides all later delimiters.
    int depth = 0;
    size_t pair = 0;   // index of the current pair's opening character
    for (size_t i = 0; i < s->size(); ++i) {
        const char c = (*s)[i];
        if (depth > 0) {
            // The closing character is tested first. In a pair of two equal characters, such as
            // double quotes, the second must close; tested as an opening it would nest and depth
            // would never return to 0.
            if (c == quotes[pair + 1]) --depth;
            else if (c == quotes[pair]) ++depth;
            continue;
        }
        if (delimiters.find(c) != std::string_view::npos) {
            splits.push_back(i);
            continue;
        }
        // Pairs are taken two characters at a time, so an unpaired last character is ignored.
        for (size_t q = 0; q + 1 < quotes.size(); q += 2) {
            if (c == quotes[q]) {
                pair = q;
                depth = 1;
                break;
            }
        }
    }
    const auto add = [&](std::string_view piece) {
        std::string token = trimTokens ? Trim(piece) : std::string(piece);
        // Tested after trimming, so with both flags set a piece of blanks alone is dropped too.
        if (ignoreEmptyTokens && token.empty()) return;
        pieces.push_back(std::move(token));
    };
    size_t start = 0;
    for (size_t at : splits) {
        add(std::string_view(*s).substr(start, at - start));
        start = at + 1;
    }
    // The text after the last delimiter is a piece as well: without ignoring empties, "a,,b,"
    // gives "a", "", "b" and "", and an empty text gives one empty piece.
    add(std::string_view(*s).substr(start));
    return pieces;
}

std::vector<std::string> StringUtils::CommaDelimitedListToStringList(const std::string* s) {
    static const std::string kQuotes = "\"\"";
    return Split(s, ",", false, false, &kQuotes);
}

std::vector<std::string> StringUtils::DelimitedListToStringList(const std::string* input, const std::string* delimiter) {
    if (!input) return {};
    if (!delimiter || delimiter->empty()) return {*input};
    // Split takes the delimiter as a set of characters, not as one word: "; " cuts "a; b" at both
    // characters and gives "a", "" and "b".
    return Split(input, *delimiter, false, false);
}

std::vector<std::string> StringUtils::QuoteDelimitedListToStringList(const std::string* s, char quoteChar, char delimiter, bool trim) {
    std::vector<std::string> pieces;
    if (!s || s->empty()) return pieces;
    const std::string& text = *s;
    size_t pieceStart = 0, searchFrom = 0;
    bool inside = false;
    while (true) {
        const size_t delim = text.find(delimiter, searchFrom);
        if (delim == std::string::npos) break;
        const size_t quote = text.find(quoteChar, searchFrom);
        // A quote before the next delimiter flips the state, and the search resumes behind it
        // while pieceStart stays put. With a single quote and a comma, "a,'b,c',d" gives "a",
        // "'b,c'" and "d": the comma at 4 is passed over because the quote at 2 is still open.
        if (quote != std::string::npos && quote < delim) {
            inside = !inside;
            searchFrom = quote + 1;
            continue;
        }
        if (inside) {
            searchFrom = delim + 1;
            continue;
        }
        const std::string piece = text.substr(pieceStart, delim - pieceStart);
        pieces.push_back(trim ? Trim(piece) : piece);
        pieceStart = searchFrom = delim + 1;
    }
    const std::string rest = text.substr(pieceStart);
    // Only the last piece is dropped when empty: "a," gives "a" alone, while ",a" keeps its empty
    // first piece. The test comes before trimming, so trailing blanks still yield a piece.
    if (!rest.empty()) pieces.push_back(trim ? Trim(rest) : rest);
    return pieces;
}

std::string StringUtils::CollectionToDelimitedString(const std::vector<std::optional<std::string>>* c, std::string_view delimiter) {
    if (!c) return "null";
    std::string out;
    for (size_t i = 0; i < c->size(); ++i) {
        if (i > 0) out += delimiter;
        // An element without a value adds no text but keeps its delimiter: "a", nothing, "b" joins
        // to "a,,b".
        if ((*c)[i]) out += *(*c)[i];
    }
    return out;
}

bool StringUtils::HasText(const std::string* target) { return target && !Trim(*target).empty(); }

std::optional<std::string> StringUtils::GetTextOrNull(const std::string* value) {
    if (!HasText(value)) return std::nullopt;
    return *value;
}

std::string StringUtils::StripFirstAndLastCharacter(const std::string* text) {
    if (!text || text->size() <= 2) return {};
    return text->substr(1, text->size() - 2);
}

std::string StringUtils::Surround(std::string_view prefix, std::string_view target, std::string_view suffix) {
    return std::string(prefix) + std::string(target) + std::string(suffix);
}

std::string StringUtils::UnQuote(const std::string* value) {
    if (!HasText(value)) return {};
    std::string text = Trim(*value);
    // HasText has ruled out blank text, so front and back exist. The outer quotes must go before
    // doubled ones are collapsed: "say ""hi""" becomes say ""hi"" here and say "hi" after the
    // loop.
    if (text.front() == '"' && text.back() == '"') text = StripFirstAndLastCharacter(&text);
    std::string single;
    for (size_t i = 0; i < text.size(); ++i) {
        single += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    // The dereference holds because ConvertEscapedCharacters gives nullopt only for a null
    // pointer. The last trim also removes whitespace that escapes produced at either end.
    return Trim(*ConvertEscapedCharacters(&single));
}

std::optional<std::string> StringUtils::ConvertEscapedCharacters(const std::string* inputString) {
    if (!inputString) return std::nullopt;
    const std::string& s = *inputString;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char next = s[++i];
        switch (next) {
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        // Unknown escapes keep their backslash, so nothing is lost from the text.
        default:
            out += '\\';
            out += next;
        }
    }
    return out;
}

std::string StringUtils::DisplayCamelCaseString(std::string_view camelCase) {
    std::string out;
    for (size_t i = 0; i < camelCase.size(); ++i) {
        const char c = camelCase[i];
        // Each capital after the first character starts a new word, so a run of them is spread
        // out: "GetHP" reads "Get h p".
        if (i > 0 && c >= 'A' && c <= 'Z') {
            out += ' ';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

std::string StringUtils::AddSpace(std::string_view text, int spacingIndex) {
    // A step below 1 would never bring the loop's position down to 0.
    if (spacingIndex < 1) return std::string(text);
    // Inserting from the end leaves the earlier positions valid: "1234567" with 3 takes spaces at
    // 7, 4 and 1 and becomes "1 234 567 ", with the trailing space.
    std::string out(text);
    // From the end: positions size, size - k, size - 2k ... above 0.
    for (long long at = static_cast<long long>(out.size()); at > 0; at -= spacingIndex) out.insert(static_cast<size_t>(at), " ");
    return out;
}

std::string StringUtils::ToUniString(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string StringUtils::ToUniString(double value) {
    // The shortest form of a double needs at most 24 characters, so the buffer suffices and ec
    // goes unchecked. No terminator is written; the end pointer sets the length.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string StringUtils::CombineStringWithCount(std::string_view value, int32_t count) {
    // A count of 1 is left out, and the parser below reads a bare name back as 1. The name must
    // not contain "=", since parsing cuts at the first one.
    if (count == 1) return std::string(value);
    return std::string(value) + "=" + std::to_string(count);
}

bool StringUtils::TryParsingCombinedStringWithCount(const std::string* combined, std::string& value, int32_t& count) {
    if (!combined || combined->empty()) {
        value = combined ? *combined : std::string();
        count = 0;
        return false;
    }
    const size_t eq = combined->find('=');
    value = combined->substr(0, eq);
    if (eq == std::string::npos) {
        count = 1;
        return true;
    }
    std::string_view rest = std::string_view(*combined).substr(eq + 1);
    rest = rest.substr(0, rest.find('='));   // text after a second "=" is ignored
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
    // The whole rest must be a number within 32 bits: "gem=" and "gem=3k" fail, with value already
    // set to "gem" and count 0.
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) {
        count = 0;
        return false;
    }
    count = parsed;
    return true;
}

std::string StringUtils::UnicodeRegexToString(std::string_view source) {
    std::string out;
    for (size_t i = 0; i < source.size();) {
        // The length test precedes the reads further on. An escape with fewer than eight hex
        // digits is copied as plain characters.
        if (source[i] == '\\' && i + 10 <= source.size() && (source[i + 1] == 'u' || source[i + 1] == 'U')) {
            bool hex = true;
            for (size_t k = i + 2; k < i + 10; ++k) hex = hex && IsHex(source[k]);
            if (hex) {
                out += UnicodeToString(source.substr(i, 10));
                i += 10;
                continue;
            }
        }
        out += source[i++];
    }
    return out;
}

std::string StringUtils::UnicodeToString(std::string_view srcText) {
    std::string out;
    uint32_t cp = 0;
    // Skips the two-character prefix without checking it. Text shorter than ten characters or with
    // unreadable digits yields U+FFFD, the Unicode replacement character.
    const std::string_view digits = srcText.size() >= 10 ? srcText.substr(2, 8) : std::string_view();
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, 16);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) cp = 0xFFFD;
    AppendUtf8(out, cp);
    return out;
}

} // namespace brindle
