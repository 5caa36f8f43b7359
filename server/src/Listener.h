// One HTTP or HTTPS listening socket served on a thread of its own. It can be closed and
// opened again on the same port, which is how the server goes offline and comes back.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace brindle::server {

struct TlsFiles {
    std::string certificate; // PEM certificate chain; empty for plain HTTP
    std::string key;         // PEM private key
    bool Enabled() const { return !certificate.empty(); }
};

class Listener {
public:
    using Install = std::function<void(httplib::Server&)>;

    // `install` registers the handlers on each new server object.
    Listener(std::string host, int port, TlsFiles tls, Install install);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds and starts serving; the first start of port 0 picks a free port and keeps it.
    // Throws std::runtime_error when the port cannot be bound or the TLS files do not load.
    void Open();
    // Stops accepting, lets running requests finish, and joins the serving thread.
    void Close();
    bool IsOpen() const;

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT", "https://[::1]:PORT", ...
    std::string Address() const;

private:
    std::string m_host;
    int m_port;
    TlsFiles m_tls;
    Install m_install;
    mutable std::mutex m_mutex;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

} // namespace brindle::server
