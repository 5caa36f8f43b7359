/*
 * Decides for each path whether the installed source or the disk answers. UnderRoot makes that
 * choice for reading, existence checks and listing alike: it returns the path relative to the root
 * when the source is to be asked, and nothing when the disk is. The source and its root sit in one
 * shared state, which SetSource replaces under an exclusive lock while lookups take a shared one.
 */
#include "engine/io/PackageFiles.h"

#include "engine/io/FileIo.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <shared_mutex>

namespace brindle {

namespace {

struct State {
    std::shared_mutex mutex;
    std::string root;
    PackageFiles::Source source;
    bool active = false;
};

State& S() {
    static State state;
    return state;
}

// The path relative to the root when it lies under it and a source serves it.
std::optional<std::string> UnderRoot(const std::string& path, std::string& root) {
    State& s = S();
    std::shared_lock lock(s.mutex);
    if (!s.active) return std::nullopt;
    root = s.root;
    std::string_view rest(path);
    // The slash check keeps a sibling folder out: with root "/app/pkg", the path "/app/pkgs/a/b"
    // starts with the root but is not under it.
    if (!rest.starts_with(root) || rest.size() <= root.size() || rest[root.size()] != '/') return std::nullopt;
    rest.remove_prefix(root.size() + 1);
    while (rest.starts_with("./")) rest.remove_prefix(2);
    // Files at the root itself (the build facts, the version record, the lists) stay on disk:
    // packs hold only what lies in the root's folders.
    if (rest.find('/') == std::string_view::npos) return std::nullopt;
    return std::string(rest);
}

} // namespace

void PackageFiles::SetSource(std::string root, Source source) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    s.root = std::move(root);
    s.source = std::move(source);
    // A source counts as installed only if it can read, so an empty one switches back to disk.
    s.active = static_cast<bool>(s.source.read);
}

void PackageFiles::ClearSource() { SetSource({}, {}); }

bool PackageFiles::HasSource() {
    std::shared_lock lock(S().mutex);
    return S().active;
}

std::optional<std::string> PackageFiles::Read(const std::string& path) {
    std::string root;
    if (auto relative = UnderRoot(path, root)) {
        auto bytes = S().source.read(*relative);
        // A file the source lacks is reported as missing; the disk is not tried in its place.
        if (!bytes) return std::nullopt;
        return *bytes;
    }
    return FileIo::Read(path);
}

bool PackageFiles::Exists(const std::string& path) {
    std::string root;
    if (auto relative = UnderRoot(path, root)) return S().source.exists(*relative);
    return FileIo::Exists(path);
}

std::vector<std::string> PackageFiles::ListFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::string root;
    // UnderRoot expects a file path, so a made-up file "x" is added to the folder. Cutting that
    // one letter off again leaves the prefix with its slash: "templates/x" becomes "templates/".
    const std::string probe = folder + "/x";
    if (auto relative = UnderRoot(probe, root)) {
        std::string prefix = relative->substr(0, relative->size() - 1);   // "templates/" or ""
        if (S().source.list)
            for (const std::string& file : S().source.list())
                if (file.starts_with(prefix) && file.size() > prefix.size()) out.push_back(file.substr(prefix.size()));
    } else {
        namespace fs = std::filesystem;
        // With an error code the filesystem calls report instead of throwing, so a folder that
        // does not exist gives an empty list.
        std::error_code ec;
        if (fs::is_directory(folder, ec))
            for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    // Directory iteration has no fixed order, so sorting makes the result the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace brindle
