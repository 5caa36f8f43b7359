/*
 * Fills "{index,alignment:specifier}" patterns with numbers, texts and dates. FormatList walks the
 * pattern and hands each item to FormatItem, which parses it, has FormatValue turn the argument
 * into text, and pads the result. FormatValue picks the formatter by the type the argument holds.
 * A bad item or specifier travels up as false, and FormatList then logs a warning and returns the
 * pattern unformatted, so callers get text either way.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace brindle {

namespace {

constexpr int kMaxPrecision = 99;
constexpr int kMaxAlignment = 1000;   // a content typo must not ask for megabytes of spaces
// Significant digits for G without a precision. A float gets fewer because its noise would show:
// 0.1f prints as 0.1 with 7 digits but as 0.100000001490116 with 15.
constexpr int kGeneralDigitsDouble = 15;
constexpr int kGeneralDigitsFloat = 7;
constexpr std::string_view kDefaultDatePattern = "yyyy-MM-dd HH:mm:ss";

constexpr const char* kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                       "August", "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A standard numeric specifier: one letter and an optional precision ("D4", "x8", "N0", "G").
struct NumberFormat {
    // An empty specifier leaves both defaults in place and so means a plain G.
    char letter = 'G';
    int precision = -1;   // -1: not given
};

// Splits "D4" into the letter D and precision 4. Any letter passes here; FormatInteger and
// FormatReal refuse the ones they don't know. At most two digits may follow the letter.
bool ParseNumberFormat(std::string_view specifier, NumberFormat& out) {
    if (specifier.empty()) return true;
    const char letter = specifier[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    out.letter = letter;
    if (specifier.size() == 1) return true;
    if (specifier.size() > 3) return false;
    int precision = 0;
    for (char c : specifier.substr(1)) {
        if (!IsDigit(c)) return false;
        precision = precision * 10 + (c - '0');
    }
    out.precision = precision > kMaxPrecision ? kMaxPrecision : precision;
    return true;
}

// Inserts "," every three digits of the integer part of a plain decimal text.
std::string Group(const std::string& plain) {
    // With "-1234567.50" the sign is copied first and the digits run up to the point. A comma
    // follows a digit when the number of digits left is a multiple of three, but not zero: after
    // the 1 (6 left) and the 4 (3 left), giving "-1,234,567.50".
    size_t start = plain[0] == '-' ? 1 : 0;
    size_t end = plain.find('.');
    if (end == std::string::npos) end = plain.size();
    std::string out = plain.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += plain[i];
        const size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += plain.substr(end);
    return out;
}

// Has to run before Group, which would put commas into the letters of "Infinity".
bool NonFinite(double v, std::string& out) {
    if (std::isnan(v)) { out = "NaN"; return true; }
    if (std::isinf(v)) { out = v > 0 ? "Infinity" : "-Infinity"; return true; }
    return false;
}

// Formats whole numbers without going through double, so large values keep every digit. G ignores
// its precision, D and X use it as the minimum number of digits, and F and N as the number of
// zeros after the point: 1234567 as N is "1,234,567.00".
bool FormatInteger(int64_t v, const NumberFormat& specifier, std::string& out) {
    switch (specifier.letter) {
    case 'G': case 'g':
        out = fmt::format("{}", v);
        return true;
    case 'D': case 'd': {
        const int width = specifier.precision < 0 ? 0 : specifier.precision;
        // The sign stands before the zeros: -42 as D4 is "-0042".
        const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        out = (v < 0 ? "-" : "") + fmt::format("{:0{}}", magnitude, width);
        return true;
    }
    case 'X': case 'x': {
        const int width = specifier.precision < 0 ? 0 : specifier.precision;
        // Negative numbers show their two's complement, in 32 bits when they fit an int.
        const uint64_t bits = (v < 0 && v >= INT32_MIN) ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
        out = specifier.letter == 'X' ? fmt::format("{:0{}X}", bits, width) : fmt::format("{:0{}x}", bits, width);
        return true;
    }
    case 'F': case 'f': case 'N': case 'n': {
        const int precision = specifier.precision < 0 ? 2 : specifier.precision;
        std::string plain = fmt::format("{}", v);
        if (precision > 0) plain += "." + std::string(static_cast<size_t>(precision), '0');
        out = (specifier.letter == 'N' || specifier.letter == 'n') ? Group(plain) : plain;
        return true;
    }
    default:
        return false;
    }
}

bool FormatReal(double v, bool single, const NumberFormat& specifier, std::string& out) {
    switch (specifier.letter) {
    case 'G': case 'g': {
        if (NonFinite(v, out)) return true;
        // A precision of 0 counts as not given, so G0 equals G. The case of the letter carries
        // over to the exponent sign, E or e.
        const int digits = specifier.precision > 0 ? specifier.precision : single ? kGeneralDigitsFloat : kGeneralDigitsDouble;
        out = specifier.letter == 'G' ? fmt::format("{:.{}G}", v, digits) : fmt::format("{:.{}g}", v, digits);
        return true;
    }
    case 'F': case 'f': case 'N': case 'n': {
        if (NonFinite(v, out)) return true;
        const int precision = specifier.precision < 0 ? 2 : specifier.precision;
        const std::string plain = fmt::format("{:.{}f}", v, precision);
        out = (specifier.letter == 'N' || specifier.letter == 'n') ? Group(plain) : plain;
        return true;
    }
    default:
        return false;   // D and X take integers only
    }
}

// The width is a minimum: a longer value is printed in full.
void AppendNumber(std::string& out, int value, int width) { out += fmt::format("{:0{}}", value, width); }

// Custom date patterns: runs of y M d H h m s f t z, quoted literals, backslash escapes.
bool FormatDate(const LocalDateTime& d, std::string_view pattern, std::string& out) {
    // Letters are handled in runs, since the length of a run picks the form: for March, M is 3, MM
    // is 03, MMM is Mar and MMMM is March. On false `out` may hold a part of the text.
    out.clear();
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        switch (c) {
        case 'y':
            // One or two letters keep the last two digits of the year; more print the whole year,
            // zero-padded to the length of the run.
            if (n <= 2) AppendNumber(out, d.year % 100, n);
            else AppendNumber(out, d.year, n);
            break;
        case 'M':
            // Guards the name table, which is indexed by month - 1; a bad month is refused in the
            // numeric forms too.
            if (d.month < 1 || d.month > 12) return false;
            if (n <= 2) AppendNumber(out, d.month, n);
            else if (n == 3) out += std::string_view(kMonthNames[d.month - 1]).substr(0, 3);
            else out += kMonthNames[d.month - 1];
            break;
        case 'd':
            if (n <= 2) AppendNumber(out, d.day, n);
            else {
                // Days count from 0 for Sunday, matching the table. The numeric forms don't need
                // this value, so it is checked only here.
                if (d.dayOfWeek < 0 || d.dayOfWeek > 6) return false;
                out += n == 3 ? std::string_view(kDayNames[d.dayOfWeek]).substr(0, 3) : std::string_view(kDayNames[d.dayOfWeek]);
            }
            break;
        case 'H': AppendNumber(out, d.hour, n > 2 ? 2 : n); break;
        // The twelve-hour clock has no 0: hour 0 and hour 12 both show 12, and 13 shows 1.
        case 'h': AppendNumber(out, d.hour % 12 == 0 ? 12 : d.hour % 12, n > 2 ? 2 : n); break;
        case 'm': AppendNumber(out, d.minute, n > 2 ? 2 : n); break;
        case 's': AppendNumber(out, d.second, n > 2 ? 2 : n); break;
        case 'f': {
            if (n > 7) return false;
            // Milliseconds are all the clock keeps: digits past the third are zeros.
            std::string ms = fmt::format("{:03}", d.millisecond) + "0000";
            // Digits are cut, not rounded: 987 milliseconds as "ff" is "98".
            out += ms.substr(0, static_cast<size_t>(n));
            break;
        }
        case 't': out += d.hour < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM"); break;
        case 'z': {
            const int offset = d.utcOffsetSeconds;
            // The sign is written separately, so the parts are computed from the absolute value.
            // An offset of -12600 seconds is 210 minutes: z gives "-3", zz "-03" and zzz "-03:30".
            const int minutes = std::abs(offset) / 60;
            out += offset < 0 ? '-' : '+';
            if (n == 1) out += fmt::format("{}", minutes / 60);
            else out += fmt::format("{:02}", minutes / 60);
            if (n >= 3) out += fmt::format(":{:02}", minutes % 60);
            break;
        }
        case '\'': case '"': {
            // Only the same kind of quote closes the literal, and everything between is copied as
            // it is, backslashes included. The index is moved here, so the step by `run` at the
            // bottom must be skipped.
            const size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            out += pattern.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        case '\\':
            if (i + 1 >= pattern.size()) return false;
            out += pattern[i + 1];
            i += 2;
            continue;
        case '%':
            i += 1;   // marks a one-letter custom pattern; prints nothing
            continue;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return true;
}

void Pad(std::string& text, int alignment) {
    const size_t width = static_cast<size_t>(std::abs(alignment));
    // Counts code points instead of bytes, so accented letters don't shorten the padding. A
    // positive alignment pads on the left, a negative one on the right: "abc" at 5 becomes "
    // abc". Longer text is never cut.
    const size_t length = Utf8::CodePointCount(text);
    if (length >= width) return;
    const std::string fill(width - length, ' ');
    text = alignment > 0 ? fill + text : text + fill;
}

// Reads an unsigned number of at most `maxDigits` digits at `i`.
bool ReadNumber(std::string_view p, size_t& i, int maxDigits, int& out) {
    const size_t start = i;
    out = 0;
    while (i < p.size() && IsDigit(p[i])) {
        // One digit too many is an error, not the end of the number. The limit of 6 that
        // FormatItem passes also keeps `out` far from overflowing.
        if (static_cast<int>(i - start) >= maxDigits) return false;
        out = out * 10 + (p[i] - '0');
        ++i;
    }
    return i > start;
}

// Formats one "{index[,alignment][:specifier]}" item starting at the '{' at `i`; moves `i` past it.
bool FormatItem(std::string_view p, size_t& i, const std::vector<FormatArg>& args, std::string& out) {
    // For "{0,-10:N2}" with 1234.5 this reads index 0, alignment -10 and specifier "N2", and
    // appends "1,234.50" followed by two spaces. Spaces inside the braces are not accepted. On
    // false `i` may stand anywhere in the item, so the caller must not go on from it.
    ++i;
    int index = 0;
    if (!ReadNumber(p, i, 6, index)) return false;
    int alignment = 0;
    if (i < p.size() && p[i] == ',') {
        ++i;
        const bool left = i < p.size() && p[i] == '-';
        if (left) ++i;
        if (!ReadNumber(p, i, 6, alignment) || alignment > kMaxAlignment) return false;
        if (left) alignment = -alignment;
    }
    std::string_view specifier;
    if (i < p.size() && p[i] == ':') {
        // The specifier runs to the next brace, which has to be a closing one; it therefore cannot
        // contain braces, not even quoted.
        const size_t close = p.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || p[close] != '}') return false;
        specifier = p.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= p.size() || p[i] != '}') return false;
    ++i;
    if (index >= static_cast<int>(args.size())) return false;
    std::string text;
    if (!FormatValue(args[static_cast<size_t>(index)], specifier, text)) return false;
    Pad(text, alignment);
    out += text;
    return true;
}

} // namespace

bool FormatValue(const FormatArg& arg, std::string_view specifier, std::string& out) {
    const auto& value = arg.Get();
    if (const auto* text = std::get_if<std::string>(&value)) {
        out = *text;   // a text ignores its specifier
        return true;
    }
    // Dates are taken out before the specifier is parsed as a number format, which would refuse a
    // pattern like "yyyy-MM".
    if (const auto* date = std::get_if<LocalDateTime>(&value)) return FormatDate(*date, specifier.empty() ? kDefaultDatePattern : specifier, out);
    NumberFormat numeric;
    if (!ParseNumberFormat(specifier, numeric)) return false;
    if (const auto* integer = std::get_if<int64_t>(&value)) return FormatInteger(*integer, numeric, out);
    return FormatReal(std::get<double>(value), arg.IsSingle(), numeric, out);
}

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Doubled braces are tested before items, so "{{0}}" prints "{0}" and no argument is
        // looked up.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') { out += '{'; i += 2; continue; }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') { out += '}'; i += 2; continue; }
        if (c == '{') {
            if (FormatItem(pattern, i, args, out)) continue;
        } else if (c != '}') {
            out += c;
            ++i;
            continue;
        }
        // Reached by a failed item or a lone '}'. The text built so far is dropped, so the result
        // is never half formatted.
        Log::Warning("Format: bad pattern or argument in \"{}\" ({} argument(s))", pattern, args.size());
        return std::string(pattern);
    }
    return out;
}

} // namespace brindle
