/*
 * Fetches chapter resources in the background and repairs a damaged one, recording progress as
 * chapter marks in the preferences. Downloads and repairs both go through Fetch, which checks what
 * is needed, updates the packs and reports to a callback. Work is handed to a locked queue, from
 * which Update runs one action per call; the worker thread and the chapter marks both rely on it.
 * The isDownloading flag keeps StartDownload and StartDownload4Err from overlapping.
 */
#include "game/core/boot/ResAutoDownloadManager.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/YieldHepler.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/story/LegendManager.h"
#include "game/tables/DRExcelExtend.h"

#include "engine/asset/ResourcePacks.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/object/Fields.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sched.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ResAutoDownloadManager, "ResAutoDownloadManager", [](FieldList<ResAutoDownloadManager>&) {});

namespace {

// Holds the name of the resource to repair; emptied once a repair succeeds.
constexpr std::string_view kErrResKey = "ERR_RES_DAT";

int BuiltIn() { return GameEntry::BuiltinData().GetBuildInfo().BuildInChapters; }

// A mark never written reads as the number of built-in chapters, so chapters shipped with the app
// count as present.
int ReadChapter(std::string_view key) { return PrefsUtils::GetInt(key, BuiltIn()); }

// The comparison is made when the action runs, not when it is queued, so raising to 5 and then to
// 4 leaves 5. The key is kept as a view and must refer to text that outlives the queued action.
void RaiseChapter(std::string_view key, int chapter) {
    ResAutoDownloadManager::Instance().Enqueue([key, chapter] {
        if (chapter < ReadChapter(key)) return;
        Log::Info("UpdateDownloadedChapter {} {}", key, chapter);
        PrefsUtils::SetInt(key, chapter);
    });
}

// Changes the calling thread, so it has to be called from inside the worker; idle scheduling lets
// it run when little else wants the processor.
void LowestPriority() {
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
}

} // namespace

int ResAutoDownloadManager::GetDownloadedChapter() { return ReadChapter(DOWNLOADED_CHAPTER); }
int ResAutoDownloadManager::GetDownloadingChapter() { return ReadChapter(DOWNLOADING_CHAPTER); }
void ResAutoDownloadManager::UpdateDownloadedChapter(int chapter) { RaiseChapter(DOWNLOADED_CHAPTER, chapter); }
void ResAutoDownloadManager::UpdateDownloadingChapter(int chapter) { RaiseChapter(DOWNLOADING_CHAPTER, chapter); }

// Picks the chapter to have ready for the player's position. With 3 built-in chapters and trigger
// chapter 2, a player in chapter 2 with 3 downloaded gets 4, and one in chapter 3 with 4
// downloaded gets 6. Otherwise the higher of the two marks is returned.
int ResAutoDownloadManager::GetUpdateChapter() {
    const BuildInfo& build = GameEntry::BuiltinData().GetBuildInfo();
    const int current = ResUpdateManager::Instance().ChapterId();
    const int downloaded = GetDownloadedChapter();
    if (current == build.TriggerUpdateChapterId && downloaded < build.BuildInChapters + 1) return build.BuildInChapters + 1;
    if (current > build.TriggerUpdateChapterId && downloaded < build.BuildInChapters + 3) return build.BuildInChapters + 3;
    return std::max(GetDownloadingChapter(), downloaded);
}

// True in exactly the two cases where GetUpdateChapter returns a chapter beyond the built-in ones
// by its own rule, so the conditions must change together.
bool ResAutoDownloadManager::NeedDownloadUIAsset() {
    const BuildInfo& build = GameEntry::BuiltinData().GetBuildInfo();
    const int current = ResUpdateManager::Instance().ChapterId();
    const int downloaded = GetDownloadedChapter();
    return (current == build.TriggerUpdateChapterId && downloaded < build.BuildInChapters + 1) ||
           (current > build.TriggerUpdateChapterId && downloaded < build.BuildInChapters + 3);
}

