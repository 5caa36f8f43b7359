// The folder the game keeps its data in: $XDG_DATA_HOME/brindle (or ~/.local/share/brindle),
// created readable only by its owner. --data-dir replaces it. The device's own facts live beside
// it, in its parent, so that clearing the data folder keeps them.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class DataFolder {
public:
    // The folder, created (0700) on first use.
    static const std::string& Path();
    static void SetPath(std::string folder);
    // A file inside the data folder.
    static std::string File(std::string_view name);
    // The folder holding the data folder (its parent), where device facts are kept.
    static std::string Parent();

    // Creates a folder and its missing parents; the last one owner-only. False when it cannot.
    static bool MakeFolder(const std::string& folder, unsigned mode = 0700);
};

} // namespace brindle
