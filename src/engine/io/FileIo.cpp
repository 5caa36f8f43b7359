/*
 * Reads whole files and replaces files atomically, with a hook called between writing and
 * renaming. WriteAtomic fills and syncs a temporary file, runs the hook, renames it over the
 * target and then syncs the folder, so a reader finds either the old bytes or the new. The hook
 * slot is shared between threads under a mutex.
 */
#include "engine/io/FileIo.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/io/WriteHook.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle {

namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}
WriteHook::Callback& HookSlot() {
    static WriteHook::Callback callback;
    return callback;
}

// A write may take only part of the bytes: if 6 of 10 go out, the loop sends the other 4. A zero
// result counts as failure, so it cannot spin forever.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

void WriteHook::Set(Callback callback) {
    std::lock_guard lock(HookMutex());
    HookSlot() = std::move(callback);
}

void WriteHook::At(WritePoint point, std::string_view name) {
    // Copied under the lock but called outside it, so the callback may itself call Set without
    // deadlocking.
    Callback callback;
    {
        std::lock_guard lock(HookMutex());
        callback = HookSlot();
    }
    if (callback) callback(point, name);
}

namespace FileIo {

std::optional<std::string> Read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // Zero means end of file, so an empty file gives an empty string rather than null.
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {
std::atomic<bool> g_diskFull{false};
}

void SetDiskFull(bool full) { g_diskFull = full; }
bool DiskFull() { return g_diskFull; }

bool WriteAtomic(const std::string& path, std::string_view bytes, unsigned mode) {
    if (g_diskFull) {
        Log::Error("cannot write {}: {}", path, std::strerror(ENOSPC));
        return false;
    }
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // Placed beside the target because rename cannot cross file systems.
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    // The data is synced before the rename, or a crash could leave the final name on incomplete
    // contents.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close and the hook may overwrite errno.
    const int writeErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok) WriteHook::At(WritePoint::Write, target.filename().string());
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot write {}: {}", path, std::strerror(ok ? errno : writeErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // Only a warning, as the rename has already put the new contents in place.
    if (!SyncFolder(folder)) Log::Warning("cannot sync folder {}: {}", folder, std::strerror(errno));
    return true;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A file that is already missing counts as removed.
bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

} // namespace FileIo

} // namespace brindle
