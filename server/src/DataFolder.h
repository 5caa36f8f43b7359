// Where the server keeps its file: the folder given on the command line, else
// "$XDG_DATA_HOME/brindle-server" (with the usual fallback to ~/.local/share). The folder is
// created readable by its owner only.
#pragma once

#include <filesystem>

namespace brindle::server {

class DataFolder {
public:
    static std::filesystem::path Default();
    // Creates the folder (and missing parents) when needed; throws when it cannot be used.
    static void Prepare(const std::filesystem::path& folder);
};

} // namespace brindle::server
