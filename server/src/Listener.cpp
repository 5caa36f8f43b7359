#include "Listener.h"

#include <httplib.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace brindle::server {

namespace {
// Largest request body: an 8 MiB picture with its multipart framing.
constexpr std::size_t kMaxPayloadBytes = 9 * 1024 * 1024;
// Rebinding a port that was just closed can briefly fail; try this often, 50 ms apart.
constexpr int kBindAttempts = 40;
} // namespace

Listener::Listener(std::string host, int port, TlsFiles tls, Install install)
    : m_host(std::move(host)), m_port(port), m_tls(std::move(tls)), m_install(std::move(install)) {}

Listener::~Listener() { Close(); }

void Listener::Open() {
    std::lock_guard lock(m_mutex);
    if (m_server) return;

    std::unique_ptr<httplib::Server> server;
    if (m_tls.Enabled()) {
        server = std::make_unique<httplib::SSLServer>(m_tls.certificate.c_str(), m_tls.key.c_str());
        if (!server->is_valid()) throw std::runtime_error("the certificate or key cannot be loaded");
    } else {
        server = std::make_unique<httplib::Server>();
    }
    // One request a connection: closing the listener then closes every connection at once.
    server->set_keep_alive_max_count(1);
    server->set_payload_max_length(kMaxPayloadBytes);
    m_install(*server);

    bool bound = false;
    for (int attempt = 0; attempt < kBindAttempts && !bound; ++attempt) {
        if (m_port == 0) {
            const int port = server->bind_to_any_port(m_host);
            if (port > 0) {
                m_port = port;
                bound = true;
            }
        } else {
            bound = server->bind_to_port(m_host, m_port);
        }
        if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!bound) throw std::runtime_error(fmt::format("cannot listen on {} port {}", m_host, m_port));

    httplib::Server* running = server.get();
    m_server = std::move(server);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([running, ended] {
        running->listen_after_bind();
        *ended = true;
    });
    // A stop() that came before the loop started would be lost, so Open returns once it runs.
    while (!running->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Listener::Close() {
    std::lock_guard lock(m_mutex);
    if (!m_server) return;
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

bool Listener::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_server != nullptr;
}

std::string Listener::Address() const {
    const bool ipv6 = m_host.find(':') != std::string::npos;
    return fmt::format("{}://{}{}{}:{}", m_tls.Enabled() ? "https" : "http", ipv6 ? "[" : "", m_host, ipv6 ? "]" : "", m_port);
}

} // namespace brindle::server
