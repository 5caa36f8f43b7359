/*
 * Runs the game as a forked child and talks to it over a socket pair, one line out and one line
 * back. Start waits for the child's "ready", and Request sorts each answer into a Reply. When the
 * socket closes or time runs out, both go through WaitExit or Kill, and these end in Reap, which
 * clears the pid, channel and descriptor together. A positive m_pid therefore means a child not
 * yet reaped.
 */
#include "GameProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace brindle {

GameProcess::~GameProcess() { Kill(); }

std::string GameProcess::Start(int timeoutMs) {
    int pair[2];
    // Close-on-exec on both ends keeps the driver's end out of the game; the child lifts it from
    // its own end only.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return std::string("socketpair: ") + std::strerror(errno);

    std::vector<std::string> args{m_launch.binary};
    args.insert(args.end(), m_launch.arguments.begin(), m_launch.arguments.end());
    args.push_back("--drive-fd");
    args.push_back(std::to_string(pair[1]));
    if (!m_launch.window) args.push_back("--headless");
    // These pointers look into the strings of args, so args must be complete by here and stay
    // unchanged until execv.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        close(pair[0]);
        close(pair[1]);
        return std::string("fork: ") + std::strerror(errno);
    }
    if (pid == 0) {
        // The child keeps its end of the socket across exec, and reads nothing from our stdin.
        fcntl(pair[1], F_SETFD, 0);
        if (const int null = open("/dev/null", O_RDONLY); null >= 0) dup2(null, STDIN_FILENO);
        if (!m_launch.window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execv(argv[0], argv.data());
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
        // _exit skips the exit handlers and stdio buffers copied from the parent. Start then sees
        // the socket close and reports "exited with 127".
        _exit(127);
    }
    // While the parent held a copy of the child's end, the child's death would not show as a
    // closed socket.
    close(pair[1]);
    m_pid = pid;
    m_fd = pair[0];
    m_channel = std::make_unique<LineChannel>(m_fd);
    m_ending.clear();
    m_endedByKill = false;

    std::string line;
    switch (m_channel->ReadLine(line, timeoutMs)) {
    case LineChannel::Read::Line:
        if (line == "ready") return {};
        Kill();
        return "the game said '" + line + "' instead of ready";
    case LineChannel::Read::TimedOut:
        Kill();
        return "the game was not ready within " + std::to_string(timeoutMs / 1000) + " s";
    case LineChannel::Read::Closed:
        WaitExit(timeoutMs);
        return "the game ended before it was ready (" + m_ending + ")";
    }
    return "unreachable";
}

GameProcess::Reply GameProcess::Request(const std::string& line, int timeoutMs) {
    if (!Running()) return {Reply::Kind::Died, "the game is not running"};
    if (!m_channel->WriteLine(line)) {
        WaitExit(timeoutMs);
        return {Reply::Kind::Died, m_ending};
    }
    std::string answer;
    switch (m_channel->ReadLine(answer, timeoutMs)) {
    case LineChannel::Read::Line: break;
    case LineChannel::Read::TimedOut:
        // A late answer would be taken for the answer to the next request, so a silent game is
        // ended here.
        Kill();
        return {Reply::Kind::Hung, "the game did not answer within " + std::to_string(timeoutMs / 1000) + " s"};
    case LineChannel::Read::Closed:
        WaitExit(timeoutMs);
        return {Reply::Kind::Died, m_ending};
    }
    // "ok 12" gives "12"; a bare "ok" gives an empty text.
    if (answer == "ok" || answer.starts_with("ok ")) return {Reply::Kind::Ok, answer.size() > 3 ? answer.substr(3) : ""};
    if (answer.starts_with("fail ")) return {Reply::Kind::Failed, answer.substr(5)};
    return {Reply::Kind::Failed, "a garbled answer: " + answer};
}

void GameProcess::Reap(int status) {
    if (WIFSIGNALED(status)) {
        m_ending = "killed by signal " + std::to_string(WTERMSIG(status));
        m_endedByKill = WTERMSIG(status) == SIGKILL;
    } else {
        m_ending = "exited with " + std::to_string(WEXITSTATUS(status));
        // 137 is 128 + 9, the status a shell gives when the command it ran was killed by SIGKILL,
        // so a game started through a script counts too.
        m_endedByKill = WEXITSTATUS(status) == 137;
    }
    m_pid = -1;
    m_channel.reset();
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

void GameProcess::Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    Reap(status);
}

int GameProcess::WaitExit(int timeoutMs) {
    if (m_pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // waitpid has no timeout of its own, so it is polled every 2 ms. A death by signal 11 returns
    // 139.
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            Reap(status);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            // Set after Kill, since Reap has just written its own ending there.
            m_ending = "did not end within " + std::to_string(timeoutMs / 1000) + " s and was killed";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace brindle
