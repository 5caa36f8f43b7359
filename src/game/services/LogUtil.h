// The SDK layer's file log: lines "time level/tag: message" queued under a lock and written by a
// thread of their own to a daily file in the data folder, which is copied aside to
// "<file>.N.BAK" and emptied once it passes MAXSIZE KiB. The thread starts when the log is first
// used; the game itself never writes to it. Lines are also echoed to the engine log.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class LogUtil {
public:
    static constexpr int MAXSIZE = 5120;   // KiB
    static constexpr std::string_view kSuffix = ".sdk.log";

    static void LogInfo(std::string_view tag, std::string_view msg);
    static void LogWarn(std::string_view tag, std::string_view msg);
    static void LogError(std::string_view tag, std::string_view msg);
    static void EnableLogWriter(bool flag);
    static void EnableLog(bool flag);
    static void EnableDebug(bool flag);
    // Ends the writer thread; lines still queued stay queued.
    static void ExitThread();
    // The folder of the daily files, ending in "/".
    static std::string GetFilePath();
    // Waits until the writer has written every queued line (tests).
    static void WaitIdle();
    // The file the writer appends to today.
    static std::string TodayFile();
};

} // namespace brindle
