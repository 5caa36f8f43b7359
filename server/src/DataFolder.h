// Where the server keeps its file: the folder given on the command line, else
// "$XDG_DATA_HOME/brindle-server" (with the usual fallback to ~/.local/share). The folder is
// created readable by its owner only.
#pragma once

#include <filesystem>
#include <string>

namespace brindle::server {

class DataFolder {
public:
    static std::filesystem::path Default();
    // Creates the folder (and missing parents) when needed; throws when it cannot be used.
    static void Prepare(const std::filesystem::path& folder);
};

// Whether a listening host is a loopback address: 127.0.0.0/8, ::1, or "localhost".
bool IsLoopbackHost(const std::string& host);

} // namespace brindle::server
