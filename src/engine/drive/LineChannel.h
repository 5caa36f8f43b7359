// Lines of text over a connected socket or pipe: the playtest driver and the game speak one
// request and one answer a line.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class LineChannel {
public:
    enum class Read { Line, Closed, TimedOut };

    explicit LineChannel(int fd) : m_fd(fd) {}

    // Waits for a whole line (without its newline); a negative timeout waits for ever.
    Read ReadLine(std::string& line, int timeoutMs = -1);
    // Writes a line; newlines inside `text` become blanks so one message stays one line.
    bool WriteLine(std::string_view text);
    int Fd() const { return m_fd; }

private:
    int m_fd;
    std::string m_buffer;
};

} // namespace brindle
