// The local game server as a child of the driver, for scripts whose header asks for one: started
// on a free port with its control listener, its data under OUT/server, its log in
// OUT/server.log. It is stopped by its pid when the driver ends, and dies with the driver if the
// driver itself is killed, so no server outlives a run. Switches go to the control listener.
#pragma once

#include <string>
#include <sys/types.h>

namespace brindle {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server and waits for both addresses; empty on success, else why not.
    // `contentDir`, when given, is the folder of pack builder output the server offers; `seed`
    // makes the server's invented players (its leaderboard bots) the same on every run.
    std::string Start(const std::string& binary, const std::string& dataDir, const std::string& logFile, int timeoutMs,
                      const std::string& contentDir = {}, unsigned seed = 1);
    void Stop();
    bool Running() const { return m_pid > 0; }

    const std::string& Url() const { return m_url; }
    const std::string& ControlUrl() const { return m_control; }

    // PUT /control/switches with the JSON object; empty on success, else why not.
    std::string SetSwitches(const std::string& json);

private:
    pid_t m_pid = -1;
    std::string m_url, m_control;
};

} // namespace brindle
