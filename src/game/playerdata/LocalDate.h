// Device-local date-times as the common save stores them: ISO 8601 text down to year 1
// ("0001-01-01T00:00:00"), compared by calendar day and by seconds on the local time line.
#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindle::LocalDate {

// The lowest date-time: the first day of year 1.
constexpr std::string_view kLowest = "0001-01-01T00:00:00";

std::string ToText(const LocalDateTime& time);
std::string NowText();
// Seconds on the local time line (as if local time were UTC); none for a text that is no date.
std::optional<int64_t> LocalSeconds(std::string_view text);
int64_t LocalSecondsNow();
// The same local year, month and day as now.
bool IsToday(std::string_view text);
// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int year, int month, int day);

} // namespace brindle::LocalDate