// Uses the built-in task id both when the downloaded chapter has no legend part and as the default
// for the section lookup.
int ResAutoDownloadManager::GetDownloadedTaskSectionId() {
    const int fallback = GameEntry::BuiltinData().GetBuildInfo().BuildInTaskId;
    const auto part = LegendManager::_GetLegendPart(GetDownloadedChapter());
    return part ? DRExcelExtend::GetLegendNewStorySectionId(*part, fallback) : fallback;
}

// ---- The main-thread queue --------------------------------------------------------------------

void ResAutoDownloadManager::Enqueue(std::function<void()> action) {
    std::lock_guard lock(m_lock);
    actionList.push_back(std::move(action));
}

size_t ResAutoDownloadManager::QueuedActions() {
    std::lock_guard lock(m_lock);
    return actionList.size();
}

void ResAutoDownloadManager::Update() {
    // The worker sets its mark as its last step, so this join does not hold up the frame.
    if (m_workerDone) JoinWorker();
    std::function<void()> action;
    {
        std::lock_guard lock(m_lock);
        if (actionList.empty()) return;
        // The action is taken out under the lock but run after its release, because it may enqueue
        // more: a queued Download calls UpdateDownloadingChapter, which enters Enqueue again.
        action = std::move(actionList.front());
        actionList.pop_front();
    }
    action();
}

void ResAutoDownloadManager::JoinWorker() {
    // Joining a thread that was never started or is already joined would throw, hence the test.
    if (m_worker.joinable()) m_worker.join();
    m_workerDone = false;
}

// A std::thread destroyed while still joinable ends the program, so both ways out join it first.
void ResAutoDownloadManager::OnDestroy() { JoinWorker(); }
void ResAutoDownloadManager::OnQuit() { JoinWorker(); }

// ---- Background download ----------------------------------------------------------------------

void ResAutoDownloadManager::StartDownload() {
    ResAutoDownloadManager& self = Instance();
    if (self.isDownloading) return;
    // Set before the routine starts, so a second call in the same frame is turned away.
    self.isDownloading = true;
    self.StartRoutine(self.StartDownloadRoutine());
}

// Fetches at most one chapter per call. The config and the mark are read before the worker starts,
// and the worker merely queues the next step, so the download itself begins from Update.
Routine ResAutoDownloadManager::StartDownloadRoutine() {
    co_await EndOfFrame();
    const int maxChapter = GameFramework::Instance().Config().GetInt("MaxChapter", 0);
    const int downloaded = GetDownloadedChapter();
    // Assigning a new thread over one still joinable would end the program.
    JoinWorker();
    m_worker = std::thread([this, maxChapter, downloaded] {
        LowestPriority();
        // With 4 downloaded and a maximum of 6 the target is 5; at 6 of 6 the flag is simply
        // cleared.
        if (downloaded < maxChapter)
            Enqueue([this, target = downloaded + 1] { Download(target, [this](bool) { isDownloading = false; }); });
        else
            Enqueue([this] { isDownloading = false; });
        m_workerDone = true;
    });
}

// Goes on until the downloaded mark reaches the maximum. A failed download leaves the mark
// unchanged, so the same chapter is tried again after the pause.
Routine ResAutoDownloadManager::_StartDownloadAll() {
    co_await EndOfFrame();
    const int maxChapter = GameFramework::Instance().Config().GetInt("MaxChapter", 0);
    isDownloading = true;
    while (GetDownloadedChapter() < maxChapter) {
        bool done = false;
        // The callback refers to a local of this coroutine, which stays valid because the loop
        // does not move on until done is set.
        Download(GetDownloadedChapter() + 1, [&done](bool) { done = true; });
        co_await Until([&done] { return done; });
        co_await Frames(2);   // the queued chapter marks run first
        co_await YieldHepler::WaitForSeconds(10, false);
    }
    isDownloading = false;
}

void ResAutoDownloadManager::Download(int targetChapter, Complete complete) { Fetch(targetChapter, nullptr, std::move(complete)); }

