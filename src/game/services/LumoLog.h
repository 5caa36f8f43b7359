// The SDK layer's logger. Its level decides which of the layer's information and warning lines
// are written, and Initialize also sets how much of the engine log the whole game writes. Errors
// are written at every level, by the layer and by the game: a build without debug logging still
// records what went wrong.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

enum class LumoLogLevel { Error = 0, Warning = 1, Debug = 2 };

class LumoLog {
public:
    // Stores the level and switches the engine's information and warning lines on or off.
    static void Initialize(bool enable, LumoLogLevel level);
    static void EnableLogs();
    static void DisableLogs();
    static bool IsLogsEnabled() { return s_enabled; }
    static LumoLogLevel Level() { return s_level; }

    static void Log(std::string_view tag, std::string_view message);    // at level Debug
    static void LogW(std::string_view tag, std::string_view message);   // at Warning or Debug
    static void LogE(std::string_view tag, std::string_view message);   // always
    // "{local time} - [Lumo]/{tag}: {message}".
    static std::string Format(std::string_view tag, std::string_view message);

private:
    static inline bool s_enabled = true;
    static inline LumoLogLevel s_level = LumoLogLevel::Warning;
};

} // namespace brindle
