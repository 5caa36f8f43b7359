/*
 * Writes each line under one mutex, so lines from different threads do not mix; the quiet flag is
 * atomic because it is read before locking.
 */
#include "ServerLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace brindle::server {

namespace {
std::atomic<bool> g_quiet{false};
std::mutex g_writeMutex;
} // namespace

void ServerLog::SetQuiet(bool quiet) { g_quiet = quiet; }

void ServerLog::Write(std::string_view level, std::string_view message) {
    if (g_quiet && level == "info") return;
    std::lock_guard lock(g_writeMutex);
    fmt::print(stderr, "brindle-server {}: {}\n", level, message);
    std::fflush(stderr);
}

} // namespace brindle::server
