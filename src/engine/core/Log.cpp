#include "engine/core/Log.h"

#include "engine/core/Errors.h"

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
    int errors = 0;
    int expected = 0;
    std::string lastError;
    int nextHandle = 1;
    std::vector<std::pair<int, Log::Callback>> callbacks;
};
LogState& State() {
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
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<std::pair<int, Callback>> callbacks;
    std::string trace;
    {
        std::lock_guard lock(s.mutex);
        // A dropped line stays out of the file and the console; the listeners still hear it, so
        // that a scripted run sees every line whatever the build lets the player's log keep.
        const bool dropped = level < s.minimum && level != LogLevel::Error;
        if (level == LogLevel::Error) {
            ++s.errors;
            s.lastError = std::string(message);
            trace = StackTrace();
        }
        if (s.echo && !dropped) {
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        }
        if (s.file && !dropped) {
            // "[level] prefix message", then the trace of an error below it.
            std::fprintf(s.file, "[%s] %s%.*s\n", LevelName(level), Prefix(level), static_cast<int>(message.size()), message.data());
            if (!trace.empty()) std::fprintf(s.file, "%s\n", trace.c_str());
            std::fflush(s.file);
        }
        callbacks = s.callbacks;
    }
    for (auto& [handle, callback] : callbacks) {
        try {
            callback(level, message, trace);
        } catch (...) {
            // A failing listener must not turn one log line into a cascade.
        }
    }
}

void Log::OpenFile(const std::string& folder) {
    namespace fs = std::filesystem;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path current = fs::path(folder) / "current.log";
    if (fs::exists(current, ec)) fs::rename(current, fs::path(folder) / "previous.log", ec);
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
int Log::UnexpectedErrorCount() { return State().errors > State().expected ? State().errors - State().expected : 0; }
void Log::ExpectErrors(int count) { State().expected += count; }
std::string Log::LastError() {
    std::lock_guard lock(State().mutex);
    return State().lastError;
}

std::string Log::StackTrace() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    for (int i = 2; i < count && symbols; ++i) {
        out += "  at ";
        out += symbols[i];
        if (i + 1 < count) out += '\n';
    }
    std::free(symbols);
    return out;
}

void ReportEscapedException(std::string_view where, const std::exception* error) {
    Log::Error("exception in {}: {}", where, error ? error->what() : "unknown exception");
}

} // namespace brindle
