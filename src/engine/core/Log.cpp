/*
 * Turns each log call into one entry for standard error, the open file and the listeners. Write
 * and WriteException both end in WriteEntry, which works on one process-wide LogState. Under its
 * mutex it counts errors, prints and writes the entry; then it releases the mutex and calls a copy
 * of the listener list. OpenFile and CloseFile swap the file under the same mutex, and without a
 * file the other outputs carry on.
 */
#include "engine/core/Log.h"

#include "engine/core/Errors.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <execinfo.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

namespace brindle {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel minimum = LogLevel::Info;
    bool echo = true;
    // Raised by every entry of level Error, exceptions included; nothing here resets it.
    int errors = 0;
    int expected = 0;
    std::string lastError;
    // Handles count up and are not reused, so removing an old one cannot hit a newer listener.
    int nextHandle = 1;
    std::vector<std::pair<int, Log::Callback>> callbacks;
};
LogState& State() {
    // Built on the first call, so static initialisers elsewhere can already log.
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "[Debug] ";
    case LogLevel::Info: return "==> ";
    case LogLevel::Warning: return "[Warning] ";
    case LogLevel::Error: return "=>> Err <<= : ";
    }
    return "";
}
// The entry type a file line names: the player's log knows plain lines, warnings, errors and
// exceptions.
const char* EntryType(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info: return "Log";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Log";
}

void WriteEntry(LogLevel level, std::string_view message, const char* entryType);
} // namespace

std::string Log::FileEntry(const LocalDateTime& time, std::string_view entryType, std::string_view message,
                           std::string_view stackTrace) {
    // Fields are padded with zeros so that entries line up: 9:04:02 and 7 ms reads "09:04:02.007".
    return fmt::format("[{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}][{}] {}\n{}\n", time.year, time.month, time.day, time.hour,
                       time.minute, time.second, time.millisecond, entryType,
                       message.empty() ? std::string_view("<Empty Message>") : message,
                       stackTrace.empty() ? std::string_view("<Empty StackTrace>") : stackTrace);
}

void Log::Write(LogLevel level, std::string_view message) { WriteEntry(level, message, EntryType(level)); }

// The level stays Error, so an exception is counted and traced like one; only the type in the file
// differs.
void Log::WriteException(std::string_view message) { WriteEntry(LogLevel::Error, message, "Exception"); }

namespace {
void WriteEntry(LogLevel level, std::string_view message, const char* entryType) {
    auto& s = State();
    // The device calendar, read before the lock: scripted runs with a set calendar write the
    // same lines every time.
    const LocalDateTime now = Clock::Instance().LocalNow();
    std::vector<std::pair<int, Log::Callback>> callbacks;
    std::string trace;
    {
        std::lock_guard lock(s.mutex);
        // A dropped line stays out of the file and the console; the listeners still hear it, so
        // that a scripted run sees every line whatever the build lets the player's log keep.
        const bool dropped = level < s.minimum && level != LogLevel::Error;
        // Errors are counted even with echo off and no file open. Only they get a trace, so
        // listeners receive an empty one for lower levels.
        if (level == LogLevel::Error) {
            ++s.errors;
            s.lastError = std::string(message);
            // Runs with the mutex held, so StackTrace must not log: the mutex is not recursive.
            trace = Log::StackTrace();
        }
        if (s.echo && !dropped) {
            // The length is passed along because a string_view need not end in a null character.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        }
        if (s.file && !dropped) {
            const std::string entry = Log::FileEntry(now, entryType, message, trace);
            std::fwrite(entry.data(), 1, entry.size(), s.file);
            // Flushed per entry, so the lines before a crash are not lost in the stdio buffer.
            std::fflush(s.file);
        }
        // Calling from a copy, unlocked, lets a listener log or add and remove callbacks without a
        // deadlock.
        callbacks = s.callbacks;
    }
    for (auto& [handle, callback] : callbacks) {
        try {
            // Both texts are views that hold only during the call; a listener that keeps them must
            // copy them.
            callback(level, message, trace);
        } catch (...) {
            // A failing listener must not turn one log line into a cascade.
        }
    }
}
} // namespace

void Log::OpenFile(const std::string& folder) {
    namespace fs = std::filesystem;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path current = fs::path(folder) / "current.log";
    // The rename replaces an older "previous.log", so two runs are kept at most. With the error
    // code, a failed rename does not throw.
    if (fs::exists(current, ec)) fs::rename(current, fs::path(folder) / "previous.log", ec);
    // On failure this is null, which WriteEntry takes as no file.
    s.file = std::fopen(current.c_str(), "w");
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

int Log::AddCallback(Callback callback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int handle = s.nextHandle++;
    s.callbacks.emplace_back(handle, std::move(callback));
    return handle;
}

void Log::RemoveCallback(int handle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.callbacks, [&](const auto& e) { return e.first == handle; });
}

int Log::ErrorCount() { return State().errors; }
// Never negative: 5 errors with 2 expected give 3, and 1 error with 2 expected gives 0.
int Log::UnexpectedErrorCount() { return State().errors > State().expected ? State().errors - State().expected : 0; }
void Log::ExpectErrors(int count) { State().expected += count; }
std::string Log::LastError() {
    // The string is copied under the lock, as another thread may be replacing it in WriteEntry.
    std::lock_guard lock(State().mutex);
    return State().lastError;
}

std::string Log::StackTrace() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    // Starts at 2 to leave out the innermost frames, which belong to the logging itself. When the
    // symbols could not be allocated, the trace stays empty.
    for (int i = 2; i < count && symbols; ++i) {
        out += "  at ";
        out += symbols[i];
        if (i + 1 < count) out += '\n';
    }
    // One block holds the array and its strings, so this single call releases everything.
    std::free(symbols);
    return out;
}

void ReportEscapedException(std::string_view where, const std::exception* error) {
    Log::WriteException(fmt::format("exception in {}: {}", where, error ? error->what() : "unknown exception"));
}

} // namespace brindle
