#include "game/core/FileLogHelper.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

#include <algorithm>
#include <filesystem>

namespace brindle {

namespace {
std::string Normalised(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
} // namespace

FileLogHelper::FileLogHelper(std::string folder) {
    if (folder.empty()) folder = DataFolder::Path();
    m_current = Normalised((std::filesystem::path(folder) / "current.log").string());
    m_previous = Normalised((std::filesystem::path(folder) / "previous.log").string());
    // The engine's log renames the old file and never lets a file error escape.
    Log::OpenFile(folder);
}

} // namespace brindle
