/*
 * Keeps game time, real time and a calendar. Frame steps feed both times, and an injected calendar
 * is computed from real time, so it needs no stepping of its own. Local dates come from shifting a
 * UTC instant by the zone's offset and splitting the result.
 */
#include "engine/time/Clock.h"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <cmath>

namespace brindle {

Clock& Clock::Instance() {
    static Clock clock;
    return clock;
}

void Clock::Advance(float realSeconds) {
    // A negative step counts as zero, so neither time runs backwards.
    if (realSeconds < 0.f) realSeconds = 0.f;
    m_realDelta = realSeconds;
    m_delta = realSeconds * m_timeScale;
    m_realTime += realSeconds;
    m_time += m_delta;
    ++m_frame;
}

void Clock::AdvanceRealTime(double seconds) {
    if (seconds > 0) m_realTime += seconds;
}

int64_t Clock::UtcMilliseconds() const {
    if (!m_injected) {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    // Set when real time was 10 and read at 12.5, the calendar has moved 2500 ms. Time scale has
    // no effect on it.
    return m_calendarBaseMs + static_cast<int64_t>(std::llround((m_realTime - m_calendarBaseReal) * 1000.0));
}

void Clock::SetUtcMilliseconds(int64_t ms) {
    m_injected = true;
    m_calendarBaseMs = ms;
    m_calendarBaseReal = m_realTime;
}

// Starts from the current reading, so even a first jump detaches the calendar from the system
// clock.
void Clock::JumpCalendar(double seconds) {
    SetUtcMilliseconds(UtcMilliseconds() + static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

bool Clock::SetTimeZone(std::string_view zone) {
    // UTC is stored as an empty name and a null zone, which LocalOffsetSeconds reads as offset 0.
    if (zone.empty() || zone == "UTC") {
        m_zone.clear();
        m_zonePtr = nullptr;
        return true;
    }
    try {
        // Throws for an unknown zone before either member changes, so the previous zone stays in
        // force. The zone belongs to the library's database and is not freed here.
        m_zonePtr = date::locate_zone(std::string(zone));
        m_zone = std::string(zone);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int Clock::LocalOffsetSeconds(int64_t utcSeconds) const {
    if (!m_zonePtr) return 0;
    auto* zone = static_cast<const date::time_zone*>(m_zonePtr);
    const auto info = zone->get_info(date::sys_seconds{std::chrono::seconds{utcSeconds}});
    return static_cast<int>(info.offset.count());
}

namespace {
LocalDateTime Split(int64_t ms, int offsetSeconds) {
    using namespace std::chrono;
    // The shifted time is treated as if it were UTC, so plain calendar arithmetic yields local
    // fields.
    const int64_t localMs = ms + int64_t{offsetSeconds} * 1000;
    const auto tp = date::sys_time<milliseconds>{milliseconds{localMs}};
    // Floor, not truncation, keeps the time of day non-negative before 1970: -1 ms is 23:59:59.999
    // on 31 December 1969.
    const auto dayPoint = date::floor<date::days>(tp);
    const date::year_month_day ymd{dayPoint};
    const date::hh_mm_ss<milliseconds> hms{tp - dayPoint};
    LocalDateTime out;
    out.year = int(ymd.year());
    out.month = static_cast<int>(unsigned(ymd.month()));
    out.day = static_cast<int>(unsigned(ymd.day()));
    out.hour = static_cast<int>(hms.hours().count());
    out.minute = static_cast<int>(hms.minutes().count());
    out.second = static_cast<int>(hms.seconds().count());
    out.millisecond = static_cast<int>(hms.subseconds().count());
    out.dayOfWeek = static_cast<int>(date::weekday{dayPoint}.c_encoding());
    out.utcOffsetSeconds = offsetSeconds;
    return out;
}
} // namespace

LocalDateTime Clock::ToLocal(int64_t utcMilliseconds) const {
    // Rounds down for negative times too: -1500 ms gives -2 seconds, where plain division would
    // give -1.
    const int64_t seconds = utcMilliseconds >= 0 ? utcMilliseconds / 1000 : -((-utcMilliseconds + 999) / 1000);
    return Split(utcMilliseconds, LocalOffsetSeconds(seconds));
}

LocalDateTime Clock::ToUtc(int64_t utcMilliseconds) { return Split(utcMilliseconds, 0); }

int64_t Clock::SecondsToNextLocalMidnight(int64_t utcSeconds) const {
    // Walk to the next local calendar day by asking the zone, so a 23- or 25-hour day is exact.
    const LocalDateTime now = ToLocal(utcSeconds * 1000);
    const date::sys_days today = date::year{now.year} / now.month / now.day;
    const date::sys_days tomorrow = today + date::days{1};
    const int64_t localMidnight = std::chrono::duration_cast<std::chrono::seconds>(tomorrow.time_since_epoch()).count();
    // The UTC instant whose local wall time is that midnight: offsets can differ across it.
    int64_t guess = localMidnight - LocalOffsetSeconds(utcSeconds);
    // Looks up the offset again at the guessed instant. On a day whose offset goes from +1 to +2
    // hours, the first guess from its midnight is 24 hours away and this one corrects it to 23.
    guess = localMidnight - LocalOffsetSeconds(guess);
    const int64_t seconds = guess - utcSeconds;
    return seconds < 1 ? 1 : seconds;
}

// Assigns in place, so references from Instance() stay valid; time scale, zone and injected
// calendar are reset too.
void Clock::ResetForTests() { *this = Clock(); }

} // namespace brindle
