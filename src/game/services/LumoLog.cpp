/*
 * Stamps the SDK layer's messages with local time and a tag, then hands them to the engine log,
 * whose own minimum level applies after any level test made here.
 */
#include "game/services/LumoLog.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

namespace brindle {

void LumoLog::Initialize(bool enable, LumoLogLevel level) {
    s_level = level;
    enable ? EnableLogs() : DisableLogs();
}

// Switching off keeps the error lines: they are never dropped by the engine log.
void LumoLog::EnableLogs() {
    s_enabled = true;
    brindle::Log::SetMinimumLevel(LogLevel::Info);
}

void LumoLog::DisableLogs() {
    s_enabled = false;
    // The minimum is the engine log's, so this also silences info and warning lines written to it
    // directly.
    brindle::Log::SetMinimumLevel(LogLevel::Error);
}

void LumoLog::Log(std::string_view tag, std::string_view message) {
    // At Warning level these lines are dropped even while logs are enabled. Passing the text as an
    // argument keeps braces in it literal.
    if (s_level == LumoLogLevel::Debug) brindle::Log::Info("{}", Format(tag, message));
}

void LumoLog::LogW(std::string_view tag, std::string_view message) {
    if (s_level != LumoLogLevel::Error) brindle::Log::Warning("{}", Format(tag, message));
}

void LumoLog::LogE(std::string_view tag, std::string_view message) { brindle::Log::Error("{}", Format(tag, message)); }

std::string LumoLog::Format(std::string_view tag, std::string_view message) {
    const LocalDateTime now = Clock::Instance().LocalNow();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} - [Lumo]/{}: {}", now.year, now.month, now.day, now.hour, now.minute,
                       now.second, tag, message);
}

} // namespace brindle
