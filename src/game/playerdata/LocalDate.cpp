#include "game/playerdata/LocalDate.h"

#include <fmt/format.h>

#include <cstdio>

namespace brindle::LocalDate {

int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

std::string ToText(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string NowText() { return ToText(Clock::Instance().LocalNow()); }

std::optional<int64_t> LocalSeconds(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string copy(text.substr(0, 19));
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

int64_t LocalSecondsNow() {
    const LocalDateTime now = Clock::Instance().LocalNow();
    return DaysFromCivil(now.year, now.month, now.day) * 86400 + now.hour * 3600 + now.minute * 60 + now.second;
}

bool IsToday(std::string_view text) {
    const auto seconds = LocalSeconds(text);
    if (!seconds) return false;
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b) < 0); };
    return floorDiv(*seconds, 86400) == floorDiv(LocalSecondsNow(), 86400);
}

} // namespace brindle::LocalDate
