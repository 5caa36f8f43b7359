// The background chapter downloader: the app ships its first chapters and fetches the next one
// each time a story part starts, without any screen. It also answers the update chain's chapter
// questions and downloads again a pack the engine reported as damaged. The downloaded and the
// started chapter are kept in two preferences, so the work goes on across runs.
//
// Its one worker thread only compares two numbers and queues one action; the queue, under its
// lock, is all both threads touch, and the main thread runs one queued action a frame, so every
// resource-manager call, preference write and log line happens on the main thread.
#pragma once
#include "game/core/SceneSingleton.h"

#include "engine/routine/Routine.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace brindle {

class ResAutoDownloadManager : public SceneSingleton<ResAutoDownloadManager> {
public:
    static constexpr std::string_view kNodeName = "ResAutoDownloadManager";
    static constexpr std::string_view DOWNLOADED_CHAPTER = "DOWNLOADED_CHAPTER";
    static constexpr std::string_view DOWNLOADING_CHAPTER = "DOWNLOADING_CHAPTER";
    using Complete = std::function<void(bool ok)>;

    // The two chapter preferences; a first read stores the shipped chapter count.
    static int GetDownloadedChapter();
    static int GetDownloadingChapter();
    // Queued: the stored value is raised to `chapter`, never lowered.
    static void UpdateDownloadedChapter(int chapter);
    static void UpdateDownloadingChapter(int chapter);
    // The chapter an update must reach, and whether the current chapter demands chapters that
    // are not on the device.
    static int GetUpdateChapter();
    static bool NeedDownloadUIAsset();
    // The story section of the downloaded chapter, or the build's own section.
    static int GetDownloadedTaskSectionId();

    // Starts the background download of the next chapter when none runs (each story part's start).
    static void StartDownload();
    // Stops a running download; never throws.
    static void StopDownload();
    // Downloads again the pack named in "ERR_RES_DAT". False when a download already runs, in
    // which case `complete` never runs and the requester ends the repair by its own time-out.
    // `complete` hears whether the pack came; on failure the name is kept for the next try.
    static bool StartDownload4Err(Complete complete);

    // One chapter download and one repair download.
    void Download(int targetChapter, Complete complete);
    void DownloadErr(const std::string& errRes, int targetChapter, Complete complete);
    // Every remaining chapter, one after another ten seconds apart.
    Routine _StartDownloadAll();

    bool IsDownloading() const { return isDownloading; }
    // Tests: a download that runs until released, as a slow network's would.
    void HoldDownloadForTest(bool held) { isDownloading = held; }
    size_t QueuedActions();
    // Queues an action for the main thread; callable from any thread.
    void Enqueue(std::function<void()> action);

protected:
    void Update() override;
    void OnDestroy() override;
    void OnQuit() override;

private:
    Routine StartDownloadRoutine();
    void Fetch(int targetChapter, const std::string* errRes, Complete complete);
    void JoinWorker();

    bool isDownloading = false;
    std::mutex m_lock;
    std::deque<std::function<void()>> actionList;
    std::thread m_worker;
    std::atomic<bool> m_workerDone{false};
};

} // namespace brindle
