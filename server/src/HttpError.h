// A refusal raised inside a request handler: the HTTP status and a short reason that is
// safe to show and to log (it never quotes the request's body or headers).
#pragma once

#include <stdexcept>
#include <string>

namespace brindle::server {

class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& reason) : std::runtime_error(reason), m_status(status) {}
    int Status() const { return m_status; }

private:
    int m_status;
};

} // namespace brindle::server
