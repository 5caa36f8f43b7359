/*
 * Launches the server binary as a child process, learns its two addresses from its standard
 * output, and talks to it over HTTP. The constructor goes through MakeTempFolder, Spawn and
 * AddressAfter in that order, and the two addresses it stores decide which listener a later call
 * reaches. Player requests go to the main address, Switch and Ledger to the control one. Every
 * result passes through ToAnswer, so a failed connection becomes status 0 rather than an
 * exception; the helpers that must hand back data throw on anything but 200.
 */
#include "ServerProcess.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace brindle::server::testing {

namespace {

// How long a starting server may take to print its addresses before the test gives up.
constexpr int kStartTimeoutMs = 10000;

struct Started {
    int pid = -1;
    std::vector<std::string> lines; // what it printed on standard output before the wait ended
};

// Spawns the server with standard output on a pipe and standard error into `logFile`, and
// reads output lines until `wantedLines` arrived or the process closed its output.
Started Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& logFile, std::size_t wantedLines) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child, in this order: the pipe's write end becomes standard output,
    // then the child's copy of the read end is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);

    std::vector<std::string> argv = {BRINDLE_SERVER_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // posix_spawn takes mutable char pointers ended by a null one. They point into the strings of
    // `argv`, which must not change until the call returns.
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    Started started;
    const int rc = posix_spawn(&started.pid, BRINDLE_SERVER_BINARY, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent has closed its own write end by now; while it held one, read could not report the
    // end of output after the child exits.
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " BRINDLE_SERVER_BINARY);
    }

    std::string pending;
    // One deadline covers the whole wait, so a server that prints slowly cannot restart the time
    // limit with each chunk.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (started.lines.size() < wantedLines) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd poller{out[0], POLLIN, 0};
        // poll gives 0 on a time-out and a negative number on an error; both end the wait with the
        // lines gathered so far.
        if (left.count() <= 0 || ::poll(&poller, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        // A read may end in the middle of a line. After "listening A\ncon" one line is stored and
        // "con" stays in `pending` until its newline arrives. A chunk with several lines can yield
        // more than `wantedLines`.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            started.lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    ::close(out[0]);
    return started;
}

// Takes the first line that starts with the word and a space, and returns the rest: "control X"
// gives "X". Empty means no such line.
std::string AddressAfter(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& line : lines)
        if (line.starts_with(word + " ")) return line.substr(word.size() + 1);
    return {};
}

Answer ToAnswer(const httplib::Result& result) {
    Answer answer;
    if (result) {
        answer.status = result->status;
        answer.body = result->body;
    }
    return answer;
}

// The token is the whole header value, without a scheme word. An empty token sends no header,
// which is how tests call as an unknown device.
httplib::Headers TokenHeader(const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", token);
    return headers;
}

httplib::Client ClientOf(const std::string& address, int readTimeoutSeconds = 5) {
    httplib::Client client(address);
    client.set_connection_timeout(2);
    client.set_read_timeout(readTimeoutSeconds);
    return client;
}

} // namespace

std::filesystem::path ServerProcess::MakeTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR counts only as an absolute path. mkdtemp overwrites the X letters in place, so
    // `pattern` ends up as the real folder name.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/brindle-server-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

ServerProcess::ServerProcess(bool quiet, const std::vector<std::string>& extraArguments)
    : m_root(MakeTempFolder()), m_dataFolder(m_root / "data") {
    std::vector<std::string> arguments = {"--port", "0", "--data-dir", m_dataFolder.string(), "--control"};
    if (quiet) arguments.push_back("--quiet");
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // Port 0 leaves the choice of port open, so the addresses are known only from the two lines
    // awaited here.
    const Started started = Spawn(arguments, LogPath(), 2);
    m_pid = started.pid;
    m_address = AddressAfter(started.lines, "listening");
    m_controlAddress = AddressAfter(started.lines, "control");
    if (m_address.empty() || m_controlAddress.empty()) {
        // The destructor does not run for an object whose constructor throws, so the child has to
        // be ended here.
        Stop();
        throw std::runtime_error("the server did not print its addresses");
    }
}

