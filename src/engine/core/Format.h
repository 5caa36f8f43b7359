// Composite formatting for the patterns that dictionary texts and game code share:
//   Format("{0} of {1}", 3, 10)        "3 of 10"
//   Format("{0:D4}", 42)               "0042"        D pads integers with zeros
//   Format("{0:x8} {0:X2}", 255)       "000000ff FF" hexadecimal (two's complement when negative)
//   Format("{0:F2}", 3.14159)          "3.14"        fixed decimals (ties to even)
//   Format("{0:N0}", 1234567)          "1,234,567"   grouped thousands
//   Format("{0}", 0.1)                 "0.1"         general form: 15 significant digits for a
//                                                    double (7 for a float), "1E+20" when large
//   Format("{0,5}|{1,-3}|", 42, "a")   "   42|a  |"  alignment, right when positive
//   Format("{{{0}}}", 7)               "{7}"         doubled braces are literal braces
//   Format("{0:yyyy-MM-dd HH:mm:ss.fff}", clock.LocalNow())
// The output never depends on the process locale. A malformed pattern, a missing argument or a
// specifier that does not suit its argument leaves the pattern unchanged and logs a warning, so a
// bad text shows up on screen instead of stopping the game.
#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace brindle {

// One argument: an integer, a real, a text or a calendar date.
class FormatArg {
public:
    using Value = std::variant<int64_t, double, std::string, LocalDateTime>;

    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T value) : m_value(static_cast<int64_t>(value)) {}
    FormatArg(float value) : m_value(static_cast<double>(value)), m_single(true) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(const char* text) : m_value(std::string(text ? text : "")) {}
    FormatArg(std::string text) : m_value(std::move(text)) {}
    FormatArg(std::string_view text) : m_value(std::string(text)) {}
    FormatArg(const LocalDateTime& date) : m_value(date) {}
    FormatArg(bool) = delete;   // no locale-free word for it: pass a text
    FormatArg(char) = delete;   // would read as a number: pass a text

    const Value& Get() const { return m_value; }
    // A float: its general form has 7 significant digits, so 0.1f reads "0.1".
    bool IsSingle() const { return m_single; }

private:
    Value m_value;
    bool m_single = false;
};

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatList(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// One value with one specifier ("D4", "F2", "yyyy-MM-dd"); false when the specifier does not apply.
bool FormatValue(const FormatArg& arg, std::string_view specifier, std::string& out);

} // namespace brindle
