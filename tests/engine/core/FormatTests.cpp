// The composite formatter against the patterns dictionary texts use, and its refusal of bad ones.
#include "engine/core/Format.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// After the date and time come milliseconds, the weekday (6 is Saturday, 5 Friday) and the offset
// from UTC in seconds: 3600 prints as +01:00, and the -16200 below as -04:30.
const LocalDateTime kMorning{2026, 3, 7, 9, 5, 3, 45, 6, 3600};   // a Saturday, UTC+1
const LocalDateTime kEvening{1999, 12, 31, 23, 59, 58, 7, 5, -16200};

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

} // namespace

// The number is formatted before it is padded: with {0,4:D2}, 5 becomes 05 and then gets two
// spaces. Width counts characters, not bytes, so the two-byte é still gets two spaces to fill
// three places. D counts digits without the sign, hence -0042.
TEST(CoreFormat, PatternTable) {
    // Fixed decimals round exact ties to even, so 0.125 gives 0.12 and 2.5 gives 2. Fractions of a
    // second are cut, not rounded: 7 ms under ff is 00.
    const FormatCase kCases[] = {
        {"{0} of {1}", {3, 10}, "3 of 10"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0:D4}", {42}, "0042"},
        {"{0:D4}", {-42}, "-0042"},
        {"{0:D2}", {12345}, "12345"},
        {"{2:x8}", {0, 0, 255}, "000000ff"},
        {"{0:X2}", {10}, "0A"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:x}", {int64_t{1} << 40}, "10000000000"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F2}", {0.125}, "0.12"},
        {"{0:F0}", {2.5}, "2"},
        {"{0:F2}", {7}, "7.00"},
        {"{0:F1}", {-0.25f}, "-0.2"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {999}, "999"},
        {"{0:N}", {1234.5}, "1,234.50"},
        {"{0:N2}", {-1234567.891}, "-1,234,567.89"},
        {"{0:N0}", {-1000}, "-1,000"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1.0 / 3.0}, "0.333333333333333"},
        {"{0}", {1.5e-5}, "1.5E-05"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {2.0}, "2"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {16777216.f}, "1.677722E+07"},
        {"{0:G3}", {3.14159}, "3.14"},
        {"{{{0}}}", {7}, "{7}"},
        {"{{0}}", {7}, "{0}"},
        {"{0,5}|{1,-3}|", {42, "a"}, "   42|a  |"},
        {"{0,4:D2}", {5}, "  05"},
        {"[{0,3}]", {"é"}, "[  é]"},
        {"{0:yyyy-MM-dd HH:mm:ss.fff}", {kMorning}, "2026-03-07 09:05:03.045"},
        {"{0}", {kMorning}, "2026-03-07 09:05:03"},
        {"{0:dd/MM/yy h:mm tt}", {kMorning}, "07/03/26 9:05 AM"},
        {"{0:ddd d MMM yyyy}", {kMorning}, "Sat 7 Mar 2026"},
        {"{0:dddd, MMMM d}", {kEvening}, "Friday, December 31"},
        {"{0:hh:mm:ss.ff tt zzz}", {kEvening}, "11:59:58.00 PM -04:30"},
        {"{0:'at' HH\\h}", {kEvening}, "at 23h"},
        {"{0:HH:mm}-{1}", {kEvening, "end"}, "23:59-end"},
    };
    for (const auto& c : kCases) EXPECT_EQ(FormatList(c.pattern, c.args), c.expected) << c.pattern;
    // Format takes its arguments directly instead of as a list; 2.25 is an exact tie and goes to
    // 2.2.
    EXPECT_EQ(Format("{0}: {1:D3} {2:F1}", "lv", 7, 2.25), "lv: 007 2.2");
}

// One bad item makes the whole pattern come back as written, so a faulty text stays visible and
// nothing is thrown. {1} fails because a single argument has only index 0.
TEST(CoreFormat, BadPatternsComeBackUnchanged) {
    const FormatCase kCases[] = {
        {"{0", {1}, ""},
        {"{1}", {1}, ""},
        {"text }", {1}, ""},
        {"{x}", {1}, ""},
        {"{}", {1}, ""},
        {"{0:D4}", {2.5}, ""},    // D takes integers only
        {"{0:X2}", {2.5}, ""},
        {"{0:Q}", {2}, ""},
        {"{0:D1234}", {2}, ""},
        {"{0,99999}", {2}, ""},   // no unbounded padding from a text
        {"{0:'open}", {kMorning}, ""},
        {"{0:ffffffff}", {kMorning}, ""},
    };
    // The result is compared with the pattern itself; the expected field is not read here.
    for (const auto& c : kCases) EXPECT_EQ(FormatList(c.pattern, c.args), c.pattern) << c.pattern;
}
