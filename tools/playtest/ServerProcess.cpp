/*
 * Forks the server binary with a pipe as its standard output, learns its two addresses from the
 * lines it prints, and later changes its behaviour with one HTTP request per call. The pid ties
 * the methods together: Start sets it, SetSwitches refuses without it, and Stop ends and reaps the
 * process and puts it back to -1. SetSwitches also needs the control address that Start read.
 * Start and SetSwitches report failure as text and success as an empty string.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace brindle {

namespace {

constexpr int kStopWaitMs = 5000;
constexpr int kControlTimeoutMs = 10000;

// "http://127.0.0.1:PORT" -> PORT, or 0.
int PortOf(const std::string& url) {
    const size_t colon = url.rfind(':');
    if (colon == std::string::npos) return 0;
    try {
        return std::stoi(url.substr(colon + 1));
    } catch (...) {
        return 0;
    }
}

bool WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; without it SIGPIPE would end the driver.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string ServerProcess::Start(const std::string& binary, const std::string& dataDir, const std::string& logFile,
                                 int timeoutMs, const std::string& contentDir, unsigned seed) {
    int out[2];
    // Both ends close on exec, but the copy dup2 puts on the child's stdout stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
    const std::string seedText = std::to_string(seed);
    // Read before the fork, because a parent that died before the child's prctl call would send no
    // death signal; the child compares this pid to notice that.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return std::string("fork: ") + std::strerror(errno);
    }
    if (pid == 0) {
        // Dies with the driver, however the driver ends; a driver already gone leaves no server.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        ::dup2(out[1], STDOUT_FILENO);
        if (const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600); log >= 0) ::dup2(log, STDERR_FILENO);
        if (const int null = ::open("/dev/null", O_RDONLY); null >= 0) ::dup2(null, STDIN_FILENO);
        // Port 0 lets the system pick a free port, which is why the address has to be read back.
        // Without a content folder the first nullptr ends the list early, after the seed.
        const char* argv[] = {binary.c_str(), "--port", "0", "--data-dir", dataDir.c_str(), "--control", "--seed", seedText.c_str(),
                              contentDir.empty() ? nullptr : "--content", contentDir.empty() ? nullptr : contentDir.c_str(), nullptr};
        ::execv(binary.c_str(), const_cast<char* const*>(argv));
        std::fprintf(stderr, "cannot start %s: %s\n", binary.c_str(), std::strerror(errno));
        ::_exit(127);
    }
    ::close(out[1]);
    m_pid = pid;

    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while ((m_url.empty() || m_control.empty()) && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so the deadline is still checked while the server is
        // silent.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // End of file means no process holds the write end any more, so waiting out the timeout
        // would gain nothing.
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        // A read can end in the middle of a line; the unfinished tail stays in pending until the
        // next read completes it.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.starts_with("listening ")) m_url = line.substr(10);
            if (line.starts_with("control ")) m_control = line.substr(8);
        }
    }
    ::close(out[0]);
    if (m_url.empty() || m_control.empty()) {
        Stop();
        return "the game server did not start (see " + logFile + ")";
    }
    return {};
}

void ServerProcess::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop. It also keeps
    // -1 away from kill, where it would mean every process the driver may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        // An error other than EINTR means there is no child left to wait for.
        if (done == m_pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_pid = -1;
}

std::string ServerProcess::SetSwitches(const std::string& json) {
    const int port = PortOf(m_control);
    if (!Running() || port <= 0) return "no game server is running";
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string("socket: ") + std::strerror(errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Ten seconds for each recv, not for the whole reply.
    timeval timeout{kControlTimeoutMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return std::string("the server's control listener: ") + std::strerror(errno);
    }
    const std::string request = "PUT /control/switches HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Connection: close\r\nContent-Length: " +
                                std::to_string(json.size()) + "\r\n\r\n" + json;
    std::string reply;
    if (WriteAll(fd, request)) {
        char buffer[1024];
        // Reads until the server closes, which the request's "Connection: close" asks for, or
        // until recv fails or times out.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (reply.starts_with("HTTP/1.1 200") || reply.starts_with("HTTP/1.0 200")) return {};
    const size_t end = reply.find("\r\n");
    return "the server refused the switches: " + (reply.empty() ? std::string("no answer") : reply.substr(0, end));
}

} // namespace brindle
