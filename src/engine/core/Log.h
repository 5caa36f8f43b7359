// The engine log: levelled lines with fixed prefixes to standard error, and entries to
// "current.log" in the data folder: "[local time][type] message", a line break, the stack
// trace (an error's, else "<Empty StackTrace>") and a line break. Errors carry a stack trace and
// are counted, so a test fails on any error it did not say it expects.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace brindle {

struct LocalDateTime;

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Callback = std::function<void(LogLevel, std::string_view message, std::string_view stackTrace)>;

    static void Write(LogLevel level, std::string_view message);
    // An exception caught at one of the engine's catch points: an error, written as "Exception".
    static void WriteException(std::string_view message);
    // One file entry: time as "yyyy-MM-dd HH:mm:ss.fff", the type (Log, Warning, Error,
    // Exception), the message or "<Empty Message>", the trace or "<Empty StackTrace>".
    static std::string FileEntry(const LocalDateTime& time, std::string_view entryType, std::string_view message,
                                 std::string_view stackTrace);

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // Opens "current.log" in the folder, first renaming the previous run's file to "previous.log".
    static void OpenFile(const std::string& folder);
    static void CloseFile();

    // Lines below this level are kept out of the file and the console (errors never are);
    // listeners hear every line.
    static void SetMinimumLevel(LogLevel level);
    static void SetEchoToStderr(bool echo);

    // Listeners of every line, e.g. analytics reporting of engine errors or the playtest driver.
    static int AddCallback(Callback callback);
    static void RemoveCallback(int handle);

    // Errors logged so far, and errors that a test declared it expects (they do not count as failures).
    static int ErrorCount();
    static int UnexpectedErrorCount();
    static void ExpectErrors(int count);
    static std::string LastError();

    static std::string StackTrace();
};

} // namespace brindle
