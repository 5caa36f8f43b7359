// The server's log: one line per event on standard error, with a level prefix. Callers pass
// names, paths, sizes and statuses only; tokens and save texts never reach a log line.
#pragma once

#include <fmt/format.h>

#include <string_view>

namespace brindle::server {

class ServerLog {
public:
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write("info", fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Write("warning", fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write("error", fmt::format(f, std::forward<A>(a)...)); }

    // Silences info lines (warnings and errors always show).
    static void SetQuiet(bool quiet);

private:
    static void Write(std::string_view level, std::string_view message);
};

} // namespace brindle::server
