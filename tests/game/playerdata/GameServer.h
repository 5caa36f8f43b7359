// The real game server as a child process on a temporary folder, with its control listener, for
// tests that play the client against it. Its log (one line per request) is kept for counting.
#pragma once

#include "engine/data/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace brindle::test {

class GameServer {
public:
    // Returns only once both addresses are known. A failed pipe or spawn, output that ends early,
    // or ten seconds without both lines throws instead.
    GameServer() {
        const char* root = std::getenv("BRINDLE_SOURCE_DIR");
        const std::string binary = std::string(root ? root : ".") + "/build/release/bin/brindle-server";
        const std::string data = m_folder.File("server");
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        // Port 0 leaves the choice of port open, which is why the addresses are read back from the
        // child's output below.
        std::vector<std::string> args = {binary, "--port", "0", "--data-dir", data, "--control"};
        // These pointers lead into the strings of args, so args must stay unchanged until the
        // spawn; the null ends the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) throw std::runtime_error("cannot start " + binary);
        std::string pending;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((m_url.empty() || m_control.empty()) && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            // Zero means no write end is open any more, as when the server has exited. The parent
            // had to close its own out[1] first for that to show.
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            // One read may stop in mid-line or bring several lines, so whole lines are taken off
            // and the rest waits in pending.
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string line = pending.substr(0, end);
                if (line.starts_with("listening ")) m_url = line.substr(10);
                if (line.starts_with("control ")) m_control = line.substr(8);
            }
        }
        ::close(out[0]);
        if (m_url.empty() || m_control.empty()) throw std::runtime_error("the server printed no addresses");
    }
    // Waits for the process to end before the members are destroyed, so the server is gone by the
    // time its folder goes.
    ~GameServer() {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }

    const std::string& Url() const { return m_url; }
    std::string LogPath() const { return m_folder.File("server.log"); }

    // Lines of the server's log naming this method and path.
    int CountRequests(const std::string& methodAndPath) const {
        std::ifstream log(LogPath());
        int count = 0;
        // The space added after the path makes it match to its end: "GET /save" does not count a
        // line holding "GET /saves ". A log that cannot be opened counts as 0.
        for (std::string line; std::getline(log, line);)
            if (line.find(methodAndPath + " ") != std::string::npos) ++count;
        return count;
    }

    void Switch(const nlohmann::json& switches) const {
        const ControlAnswer answer = Control("PUT", "/control/switches", switches.dump());
        if (answer.status != 200) throw std::runtime_error("switch refused: " + std::to_string(answer.status) + " " + answer.body);
    }
    // Every kept save as {playerId, key, value}.
    nlohmann::json Saves() const {
        const ControlAnswer answer = Control("GET", "/control/saves", "");
        // Parsing without exceptions turns bad text, such as the empty body of a failed
        // connection, into a discarded value, which ends as an empty array.
        const auto envelope = nlohmann::json::parse(answer.body, nullptr, false);
        return envelope.is_object() ? envelope["data"] : nlohmann::json::array();
    }
    // The kept text of one save name (of any player), empty when none.
    std::string SavedText(const std::string& key) const {
        for (const auto& save : Saves())
            if (save.value("key", "") == key) return save.value("value", "");
        return {};
    }

private:
    // A status of 0 means no readable answer came, so Switch throws on it as on a refusal.
    struct ControlAnswer {
        int status = 0;
        std::string body;
    };
    // A blocking call to the control listener on loopback (HTTP/1.1, one connection per call).
    ControlAnswer Control(const std::string& method, const std::string& path, const std::string& body) const {
        ControlAnswer answer;
        const std::string hostPort = m_control.substr(m_control.find("//") + 2);
        const int port = std::stoi(hostPort.substr(hostPort.find(':') + 1));
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return answer;
        }
        // "Connection: close" has the server hang up after its reply, and that ends the receive
        // loop below.
        const std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                    "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                    "\r\n\r\n" + body;
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        // "HTTP/1.1 " is nine characters, so in "HTTP/1.1 200 OK" atoi starts at the 2 and stops
        // at the next space, giving 200.
        if (reply.size() > 12) answer.status = std::atoi(reply.c_str() + 9);
        if (const size_t head = reply.find("\r\n\r\n"); head != std::string::npos) answer.body = reply.substr(head + 4);
        if (reply.find("Transfer-Encoding: chunked") != std::string::npos) answer.body = Dechunk(answer.body);
        return answer;
    }
    // Joins chunks, each a hexadecimal size line and that many bytes. For
    // "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1, "hello" is copied from 3, and at
    // becomes 1 + 2 + 5 + 2 = 10, where size 0 ends the loop.
    static std::string Dechunk(const std::string& chunked) {
        std::string out;
        for (size_t at = 0;;) {
            const size_t line = chunked.find("\r\n", at);
            if (line == std::string::npos) break;
            const size_t size = std::stoul(chunked.substr(at, line - at), nullptr, 16);
            if (size == 0) break;
            out += chunked.substr(line + 2, size);
            at = line + 2 + size + 2;
        }
        return out;
    }

    TempFolder m_folder;
    pid_t m_pid = -1;
    std::string m_url, m_control;
};

} // namespace brindle::test
