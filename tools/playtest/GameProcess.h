// The game as a child process: started with a socket for the driver's requests, asked one
// line at a time, and killed or quit. A child that stops answering is a hang.
#pragma once

#include "engine/drive/LineChannel.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brindle {

struct GameLaunch {
    std::string binary;
    std::vector<std::string> arguments;   // passed on as given, plus --drive-fd
    bool window = false;                  // otherwise SDL's offscreen driver
};

class GameProcess {
public:
    explicit GameProcess(GameLaunch launch) : m_launch(std::move(launch)) {}
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the game and waits for it to say it is ready; empty on success, else why not.
    std::string Start(int timeoutMs);
    bool Running() const { return m_pid > 0; }

    struct Reply {
        enum class Kind { Ok, Failed, Died, Hung } kind = Kind::Died;
        std::string text;   // the answer after ok/fail, or what became of the process
    };
    Reply Request(const std::string& line, int timeoutMs);

    // SIGKILL and reap.
    void Kill();
    // Waits for the process to end after a quit; the exit status, or -1 when it had to be killed.
    int WaitExit(int timeoutMs);
    // What the last ended process did: "exited with 3", "killed by signal 9".
    const std::string& Ending() const { return m_ending; }
    bool EndedByKill() const { return m_endedByKill; }

private:
    void Reap(int status);

    GameLaunch m_launch;
    pid_t m_pid = -1;
    int m_fd = -1;
    std::unique_ptr<LineChannel> m_channel;
    std::string m_ending;
    bool m_endedByKill = false;
};

} // namespace brindle
