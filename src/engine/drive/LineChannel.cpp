/*
 * ReadLine collects bytes in m_buffer until a newline turns up, and WriteLine sends one message as
 * one line.
 */
#include "engine/drive/LineChannel.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brindle {

LineChannel::Read LineChannel::ReadLine(std::string& line, int timeoutMs) {
    using Steady = std::chrono::steady_clock;
    // Fixed once, so interrupted polls and partial lines do not lengthen the wait. A negative
    // timeout never looks at it.
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        // The buffer is searched before waiting, because one read may bring several lines and poll
        // would not report those already taken in.
        if (const size_t newline = m_buffer.find('\n'); newline != std::string::npos) {
            line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return Read::Line;
        }
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
            if (left <= 0) return Read::TimedOut;
            wait = static_cast<int>(left);
        }
        pollfd p{m_fd, POLLIN, 0};
        const int ready = poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Read::Closed;
        if (ready == 0) return Read::TimedOut;
        char chunk[4096];
        const ssize_t got = read(m_fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // Zero bytes means the other end has closed; an unfinished last line stays in the buffer
        // and is not returned.
        if (got <= 0) return Read::Closed;
        m_buffer.append(chunk, static_cast<size_t>(got));
    }
}

bool LineChannel::WriteLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    out += '\n';
    size_t sent = 0;
    // send may take part of the text, so the loop goes on from what was sent.
    while (sent < out.size()) {
        // MSG_NOSIGNAL: a peer that died is an answer, not a reason to die of SIGPIPE.
        const ssize_t n = send(m_fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // send works on sockets alone; a pipe gives ENOTSOCK and is written with write.
        if (n < 0 && errno == ENOTSOCK) {
            const ssize_t w = write(m_fd, out.data() + sent, out.size() - sent);
            if (w <= 0) return false;
            sent += static_cast<size_t>(w);
            continue;
        }
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace brindle
