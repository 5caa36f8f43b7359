/*
 * Decides by parsing numeric text, IPv4 before IPv6, without resolving any name.
 */
#include "Loopback.h"

#include <arpa/inet.h>

namespace brindle::server {

bool IsLoopbackAddress(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

bool IsLoopbackHost(const std::string& host) { return host == "localhost" || IsLoopbackAddress(host); }

} // namespace brindle::server
