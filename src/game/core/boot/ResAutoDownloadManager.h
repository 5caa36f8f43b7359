// The background chapter downloader: it fetches the chapters after the ones the app ships while
// the player plays, and downloads again a resource the engine reported as damaged. The game runs
// over the compiled content folder, which has no packs to download.
#pragma once
#include <functional>
#include <string>

namespace brindle {

class ResAutoDownloadManager {
public:
    // Starts the repair download of one damaged resource; false when it cannot start (a
    // download runs, or there is nothing to download from), in which case `onComplete` never
    // runs and the requester ends the repair by its own time-out.
    // PENDING(core): the repair download of the resource's pack, with the content updates.
    static bool StartDownload4Err(const std::string& resourceName, std::function<void()> onComplete) { return false; }
    // Starts the background download of the chapters after the shipped ones; each story part's
    // start calls it.
    // PENDING(core): the framework's resource update of the next chapters, with the content updates.
    static void StartDownload() {}
    // Stops the running background download; nothing when none runs.
    // PENDING(core): stops the framework's resource update, with the content updates.
    static void StopDownload() {}
};

} // namespace brindle
