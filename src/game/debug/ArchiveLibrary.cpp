/*
 * Reads the save archives from one of two places and hands them back by value, keeping none
 * itself. A folder set through UseFolder replaces the packaged list in later LoadAll calls;
 * otherwise the list is read whole from kPath. A folder loses just the files that are refused,
 * while one unreadable entry empties the packaged list.
 */
#include "game/debug/ArchiveAsset.h"

#include "game/core/boot/ResourceExtension.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"

#include <algorithm>
#include <filesystem>

namespace brindle {

namespace {
// Held inside a function so it is built on first use; no value means the built-in list applies.
std::optional<std::string>& TestFolder() {
    static std::optional<std::string> folder;
    return folder;
}
} // namespace

void ArchiveLibrary::UseFolder(std::string folder) { TestFolder() = std::move(folder); }

std::vector<ArchiveAsset> ArchiveLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    // Entries come in no set order, hence the sort.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<ArchiveAsset> archives;
    for (const fs::path& file : files) {
        const auto text = FileIo::Read(file.string());
        std::string why;
        auto archive = text ? ArchiveAsset::Parse(*text, why) : std::nullopt;
        if (!archive) {
            Log::Warning("debug archives: {} is refused ({})", file.filename().string(), text ? why : "cannot read");
            continue;
        }
        archives.push_back(std::move(*archive));
    }
    return archives;
}

std::vector<ArchiveAsset> ArchiveLibrary::LoadAll() {
    if (TestFolder()) return LoadFolder(*TestFolder());
    // Over content packs the list comes through the resource manager like every other asset.
    Assets& assets = Assets::Instance();
    const bool packs = ResourceExtension::PackMode();
    // Outside pack mode a missing file is a quiet empty list; a file that does not parse is
    // logged.
    if (!packs && !assets.Exists(kPath)) return {};
    const auto text = packs ? ResourceExtension::LoadAssetSync(kPath) : assets.LoadText(kPath);
    if (!text) return {};
    std::string why;
    auto archives = ArchiveAsset::ParseList(*text, why);
    if (!archives) {
        Log::Error("debug archives: {} does not read ({})", kPath, why);
        return {};
    }
    return std::move(*archives);
}

} // namespace brindle
