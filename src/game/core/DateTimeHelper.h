// The online clock. From login on it ticks every second and every minute, and at local midnight
// resets the daily state of the saves and live events and posts the new-day event (901). The
// same reset runs at login when the last log-out was on an earlier local day, without the event.
//
// The midnight timer is armed for the true seconds to the next local midnight (25 hours on the
// day the clocks go back), and on firing resets only if the local date really changed; otherwise
// (the device clock was moved back meanwhile) it arms itself again.
#pragma once

#include "engine/routine/Timer.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace brindle {

// Parameterless callbacks that any thread may add or remove; raised on the main thread.
class ClockEvent {
public:
    int Add(std::function<void()> callback);
    void Remove(int handle);
    bool HasCallbacks() const;
    void Raise() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<int, std::function<void()>>> m_callbacks;
    int m_next = 1;
};

class DateTimeHelper {
public:
    static constexpr const char* KEY_LOGIN_TIME = "KEY_LOGIN_TIME";
    static constexpr const char* KEY_LOING_OUT_TIME = "KEY_LOING_OUT_TIME";
    static constexpr const char* KEY_ONLINE_TIME = "KEY_ONLINE_TIME";

    static void Login();
    static void LoginOut();
    // The daily reset.
    static void ClearData();
    static void OnNextDayCome();
    static void OneSecondCall();
    static void OneMinuteCall();

    static int32_t OnlineTime();
    static void SetOnlineTime(int32_t seconds);
    static int64_t OfflineSecond() { return s_offlineSecond; }

    static ClockEvent& OneSecondEvent();
    static ClockEvent& OneMinuteEvent();
    static ClockEvent& OnLoginOutEvent();

    // The next daily stage of a mode with `stages` stages: one more each day, up to one past the last.
    static int NextDailyStage(int level, int stages);
    // Stops the clock's timers (the end of a run).
    static void Stop();

private:
    static void ArmMidnight();
    static inline int64_t s_offlineSecond = 0;
    static inline int64_t s_armedDay = 0;   // local calendar day the midnight timer was armed on
    static inline TimerHandle s_midnight, s_second, s_minute;
};

} // namespace brindle
