/*
 * Picks the data folder from the environment and creates it on disk. Default only computes a path,
 * so Prepare has to run before a file is opened there.
 */
#include "DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace brindle::server {

std::filesystem::path DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules ignore a relative value.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "brindle-server";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') throw std::runtime_error("neither XDG_DATA_HOME nor HOME names a folder; pass --data-dir");
    return std::filesystem::path(home) / ".local" / "share" / "brindle-server";
}

void DataFolder::Prepare(const std::filesystem::path& folder) {
    std::error_code error;
    // An error here is dropped because mkdir then fails and reports it.
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
    // The mode applies only to a folder made now; an existing one is accepted as it is.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create " + folder.string() + ": " + std::strerror(errno));
    // EEXIST also covers a plain file of that name, which is refused here.
    if (!std::filesystem::is_directory(folder)) throw std::runtime_error(folder.string() + " is not a folder");
}

} // namespace brindle::server
