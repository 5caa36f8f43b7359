// A tiny HTTP responder on 127.0.0.1 for network tests: one connection at a time, answers from a
// handler, and remembers the requests it saw.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brindle::test {

// One worker thread accepts connections and serves each to its end before taking the next. The
// handler runs on that thread, so whatever it shares with the test needs its own lock; the list of
// seen requests is guarded here.
class LoopbackServer {
public:
    // The head is the request line and the header lines without the blank line that ends them;
    // method and path are cut out of it, and a query stays in the path.
    struct Request {
        std::string method, path, head, body;
    };
    struct Reply {
        int status = 200;
        std::string headers;   // extra lines, each ending in "\r\n"
        std::string body;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // The address was zeroed, so the bind asked for port 0 and the system picked a free one.
        // It has to be read back after the bind, because Url() needs the real number.
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_listen, 8);
        // The thread starts last, when the socket listens and the port is known.
        m_thread = std::thread([this] { Loop(); });
    }
    ~LoopbackServer() {
        // The flag comes first, then the join, then the close, so the loop never polls a closed
        // descriptor. The join also waits for a request still being served.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<Request> Seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    void Loop() {
        while (!m_stop) {
            // The wait ends after 20 ms without a connection so that the stop flag is looked at
            // again; a bare accept would block the destructor until somebody connected.
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0) Serve(fd);
        }
    }

    void Serve(int fd) {
        std::string data;
        char buffer[4096];
        size_t headEnd;
        // A head may arrive in several pieces, so reading goes on until the blank line shows up. A
        // peer that closes or fails before that is dropped and not recorded.
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return (void)::close(fd);
            data.append(buffer, static_cast<size_t>(n));
        }
        Request r;
        r.head = data.substr(0, headEnd);
        r.method = r.head.substr(0, r.head.find(' '));
        // For "GET /a HTTP/1.1" the method has 3 characters, the path starts at 4 and the next
        // space is at 6, so 2 characters are taken.
        const size_t pathStart = r.method.size() + 1;
        r.path = r.head.substr(pathStart, r.head.find(' ', pathStart) - pathStart);
        size_t length = 0;
        // The leading line break ties the match to the start of a header line. Without either
        // spelling the length stays 0 and no body is waited for.
        for (const char* key : {"\r\nContent-Length:", "\r\ncontent-length:"})
            if (size_t at = r.head.find(key); at != std::string::npos) length = std::stoul(r.head.substr(at + std::string(key).size()));
        // A client that sent this expectation may hold its body back until it gets the interim
        // answer, so it goes out before the body is read.
        if (r.head.find("100-continue") != std::string::npos) Send(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        // The reads for the head may already have taken in part of the body, so the body starts
        // with what follows the 4 bytes of the blank line.
        r.body = data.substr(headEnd + 4);
        while (r.body.size() < length) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            r.body.append(buffer, static_cast<size_t>(n));
        }
        {
            // The request is recorded before the answer goes out, so a client that has its reply
            // finds the request in Seen(). The lock ends before the handler runs, which lets a
            // handler call Seen() itself.
            std::lock_guard lock(m_mutex);
            m_seen.push_back(r);
        }
        const Reply reply = m_handler(r);
        Send(fd, "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                     "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body);
        ::close(fd);
    }

    static void Send(int fd, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // A send may take only part of the bytes, hence the loop. The flag turns a write to a
            // closed peer into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    // Set by the destroying thread and read by the worker, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Request> m_seen;
};

} // namespace brindle::test
