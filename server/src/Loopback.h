// Whether an address stays on this machine: plain HTTP, the identity service and the
// control endpoints are offered only there.
#pragma once

#include <string>

namespace brindle::server {

// A numeric address in 127.0.0.0/8, ::1, or ::ffff:127.x.x.x.
bool IsLoopbackAddress(const std::string& address);
// A listening host: a loopback address or "localhost".
bool IsLoopbackHost(const std::string& host);

} // namespace brindle::server