void ResAutoDownloadManager::DownloadErr(const std::string& errRes, int targetChapter, Complete complete) {
    Fetch(targetChapter, &errRes, std::move(complete));
}

// The callback gets false at once without version data or pack mode, true when the check finds
// nothing to fetch, and otherwise the result of the update.
void ResAutoDownloadManager::Fetch(int targetChapter, const std::string* errRes, Complete complete) {
    // A chapter download and a repair differ in the check that finds what to fetch and in the
    // words of their log lines.
    const std::string tag = errRes ? "DownloadResErr" : "DownloadRes";
    const std::string name = errRes ? *errRes : std::string();
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (!update.Version || !ResourceExtension::PackMode()) {
        Log::Info("==> {} -1 : VersionInfo is null", tag);
        complete(false);
        return;
    }
    ResourceExtension::SetResourcesFiltrate(update.Version->GetTargetResources(targetChapter), {});
    update.HasCheckAll = false;
    if (errRes) {
        Log::Info("==> {} 0 : {}, {}", tag, targetChapter, name);
    } else {
        Log::Info("==> {} 0 : {}", tag, targetChapter);
        UpdateDownloadingChapter(targetChapter);
    }
    // The name and the repair flag are captured as copies, since the caller's string may be gone
    // when the check answers.
    auto checked = [tag, name, errRes = errRes != nullptr, targetChapter, complete](const PackCheckResult& r) {
        Log::Info("==> {} 1 : {}, {}, {} - {}, {}", tag, r.moved, r.removed, r.updateCount, r.totalLength, r.totalCompressedLength);
        if (r.updateCount < 1) {
            Log::Info("==> {} 2 : No need to update", tag);
            // A chapter that needs nothing still counts as downloaded, or the next download would
            // pick it again; a repair leaves the marks alone.
            if (!errRes) UpdateDownloadedChapter(targetChapter);
            complete(true);
            return;
        }
        ResourcePacks::Instance().UpdateResources([tag, name, errRes, targetChapter, complete](bool ok, const std::string&) {
            Log::Info("==> {} 2 : {}, {}", tag, ok, errRes ? name : fmt::format("chapter{:02}", targetChapter));
            // After a failure the mark stays where it was, so this chapter remains the next
            // target.
            if (ok && !errRes) UpdateDownloadedChapter(targetChapter);
            complete(ok);
        });
    };
    if (errRes) ResourceExtension::CheckErrResources(name, checked);
    else ResourceExtension::CheckResourcesHotBoot(checked);
}

// Returns false, without calling the callback, when a download is already running. A true result
// means the repair was started, not that it succeeded.
bool ResAutoDownloadManager::StartDownload4Err(Complete complete) {
    ResAutoDownloadManager& self = Instance();
    if (self.isDownloading) return false;
    // Must come before DownloadErr, which can call back immediately; set afterwards, the flag
    // would stay on with nothing running.
    self.isDownloading = true;
    const std::string name = KeyValueStore::Instance().GetText(kErrResKey, "");
    Ref<ResAutoDownloadManager> me(self);
    self.DownloadErr(name, GetDownloadedChapter(), [me, complete](bool ok) {
        // A failed repair keeps the name, so the next start or message tries it again.
        if (ok) KeyValueStore::Instance().SetText(kErrResKey, "");
        if (ResAutoDownloadManager* m = me.TryGet()) m->isDownloading = false;
        if (complete) complete(ok);
    });
    return true;
}

void ResAutoDownloadManager::StopDownload() {
    // With no instance there is nothing to stop.
    if (!HasInstance()) return;
    ResAutoDownloadManager& self = Instance();
    if (!self.isDownloading) return;
    // Cleared before the stop call, so it stays cleared even if that call throws.
    self.isDownloading = false;
    try {
        ResourcePacks::Instance().StopUpdateResources();
    } catch (const std::exception& e) {
        Log::Warning("Download stop error : {}", e.what());
    }
}

} // namespace brindle
