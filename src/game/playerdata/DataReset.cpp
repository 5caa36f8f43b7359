/*
 * Empties the settings store, then the data folder, then the files that were open during the wipe.
 * EmptyFolder spares the paths it is given, so WipeDevice can hand it the store and log files,
 * close both, and delete them itself. MarkSavesUnsent stands apart and only touches the sent state
 * of the saves.
 */
#include "game/playerdata/DataReset.h"

#include "game/playerdata/ProxyManager.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"

#include <algorithm>
#include <filesystem>

namespace brindle::DataReset {

namespace fs = std::filesystem;

namespace {

bool Remove(const fs::path& path) {
    std::error_code ec;
    // remove_all removes a link itself, never what it points to, and does not descend into a
    // linked folder.
    fs::remove_all(path, ec);
    if (ec) Log::Warning("data reset: {} stays ({})", path.filename().string(), ec.message());
    return !ec;
}

} // namespace

bool EmptyFolder(const std::string& folder, const std::vector<std::string>& keep) {
    std::error_code ec;
    std::vector<fs::path> kept;
    for (const std::string& path : keep) kept.push_back(fs::weakly_canonical(path, ec));
    bool ok = true;
    std::vector<fs::path> entries;
    // The entries are collected before anything is deleted, because removing files during a
    // directory iteration leaves it unspecified what the iterator still returns. A listing error
    // therefore ends the call with nothing removed.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return false;
    for (const fs::path& entry : entries) {
        // Only the parent is resolved; resolving the whole entry would turn a link into its
        // target's path.
        const fs::path canonical = fs::weakly_canonical(entry.parent_path(), ec) / entry.filename();
        if (std::find(kept.begin(), kept.end(), canonical) != kept.end()) continue;
        // Remove stands first, so a previous failure does not short-circuit the remaining entries.
        ok = Remove(entry) && ok;
    }
    return ok;
}

bool WipeDevice() {
    auto& store = KeyValueStore::Instance();
    for (const std::string& key : store.KeysWithPrefix("")) store.Delete(key);
    store.Flush();

    const std::string folder = DataFolder::Path();
    const std::string storeFile = store.File();
    const std::vector<std::string> last = {storeFile, storeFile + "-wal", storeFile + "-shm", storeFile + "-journal",
                                           (fs::path(folder) / "current.log").string(),
                                           (fs::path(folder) / "previous.log").string()};
    bool ok = EmptyFolder(folder, last);

    store.Close();
    Log::CloseFile();
    for (const std::string& path : last) {
        std::error_code ec;
        fs::remove(path, ec);
        // A file that does not exist sets no error, so an absent "-wal" or "previous.log" leaves
        // the result true.
        ok = !ec && ok;
    }
    Log::OpenFile(folder);
    if (!storeFile.empty()) store.Open(storeFile);
    return ok;
}

void MarkSavesUnsent() {
    for (const std::string& key : ProxyManager::UserDataKeys()) ProxyManager::MarkUnsent(key);
    KeyValueStore::Instance().Flush();
}

} // namespace brindle::DataReset
