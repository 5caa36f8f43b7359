/*
 * Checks the address, then in test mode records it, and otherwise starts the opener as a child
 * process without waiting for it. The mode and the record share one mutex, which is released
 * before the process is started.
 */
#include "engine/platform/WebLink.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

// POSIX leaves this declaration to the program; it is passed on so the child gets our environment.
extern char** environ;

namespace brindle {

namespace {

std::mutex g_mutex;
bool g_testMode = false;
std::vector<std::string> g_opened;

bool IsOpenable(std::string_view url) {
    // A control character or space has no place in an address and may confuse the opener.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return false;
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:");
}

} // namespace

bool WebLink::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Warning("web link refused: '{}'", url);
        return false;
    }
    {
        std::lock_guard lock(g_mutex);
        if (g_testMode) {
            g_opened.emplace_back(url);
            Log::Info("web link (test mode, not opened): {}", url);
            return true;
        }
    }
    std::string program = "xdg-open";
    // argv needs writable, null-terminated text, which a string_view does not promise, so the
    // address is copied.
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start {} for {}", program, url);
        return false;
    }
    // Reaped aside, so no zombie is left and the frame does not wait for the browser.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    // Means the opener started, not that it showed anything: its exit status is dropped.
    return true;
}

void WebLink::SetTestMode(bool logOnly) {
    std::lock_guard lock(g_mutex);
    g_testMode = logOnly;
}

bool WebLink::IsTestMode() {
    std::lock_guard lock(g_mutex);
    return g_testMode;
}

std::vector<std::string> WebLink::Opened() {
    std::lock_guard lock(g_mutex);
    return g_opened;
}

} // namespace brindle
