// The one clock of the game. Every time the game reads comes from here: scaled and real
// seconds since start, the frame count, and the device calendar in UTC and in a local time
// zone that can be set without touching the process-wide TZ. The application advances it once
// a frame; tests and the playtest driver advance it in fixed steps and set the calendar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brindle {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;           // 0 Sunday .. 6 Saturday
    int utcOffsetSeconds = 0;
};

class Clock {
public:
    static Clock& Instance();

    // ---- Frame time -----------------------------------------------------------------------
    double Time() const { return m_time; }                  // scaled seconds since start
    float DeltaTime() const { return m_delta; }             // scaled seconds of this frame
    double RealTime() const { return m_realTime; }          // unscaled seconds since start
    float UnscaledDeltaTime() const { return m_realDelta; }
    uint64_t FrameCount() const { return m_frame; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.f ? 0.f : scale; }
    float FixedStep() const { return m_fixedStep; }
    void SetFixedStep(float step) { m_fixedStep = step; }
    static constexpr int kFramesPerSecond = 60;

    // Starts a new frame lasting realSeconds (before scaling).
    void Advance(float realSeconds);
    // Time spent with the game in the background: real time (and an injected calendar, which
    // follows it) moves on; scaled time and the frame count do not.
    void AdvanceRealTime(double seconds);

    // ---- Device calendar ------------------------------------------------------------------
    // Milliseconds since the Unix epoch. By default it follows the system clock; once set it
    // is injected: it moves only with Advance and with explicit jumps.
    int64_t UtcMilliseconds() const;
    int64_t UtcSeconds() const { return UtcMilliseconds() / 1000; }
    void SetUtcMilliseconds(int64_t ms);
    void JumpCalendar(double seconds);
    bool IsCalendarInjected() const { return m_injected; }

    // IANA zone name ("Europe/Madrid"); empty means UTC. Returns false for an unknown zone.
    bool SetTimeZone(std::string_view zone);
    const std::string& TimeZone() const { return m_zone; }
    int LocalOffsetSeconds(int64_t utcSeconds) const;
    LocalDateTime ToLocal(int64_t utcMilliseconds) const;
    LocalDateTime LocalNow() const { return ToLocal(UtcMilliseconds()); }
    static LocalDateTime ToUtc(int64_t utcMilliseconds);
    // Seconds from utcSeconds to the next local midnight (at least 1).
    int64_t SecondsToNextLocalMidnight(int64_t utcSeconds) const;

    // Back to a fresh state (tests only).
    void ResetForTests();

private:
    double m_time = 0, m_realTime = 0;
    float m_delta = 0, m_realDelta = 0;
    uint64_t m_frame = 0;
    float m_timeScale = 1.f;
    float m_fixedStep = 0.02f;

    bool m_injected = false;
    int64_t m_calendarBaseMs = 0;      // injected calendar at m_calendarBaseReal
    double m_calendarBaseReal = 0;
    std::string m_zone;
    const void* m_zonePtr = nullptr;   // date::time_zone, kept opaque to keep the header light
};

} // namespace brindle
