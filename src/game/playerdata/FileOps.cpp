/*
 * Stateless wrappers over the standard filesystem library, using its error_code overloads so that
 * a failed query or change comes back as a return value, not an exception. The text calls of the
 * header run through the byte calls here. Links are followed when asking whether something exists,
 * but not when deciding what to delete.
 */
#include "game/playerdata/FileOps.h"

#include "engine/io/FileIo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

bool FileOps::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileOps::Delete(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link can be deleted although Exists
    // answers false for it. A folder is refused.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) && !fs::is_symlink(fs::symlink_status(path, ec))) return false;
    return fs::remove(path, ec);
}

bool FileOps::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

std::optional<int64_t> FileOps::LastWriteTime(const std::string& path) {
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // The file clock and the system clock differ by a fixed offset; measured once per call.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    // A file written 5 s ago, with the system clock at 1000 s, gives 995.
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::optional<std::string> FileOps::ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    // An empty file sets the fail bit on the text stream only, so the result is an empty string,
    // not none.
    bytes << in.rdbuf();
    return bytes.str();
}

bool FileOps::WriteAllBytes(const std::string& path, const std::string& bytes) { return FileIo::WriteAtomic(path, bytes); }

bool DirectoryOps::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool DirectoryOps::Create(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that is already there, so success is read from
    // the error code.
    return !ec;
}

bool DirectoryOps::Delete(const std::string& path, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
    if (recursive) fs::remove_all(path, ec);
    else fs::remove(path, ec);
    return true;
}

} // namespace brindle
