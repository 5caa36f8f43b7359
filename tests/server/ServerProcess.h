// Starts a real brindle-server on a temporary data folder for one test, with its control
// listener open, and talks to it over HTTP. Stopped with SIGTERM when the test ends.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace brindle::server::testing {

struct Answer {
    int status = 0; // 0: no HTTP answer at all (refused connection, time-out)
    std::string body;

    nlohmann::json Envelope() const { return nlohmann::json::parse(body, nullptr, false); }
    nlohmann::json Data() const { return Envelope().at("data"); }
};

struct Device {
    std::string id;
    std::string token;
    std::string playerId;
};

class ServerProcess {
public:
    // `quiet` false keeps the server's info lines, which go to LogPath() either way.
    explicit ServerProcess(bool quiet = true, const std::vector<std::string>& extraArguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Stops the server and waits for it (the destructor does it otherwise).
    void Stop();

    Answer Get(const std::string& path, const std::string& token = {}, int readTimeoutSeconds = 5) const;
    Answer Post(const std::string& path, const nlohmann::json& body, const std::string& token = {},
                int readTimeoutSeconds = 5) const;
    Answer Put(const std::string& path, const nlohmann::json& body, const std::string& token = {}) const;
    Answer PostRaw(const std::string& path, const std::string& body, const std::string& token) const;

    // PUT /activation with the device id (and the token, when the device has one).
    Answer Activate(const std::string& deviceId, const std::string& token = {}, const nlohmann::json& extra = {}) const;
    // A first activation that must succeed.
    Device NewDevice(const std::string& deviceId) const;
    // A single-use platform token from the sandbox identity service.
    std::string PlatformToken(const std::string& platform, const std::string& account) const;
    // POST /login with a fresh platform token of the account.
    Answer SignIn(const Device& device, const std::string& platform, const std::string& account) const;

    // PUT /control/switches; answers the switch state.
    Answer Switch(const nlohmann::json& changes) const;
    // GET /control/<ledger> ("saves", "purchases", "events"): the ledger's rows.
    nlohmann::json Ledger(const std::string& name) const;

    const std::string& Address() const { return m_address; }
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    std::filesystem::path LogPath() const { return m_root / "server.log"; }

    // Runs the server binary with these arguments until it exits; answers its exit status
    // (or -1 when it printed a listening line, which means it started).
    static int RunToExit(const std::vector<std::string>& arguments);
    // A temporary folder of the test's own, removed by the caller.
    static std::filesystem::path MakeTempFolder();

private:
    std::filesystem::path m_root;
    std::filesystem::path m_dataFolder;
    int m_pid = -1;
    std::string m_address;
    std::string m_controlAddress;
};

} // namespace brindle::server::testing