ServerProcess::~ServerProcess() {
    // The server must be gone before its folder is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void ServerProcess::Stop() {
    // Makes a second call harmless, and keeps kill from getting 0 or -1, which would signal a
    // whole group of processes.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int ServerProcess::RunToExit(const std::vector<std::string>& arguments) {
    const std::filesystem::path root = MakeTempFolder();
    const Started started = Spawn(arguments, root / "server.log", 1);
    int result = -1;
    if (AddressAfter(started.lines, "listening").empty()) {
        int status = 0;
        ::waitpid(started.pid, &status, 0);
        // An exit gives its own status; an end by a signal has none and is reported as 128.
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    } else {
        ::kill(started.pid, SIGTERM);
        int status = 0;
        ::waitpid(started.pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}

Answer ServerProcess::Get(const std::string& path, const std::string& token, int readTimeoutSeconds) const {
    return ToAnswer(ClientOf(m_address, readTimeoutSeconds).Get(path, TokenHeader(token)));
}

Answer ServerProcess::Post(const std::string& path, const nlohmann::json& body, const std::string& token,
                           int readTimeoutSeconds) const {
    return ToAnswer(ClientOf(m_address, readTimeoutSeconds).Post(path, TokenHeader(token), body.dump(), "application/json"));
}

Answer ServerProcess::PostRaw(const std::string& path, const std::string& body, const std::string& token) const {
    return ToAnswer(ClientOf(m_address).Post(path, TokenHeader(token), body, "application/json"));
}

Answer ServerProcess::Put(const std::string& path, const nlohmann::json& body, const std::string& token) const {
    return ToAnswer(ClientOf(m_address).Put(path, TokenHeader(token), body.dump(), "application/json"));
}

Answer ServerProcess::Activate(const std::string& deviceId, const std::string& token, const nlohmann::json& extra) const {
    // The default `extra` is a JSON null, which becomes an empty object here. The device id is set
    // afterwards, so it wins over one in `extra`.
    nlohmann::json body = extra.is_object() ? extra : nlohmann::json::object();
    body["deviceId"] = deviceId;
    return Put("/activation", body, token);
}

Device ServerProcess::NewDevice(const std::string& deviceId) const {
    const Answer answer = Activate(deviceId);
    if (answer.status != 200) throw std::runtime_error("activation failed with " + std::to_string(answer.status));
    const nlohmann::json data = answer.Data();
    return {deviceId, data.at("token").get<std::string>(), data.at("user").at("id").get<std::string>()};
}

std::string ServerProcess::PlatformToken(const std::string& platform, const std::string& account) const {
    const Answer answer = Post("/sandbox/identity/tokens", {{"platform", platform}, {"account", account}});
    if (answer.status != 200) throw std::runtime_error("no platform token: " + std::to_string(answer.status));
    return answer.Data().at("token").get<std::string>();
}

Answer ServerProcess::SignIn(const Device& device, const std::string& platform, const std::string& account) const {
    // PlatformToken throws when it gets no token, so a returned status is that of the login
    // itself.
    return Post("/login", {{"platform", platform}, {"token", PlatformToken(platform, account)}}, device.token);
}

Answer ServerProcess::Switch(const nlohmann::json& changes) const {
    return ToAnswer(ClientOf(m_controlAddress).Put("/control/switches", changes.dump(), "application/json"));
}

nlohmann::json ServerProcess::Ledger(const std::string& name) const {
    const Answer answer = ToAnswer(ClientOf(m_controlAddress).Get("/control/" + name));
    if (answer.status != 200) throw std::runtime_error("no ledger " + name);
    return answer.Data();
}

} // namespace brindle::server::testing
