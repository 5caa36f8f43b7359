/*
 * Resolves the data folder lazily and creates it on first use. Path picks the default when none
 * was set and makes the folder; File and Parent go through Path, so they create it as well. The
 * path and its ready flag are shared by all callers and changed under one mutex.
 */
#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

namespace brindle {

namespace {

struct State {
    std::mutex mutex;
    std::string path;
    bool ready = false;
};

State& TheState() {
    static State state;
    return state;
}

// XDG_DATA_HOME=/data gives /data/brindle. With HOME unset or empty, the folder falls under the
// working directory.
std::string DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/brindle";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/brindle";
}

} // namespace

bool DataFolder::MakeFolder(const std::string& folder, unsigned mode) {
    std::error_code error;
    const std::filesystem::path path(folder);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // EEXIST is let through because the stat below tells an existing folder from a file of that
    // name.
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        Log::Error("cannot create folder {}: {}", folder, std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        Log::Error("{} is not a folder", folder);
        return false;
    }
    // An existing folder is narrowed too: other users must not read the player's data.
    if ((info.st_mode & 0777) != mode) ::chmod(folder.c_str(), mode);
    return true;
}

const std::string& DataFolder::Path() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) s.path = DefaultFolder();
    // A failed creation leaves the flag false, so the next call tries again.
    if (!s.ready) s.ready = MakeFolder(s.path);
    return s.path;
}

void DataFolder::SetPath(std::string folder) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    s.path = std::move(folder);
    s.ready = false;
}

std::string DataFolder::File(std::string_view name) { return Path() + "/" + std::string(name); }

std::string DataFolder::Parent() {
    // Made absolute first, since a relative "data" has an empty parent; run from /work, it yields
    // /work.
    const std::filesystem::path path = std::filesystem::absolute(Path());
    return path.parent_path().string();
}

} // namespace brindle
