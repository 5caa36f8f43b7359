// The one way to the package's files. Normally they are the files under the package root on
// disk; with a source installed (the content packs) every path under the root is served by it
// instead, so templates, pictures, rigs, sounds, fonts and atlases all come from the same packs.
// Paths outside the root (the data folder, absolute paths given by the user) and the files at the
// root itself (build facts, version record, lists) always go to disk.
// The source may be asked from worker threads; it locks itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class PackageFiles {
public:
    struct Source {
        std::function<bool(std::string_view relative)> exists;
        std::function<std::shared_ptr<const std::string>(std::string_view relative)> read;
        // Every file path the source holds, relative to the root.
        std::function<std::vector<std::string>()> list;
    };

    // `root` is the package root the paths are under; an empty source goes back to disk.
    static void SetSource(std::string root, Source source);
    static void ClearSource();
    static bool HasSource();

    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    // The files below `folder` (a path under the root, or any folder on disk), as paths relative
    // to `folder` with forward slashes, sorted.
    static std::vector<std::string> ListFiles(const std::string& folder);
};

} // namespace brindle
