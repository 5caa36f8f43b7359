// The update chain's arithmetic: which chapter an update must reach and when the player's chapter
// demands one, the chapter marks that only grow and land one a frame, and the download progress.
#include "BootFixture.h"

#include "engine/data/LoopbackServer.h"

#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/boot/UpdateResourceForm.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureSplash.h"
#include "game/core/procedures/ProcedureHome.h"
#include "framework/BehaviourTree.h"
#include "game/playerdata/BaseURL.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/procedures/UpdateChainProcedures.h"
#include "game/makeover/TaskDialog.h"

#include "engine/asset/ResourcePacks.h"
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/PackHash.h"
#include "engine/pack/VersionList.h"
#include "engine/io/KeyValueStore.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace brindle;

namespace {

// The live build record is set to B = 1, the last chapter shipped, and T = 2, the chapter that
// triggers an update; the expected numbers in the tests below are worked out from these two.
// Together with the player's chapter and the two stored marks, downloaded and downloading, they
// decide what must be fetched.
class ContentUpdate : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        BuildInfo& build = GameEntry::BuiltinData().MutableBuildInfo();
        build.BuildInChapters = 1;
        build.TriggerUpdateChapterId = 2;
        // Deleted after the base set-up, so a mark written by an action still queued when its
        // settling frames ran is removed too. With no mark stored, the next read falls back to the
        // shipped chapter.
        for (std::string_view key : {ResAutoDownloadManager::DOWNLOADED_CHAPTER, ResAutoDownloadManager::DOWNLOADING_CHAPTER})
            KeyValueStore::Instance().Delete(key);
    }
    // The saved story part the chapter questions read before the save proxies exist.
    static void AtChapter(int chapter) {
        // Doubled braces are literal ones in a format string: AtChapter(3) stores
        // {"LegendData":{"PartID":3}}.
        KeyValueStore::Instance().SetText("UserProxy", fmt::format(R"({{"LegendData":{{"PartID":{}}}}})", chapter));
    }
};

// Two answers are checked for each state: the chapter an update must reach, and whether the player
// is held up until it is there. With C = 3, past T, the target is B + 3 = 4: a downloaded mark of
// 2 falls short and one of 4 does not. With C = 1 the target is just the downloading mark, 3 in
// the second case, and nothing is demanded.
TEST_F(ContentUpdate, TheUpdateChapterFollowsTheTriggerChapter) {
    struct Case {
        int current, downloaded, downloading, update;
        bool needed;
    };
    // B = 1 shipped, T = 2 the trigger: at T the next chapter must be there, past it up to B + 3.
    const Case cases[] = {
        {1, 1, 1, 1, false}, {1, 1, 3, 3, false},   // before T nothing is required
        {2, 1, 1, 2, true},  {2, 2, 2, 2, false},   // at T: chapter B + 1
        {3, 2, 2, 4, true},  {3, 4, 4, 4, false},   // past T: chapters up to B + 3
        {3, 1, 1, 4, true},
    };
    for (const Case& c : cases) {
        AtChapter(c.current);
        KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADED_CHAPTER, c.downloaded);
        KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADING_CHAPTER, c.downloading);
        // Confirms that the stored text was read as the player's chapter, so a failure in the next
        // two lines is about the arithmetic and not about the save.
        EXPECT_EQ(ResUpdateManager::Instance().ChapterId(), c.current);
        EXPECT_EQ(ResAutoDownloadManager::GetUpdateChapter(), c.update) << "C=" << c.current << " D=" << c.downloaded;
        EXPECT_EQ(ResAutoDownloadManager::NeedDownloadUIAsset(), c.needed) << "C=" << c.current << " D=" << c.downloaded;
    }
}

TEST_F(ContentUpdate, AFreshInstallStoresTheShippedChapterAndMarksOnlyGrowOneAFrame) {
    EXPECT_EQ(ResAutoDownloadManager::GetDownloadedChapter(), 1);
    EXPECT_EQ(KeyValueStore::Instance().GetInt(ResAutoDownloadManager::DOWNLOADED_CHAPTER, 0), 1) << "the first read stores it";
    // These calls only queue an action, and the stored mark stays as it is until a frame runs it.
    ResAutoDownloadManager::UpdateDownloadedChapter(5);
    ResAutoDownloadManager::UpdateDownloadedChapter(3);
    ResAutoDownloadManager::UpdateDownloadingChapter(4);
    // The request for 3 is queued although 5 is ahead of it. The comparison with the stored mark
    // therefore has to happen when the action runs; at queuing time the mark was still 1 and 3
    // would have passed.
    EXPECT_EQ(ResAutoDownloadManager::Instance().QueuedActions(), 3u);
    Frame();
    EXPECT_EQ(ResAutoDownloadManager::GetDownloadedChapter(), 5);
    EXPECT_EQ(ResAutoDownloadManager::Instance().QueuedActions(), 2u);
    // This frame is spent on the request for 3, which changes nothing because 5 is already stored.
    // A rejected request still uses up its frame, so the downloading mark has to wait for the
    // third.
    Frame();
    EXPECT_EQ(ResAutoDownloadManager::GetDownloadedChapter(), 5) << "never lowered";
    Frame();
    EXPECT_EQ(ResAutoDownloadManager::GetDownloadingChapter(), 4);
    EXPECT_EQ(ResAutoDownloadManager::Instance().QueuedActions(), 0u);
}

TEST_F(ContentUpdate, ABackgroundStartAtTheLastChapterFetchesNothingAndEnds) {
    KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADED_CHAPTER, 6);   // "MaxChapter" is 6 here
    ResAutoDownloadManager::StartDownload();
    // The flag is up as soon as the start returns, even when there turns out to be nothing to
    // fetch. It falls when the end queued by the worker runs on the main thread.
    EXPECT_TRUE(ResAutoDownloadManager::Instance().IsDownloading());
    ResAutoDownloadManager::StartDownload();   // a second start meanwhile does nothing
    // The worker thread queues the end; the main thread runs it on a later frame.
    for (int i = 0; i < 200 && ResAutoDownloadManager::Instance().IsDownloading(); ++i) {
        // The sleep gives the worker real time and the frame lets the main thread take its queued
        // action; neither is enough alone. 200 rounds of 5 ms bound the wait at about a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_FALSE(ResAutoDownloadManager::Instance().IsDownloading());
    // The mark was deleted in SetUp, so 1 is the shipped chapter used as the fallback. Had a
    // chapter been started, a higher number would be stored.
    EXPECT_EQ(ResAutoDownloadManager::GetDownloadingChapter(), 1) << "nothing was started";
}

TEST_F(ContentUpdate, TheSplashShowsTheCheckingProgressUntilTheHeldAnswerComes) {
    // Set by the test and polled by the server's handler on another thread, hence atomic. It is
    // declared before the server because the handler holds a reference to it.
    std::atomic<bool> release{false};
    test::LoopbackServer server([&release](const test::LoopbackServer::Request&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return test::LoopbackServer::Reply{200, "", "{\"code\":1,\"message\":\"held\"}"};
    });
    BaseURL::SetAddresses(server.Url(""), server.Url(""));
    Http::Attach();
    Http::SetOffline(false);
    // The pack mode and the updatable switch below give the splash a version step to wait for.
    // Both are process-wide, as is the offline switch, and all are put back at the end of the
    // test.
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::AssetPack);
    ResUpdateManager::SetUpdatable(true);
    TemplateLibrary::Instance().AddSource(std::string(UpdateResourceForm::Template),
                                          "<Node name=\"UpdateResourceForm\"><UpdateResourceForm m_Process=\"Bar\" m_desc=\"Text\"/>"
                                          "<Node name=\"Bar\"><Slider/></Node><Node name=\"Text\"><Label/></Node></Node>");
    StartAt<ProcedureLaunch>();
    Frame();
    ASSERT_TRUE(GameFramework::Instance().Procedure().IsCurrent<ProcedureSplash>());
    auto progress = [] {
        UpdateResourceForm* form = ResUpdateManager::Instance().LoadingForm();
        // Minus one is no possible progress, so a form that is missing fails the comparison below
        // instead of being dereferenced.
        return form ? form->Progress() : -1.f;
    };
    for (int i = 0; i < 40; ++i) Frame(0.1f);   // 4 s
    // Half after 4 s of game time. The frames advance the clock without waiting in real time, and
    // the server goes on holding its answer.
    EXPECT_NEAR(progress(), 0.5f, 0.02f);
    EXPECT_EQ(ResUpdateManager::Instance().LoadingForm()->m_desc.TryGet()->Text(), "Checking for updates...");
    for (int i = 0; i < 50; ++i) Frame(0.1f);   // 9 s, answer still held
    // After 9 s the bar stands at 0.99 and goes no further by time alone. The value 1 is kept for
    // the answer, as the check after the release shows.
    EXPECT_FLOAT_EQ(progress(), 0.99f);
    EXPECT_TRUE(GameFramework::Instance().Procedure().IsCurrent<ProcedureSplash>());
    release = true;
    auto& splash = *GameFramework::Instance().Procedure().GetProcedure<ProcedureSplash>();
    // WaitForTransfers gives the transfer real time to arrive, and the frame then lets the splash
    // act on it. The version step counts as done even though this answer carries no version
    // record.
    for (int i = 0; i < 100 && !splash.VersionStepDone(); ++i) {
        Http::WaitForTransfers(1.0);
        Frame();
    }
    EXPECT_TRUE(splash.VersionStepDone());
    for (int i = 0; i < 5 && GameFramework::Instance().Procedure().IsCurrent<ProcedureSplash>(); ++i) Frame();
    EXPECT_FALSE(GameFramework::Instance().Procedure().IsCurrent<ProcedureSplash>()) << "the answer ends the version step";
    EXPECT_FLOAT_EQ(progress(), 1.f);
    // The version check asks again (the answer was no record); let that one finish too.
    for (int i = 0; i < 20 && Http::InFlightCount() > 0; ++i) {
        Http::WaitForTransfers(1.0);
        Frame();
    }
    // The unusable answer may have brought up the network window, so it is closed before the
    // procedures stop and the shared switches go back to their defaults.
    NetworkErrorUI::CloseDialog();
    GameFramework::Instance().Procedure().Shutdown();
    ResUpdateManager::Instance().CloseLoadingForm();
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::Editor);
    ResUpdateManager::SetUpdatable(false);
    Http::SetOffline(true);
}

TEST_F(ContentUpdate, TheChapterFilterCoversTheChaptersThePlayerNeedsOrIsLifted) {
    // A read-only store with nothing in it: enough for the packs to count as the content's source.
    const std::filesystem::path store = m_root / "store";
    std::filesystem::create_directories(store);
    std::ofstream(store / "GameFrameworkReadOnly.dat") << R"({"InternalResourceVersion":1,"Packs":[]})";
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::AssetPack);
    ResourcePacks::Instance().SetReadOnlyPath(store.string());
    ResourcePacks::Instance().SetReadWritePath((m_root / "rw").string());
    ASSERT_TRUE(ResourcePacks::Instance().InitResources());
    ResUpdateManager& update = ResUpdateManager::Instance();
    // The version record is filled in by hand, standing in for the server's answer.
    // PackedResources belong to every player, while ChapterResources list the packs of each
    // chapter under its number.
    update.Version = VersionInfo{};
    update.Version->PackedResources = {"art"};
    update.Version->ChapterResources = {{"1", {"chapter01"}}, {"2", {"chapter02"}}, {"3", {"chapter03"}}, {"4", {"chapter04"}}, {"5", {"chapter05"}}};
    struct Case {
        int current, downloaded;
        bool all;
        std::vector<std::string> filter;
    };
    const std::vector<std::string> none;
    // With C = 3 and D = 3 the player is not past the downloads, so the filter is used, and it
    // reaches B + 3 = 4: chapter04 is listed before it is downloaded and chapter05 stays out. With
    // C = 1 the downloading mark of 1 limits it to chapter01. The shared pack "art" comes first in
    // both.
    const Case cases[] = {
        // Past the downloaded chapter: every pack is checked, the filter left as it was.
        {2, 1, true, none},
        // At chapter 3 with 3 downloaded: chapters up to B + 3 = 4.
        {3, 3, false, {"art", "chapter01", "chapter02", "chapter03", "chapter04"}},
        // Before the trigger: the chapters already started.
        {1, 1, false, {"art", "chapter01"}},
    };
    for (const Case& c : cases) {
        AtChapter(c.current);
        KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADED_CHAPTER, c.downloaded);
        KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADING_CHAPTER, c.downloaded);
        // Emptied before each case. The first case expects an empty filter because CheckFilter
        // must not touch it there, and a leftover from another case would blur that.
        ResourcePacks::Instance().SetFilter({});
        update.CheckFilter();
        EXPECT_EQ(update.HasCheckAll, c.all) << "C=" << c.current << " D=" << c.downloaded;
        EXPECT_EQ(ResourcePacks::Instance().Filter(), c.filter) << "C=" << c.current << " D=" << c.downloaded;
    }
    // The debug panel's switch takes every pack whatever the chapter.
    ResUpdateManager::DEBUG_UpdateAllRes = true;
    // The last case had the same chapter and marks and left HasCheckAll false, so the true
    // expected here can come only from the switch.
    AtChapter(1);
    update.CheckFilter();
    EXPECT_TRUE(update.HasCheckAll);
    ResUpdateManager::DEBUG_UpdateAllRes = false;
    // The record, the packs and the load mode are all shared state; left in place, they would make
    // the next test look for its content in packs.
    update.Version.reset();
    ResourcePacks::Instance().Reset();
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::Editor);
}

// The question is asked before a task is started: would it lead the player into a chapter that is
// not there yet? It is answered yes only if the task can be paid for, since one the player cannot
// afford leads nowhere.
TEST_F(ContentUpdate, ATaskAtTheEndOfTheDownloadedChaptersAsksForTheNextOneFirst) {
    // B = 1 shipped, T = 2; no story rows here, so the downloaded chapter's last section is the
    // build's own task section, 20. Trigger sections 30 (wants chapter B + 1) and 40 (B + 3).
    BuildInfo& build = GameEntry::BuiltinData().MutableBuildInfo();
    build.BuildInTaskId = 20;
    build.TriggerTaskId = 30;
    build.TriggerTaskId2 = 40;
    AtChapter(1);
    // `downloaded` and `downloading` are written to the stored marks and `checkedAll` to the
    // update manager; `section` and `coins` go straight into the call.
    struct Case {
        const char* what;
        bool checkedAll;
        int section, coins, downloaded, downloading;
        bool asks;
    };
    // For section 20 the two marks are compared: 1 downloaded with 2 downloading asks, 1 with 1
    // does not. The trigger sections compare the downloaded mark with a fixed chapter instead: 30
    // wants B + 1 = 2, so 1 asks and 2 does not; 40 wants B + 3 = 4, so 3 asks and 4 does not.
    const Case cases[] = {
        {"last downloaded section, next chapter on its way", false, 20, 50, 1, 2, true},
        {"every pack checked this run", true, 20, 50, 1, 2, false},
        {"coins short", false, 20, 49, 1, 2, false},
        {"another section", false, 21, 500, 1, 2, false},
        {"nothing newer to fetch", false, 20, 50, 1, 1, false},
        {"at the last chapter", false, 20, 50, 6, 6, false},
        {"trigger section, chapter B + 1 missing", false, 30, 50, 1, 2, true},
        {"trigger section, chapter B + 1 there", false, 30, 50, 2, 3, false},
        {"second trigger, chapter B + 3 missing", false, 40, 50, 3, 4, true},
        {"second trigger, chapter B + 3 there", false, 40, 50, 4, 5, false},
    };
    for (const Case& c : cases) {
        ResUpdateManager::Instance().HasCheckAll = c.checkedAll;
        KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADED_CHAPTER, c.downloaded);
        KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADING_CHAPTER, c.downloading);
        // The third argument is the task's price. Coins of exactly 50 are enough, and 49 are one
        // short.
        EXPECT_EQ(TaskDialog::NeedsNextChapter(c.section, c.coins, 50), c.asks) << c.what;
    }
}

TEST_F(ContentUpdate, APreloadMissingItsChapterPacksChecksAgainThenComesBackOnce) {
    // A player at chapter 3 whose downloads reached chapter 2, on packs, not every pack checked.
    AtChapter(3);
    KeyValueStore::Instance().SetInt(ResAutoDownloadManager::DOWNLOADED_CHAPTER, 2);
    // The first visit runs in the load mode that reads the package folder, so it can finish its
    // loads before the packs are brought in.
    StartAt<ProcedurePreload>();
    ProcedureFsm& procedures = GameFramework::Instance().Procedure();
    ProcedurePreload& preload = *procedures.GetProcedure<ProcedurePreload>();
    // At most 300 frames, 5 s of game time, for both conditions: the loads can be done before the
    // page is up, and the click below needs the page.
    for (int i = 0; i < 5 * 60 && !(preload.LoadsDone() && preload.Page()); ++i) Frame();
    ASSERT_TRUE(preload.LoadsDone());
    ASSERT_NE(preload.Page(), nullptr);

    // The packs come on once this visit's loads are in: an empty read-only store is the source.
    const std::filesystem::path store = m_root / "store";
    std::filesystem::create_directories(store);
    std::ofstream(store / "GameFrameworkReadOnly.dat") << R"({"InternalResourceVersion":1,"Packs":[]})";
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::AssetPack);
    ResourcePacks::Instance().SetReadOnlyPath(store.string());
    ResourcePacks::Instance().SetReadWritePath((m_root / "rw").string());
    ASSERT_TRUE(ResourcePacks::Instance().InitResources());
    ResUpdateManager::SetUpdatable(true);
    ResUpdateManager& update = ResUpdateManager::Instance();
    update.Version = VersionInfo{};
    update.Version->PackedResources = {"art"};
    // If every pack had been checked in this run, there would be nothing left to check again, so
    // the flag has to be down for the preload to turn back.
    update.HasCheckAll = false;
    // Cleared so that its absence means something later: it must still be null after the first
    // leave and present after the second.
    Blackboard::DestroyGlobal();
    TemplateLibrary::Instance().AddSource(std::string(UpdateResourceForm::Template),
                                          "<Node name=\"UpdateResourceForm\"><UpdateResourceForm m_Process=\"Bar\" m_desc=\"Text\"/>"
                                          "<Node name=\"Bar\"><Slider/></Node><Node name=\"Text\"><Label/></Node></Node>");

    // Playing is what makes the preload leave. The player's chapter 3 is beyond the downloaded 2,
    // so it leaves for the resource check and not for home.
    preload.Page()->OnClick_BtnPlay();
    for (int i = 0; i < 60 && !procedures.IsCurrent<ProcedureCheckResources>(); ++i) Frame();
    ASSERT_TRUE(procedures.IsCurrent<ProcedureCheckResources>()) << "the preload sent the start back into the check";
    EXPECT_EQ(update.Boot, BootType::Recheck);
    EXPECT_FALSE(procedures.HasData(ProcedurePreload::JumpLoad)) << "read and removed as the preload was left";
    EXPECT_FALSE(GameFramework::Instance().DataTable().HasDataTable("Scene")) << "the loaded tables were dropped";
    // Nothing of the first visit may survive into the second: the proxies were not created and the
    // tables are gone, so the second visit loads everything anew and creates the proxies once.
    EXPECT_FALSE(preload.ProxiesCreated());
    EXPECT_EQ(Blackboard::Global(), nullptr) << "the leave steps (the SDK, the guides) did not run";

    // The check finds nothing missing; the second visit loads from the folder again.
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::Editor);
    // Turned off together with the pack mode, so the second visit finds no reason to go back and
    // the start can reach home within the 600 frames allowed.
    ResUpdateManager::SetUpdatable(false);
    ASSERT_TRUE(RunUntil<ProcedureHome>(10 * 60));
    EXPECT_TRUE(preload.ProxiesCreated());
    EXPECT_TRUE(GameFramework::Instance().DataTable().HasDataTable("Scene"));
    EXPECT_NE(Blackboard::Global(), nullptr) << "the leave steps ran once, on the way home";
    update.Version.reset();
    ResourcePacks::Instance().Reset();
}

// Follows one update through a failure. The pack that ran out of tries brings up the window, a
// later success takes it down again, and the others still arrive, but the update as a whole counts
// as unsuccessful and returns to the check.
TEST_F(ContentUpdate, APackOutOfTriesShowsTheNetworkWindowUntilAnotherPackArrivesAndTheUpdateChecksAgain) {
    // Version 2 lists three packs, fetched one after another: the first fails every try, the
    // next two are held by the server until the test lets each go.
    Http::Attach();
    Http::SetOffline(false);
    // What the version list says about a pack, next to the compressed bytes the server sends for
    // it.
    struct Served {
        packs::PackRecord record;
        std::string sent;
    };
    std::map<std::string, Served> packsByName;
    packs::VersionList remote;
    remote.internalResourceVersion = 2;
    for (const char* name : {"alpha", "bravo", "charlie"}) {
        Served b;
        const std::string plain = packs::WritePack({{std::string("Art/") + name + ".png", name}});
        b.record.name = name;
        b.record.length = static_cast<int64_t>(plain.size());
        // The length and hash are recorded twice, for the plain pack and for the compressed bytes
        // sent. The plain hash is also part of the file name in the request, so the server builds
        // its paths from the same record.
        b.record.hashCode = packs::Hash32(plain);
        b.sent = packs::Deflate(plain);
        b.record.compressedLength = static_cast<int64_t>(b.sent.size());
        b.record.compressedHashCode = packs::Hash32(b.sent);
        b.record.assets = {std::string("Art/") + name + ".png"};
        // Has to come before the move on the next line, which leaves `b` without its record.
        remote.Put(b.record);
        packsByName[name] = std::move(b);
    }
    std::atomic<bool> releaseBravo{false}, releaseCharlie{false};
    test::LoopbackServer server([&](const test::LoopbackServer::Request& r) {
        for (const auto& [name, b] : packsByName) {
            // The path is built the way the downloader asks for it. A request matching none of the
            // three packs falls through to the 404 below, so a wrong name shows up as a failed
            // download and not as a hang.
            if (r.path != "/c/" + packs::HashedFileName(name, "dat", b.record.hashCode)) continue;
            // Refused on each try, so this pack uses up its retries while the other two can still
            // succeed.
            if (name == "alpha") return test::LoopbackServer::Reply{500, "", "no"};
            std::atomic<bool>& release = name == "bravo" ? releaseBravo : releaseCharlie;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return test::LoopbackServer::Reply{200, "", b.sent};
        }
        return test::LoopbackServer::Reply{404, "", "missing"};
    });
    // Declared after the server and so destroyed before it. If an assertion ends the test early,
    // the flags are set first and a handler still waiting in its loop can return before the server
    // goes away.
    struct Release {
        std::atomic<bool>& a;
        std::atomic<bool>& b;
        ~Release() { a = b = true; }
    } releaseAtEnd{releaseBravo, releaseCharlie};

    const std::filesystem::path store = m_root / "store";
    std::filesystem::create_directories(store);
    // The shipped list is version 1 with no packs, so all three packs of version 2 are missing on
    // disk. That is where the expected count of 3 comes from.
    packs::VersionList shipped;
    shipped.internalResourceVersion = 1;
    std::ofstream(store / std::string(packs::kReadOnlyListName), std::ios::binary) << packs::WriteVersionList(shipped);
    ResourcePacks& resources = ResourcePacks::Instance();
    resources.Reset();
    resources.SetReadOnlyPath(store.string());
    resources.SetReadWritePath((m_root / "rw").string());
    resources.SetUpdatePrefixUri(server.Url("/c/"));
    // A low retry count makes the failing pack give up soon, well within the limit of runUntil.
    resources.retryCount = 1;
    ASSERT_TRUE(resources.InitResources());
    const std::string listText = packs::WriteVersionList(remote), listSent = packs::Deflate(listText);
    // The list travels compressed, so the install takes length and hash for both forms: the plain
    // text first, then the bytes as sent.
    ASSERT_TRUE(resources.InstallVersionList(listSent, int32_t(listText.size()), packs::Hash32(listText), int32_t(listSent.size()),
                                             packs::Hash32(listSent)));
    int toFetch = 0;
    // The count is tested on the very next line, so the callback must have run by the time
    // CheckResources returns.
    resources.CheckResources([&toFetch](const PackCheckResult& r) { toFetch = r.updateCount; });
    ASSERT_EQ(toFetch, 3);
    TemplateLibrary::Instance().AddSource(std::string(UpdateResourceForm::Template),
                                          "<Node name=\"UpdateResourceForm\"><UpdateResourceForm m_Process=\"Bar\" m_desc=\"Text\"/>"
                                          "<Node name=\"Bar\"><Slider/></Node><Node name=\"Text\"><Label/></Node></Node>");

    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::AssetPack);
    ProcedureFsm& procedures = GameFramework::Instance().Procedure();
    StartAt<ProcedureUpdateResources>();
    auto runUntil = [](const std::function<bool()>& done) {
        // The sleep leaves real time for the server and the transfers, and the frame delivers
        // their results. 600 rounds are at least 1.2 s of real time and 10 s of game time.
        for (int i = 0; i < 600 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        return done();
    };
    ASSERT_TRUE(runUntil([] { return NetworkErrorUI::IsRequested(); })) << "the first pack ran out of tries";
    // One failed pack does not end the update. The procedure remains current until the packs still
    // on their way are settled.
    EXPECT_TRUE(procedures.IsCurrent<ProcedureUpdateResources>()) << "while the second pack is still coming";
    releaseBravo = true;
    // No button is pressed here: the arrival of bravo alone withdraws the request for the window.
    ASSERT_TRUE(runUntil([] { return !NetworkErrorUI::IsRequested(); })) << "the second pack's success puts the window away";
    EXPECT_TRUE(procedures.IsCurrent<ProcedureUpdateResources>()) << "while the third is still coming";
    EXPECT_TRUE(resources.HasAsset("Art/bravo.png"));
    releaseCharlie = true;
    ASSERT_TRUE(runUntil([&] { return !procedures.IsCurrent<ProcedureUpdateResources>(); }));
    // With charlie in, nothing is pending, but alpha never came. The procedure therefore goes back
    // to the check, where the missing pack can be found again.
    EXPECT_TRUE(procedures.IsCurrent<ProcedureCheckResources>()) << "the update ended unsuccessfully: it checks again";
    EXPECT_TRUE(resources.HasAsset("Art/charlie.png"));
    EXPECT_FALSE(resources.HasAsset("Art/alpha.png"));
    procedures.Shutdown();
    NetworkErrorUI::CloseDialog();
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::Editor);
    resources.Reset();
}

// A stopped download must give up its busy state at once, or later starts would be turned away as
// second starts. The test stops one in mid-transfer, then runs a repair and a fresh download to
// the end.
TEST_F(ContentUpdate, AChapterDownloadStoppedByACheckEndsSoLaterDownloadsAndRepairsMayStart) {
    // Chapter 2's pack is held by the server until the test lets it go.
    Http::Attach();
    Http::SetOffline(false);
    const std::string plain = packs::WritePack({{"Chapters/2/a.json", "{}"}});
    packs::PackRecord record;
    record.name = "chapter02";
    record.length = static_cast<int64_t>(plain.size());
    record.hashCode = packs::Hash32(plain);
    const std::string sent = packs::Deflate(plain);
    record.compressedLength = static_cast<int64_t>(sent.size());
    record.compressedHashCode = packs::Hash32(sent);
    record.assets = {"Chapters/2/a.json"};
    std::atomic<bool> release{false};
    test::LoopbackServer server([&](const test::LoopbackServer::Request& r) {
        if (r.path != "/c/" + packs::HashedFileName("chapter02", "dat", record.hashCode)) return test::LoopbackServer::Reply{404, "", "missing"};
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return test::LoopbackServer::Reply{200, "", sent};
    });
    // Destroyed before the server, which is declared earlier, so the handler is let go even when
    // an assertion leaves the test early.
    struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }
    } releaseAtEnd{release};

    const std::filesystem::path store = m_root / "store";
    std::filesystem::create_directories(store);
    // Chapter 2's pack is only in the newer list, so it is known to the client but not on disk,
    // and its download is a real transfer.
    packs::VersionList shipped, remote;
    shipped.internalResourceVersion = 1;
    remote.internalResourceVersion = 2;
    remote.Put(record);
    std::ofstream(store / std::string(packs::kReadOnlyListName), std::ios::binary) << packs::WriteVersionList(shipped);
    ResourcePacks& resources = ResourcePacks::Instance();
    resources.Reset();
    resources.SetReadOnlyPath(store.string());
    resources.SetReadWritePath((m_root / "rw").string());
    resources.SetUpdatePrefixUri(server.Url("/c/"));
    ASSERT_TRUE(resources.InitResources());
    const std::string listText = packs::WriteVersionList(remote), listSent = packs::Deflate(listText);
    ASSERT_TRUE(resources.InstallVersionList(listSent, int32_t(listText.size()), packs::Hash32(listText), int32_t(listSent.size()),
                                             packs::Hash32(listSent)));
    ResUpdateManager& update = ResUpdateManager::Instance();
    VersionInfo version;
    version.InternalResourceVersion = 2;
    // Links chapter 2 to its pack. With chapter 1 shipped, 2 is the next chapter a background
    // start goes for.
    version.ChapterResources = {{"2", {"chapter02"}}};
    update.Version = version;
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::AssetPack);
    auto runUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        return done();
    };
    ResAutoDownloadManager& downloads = ResAutoDownloadManager::Instance();
    // A last chapter of 4 leaves room above the shipped one; at or past the last chapter the start
    // would end without fetching. TearDown removes the entry with the other configs.
    GameFramework::Instance().Config().AddConfig("MaxChapter", "4");

    ResAutoDownloadManager::StartDownload();
    // Waits until the transfer is really running. A check made earlier could find nothing to stop
    // and the test would prove nothing.
    ASSERT_TRUE(runUntil([&] { return resources.Updating(); })) << "chapter 2 is on its way";
    // A check meanwhile (the settings' upgrade, the preload) stops the running download.
    ResourceExtension::CheckResourcesHotBoot({});
    // Checked without a frame in between, so the flag has to fall within the call and not through
    // a queued action.
    EXPECT_FALSE(downloads.IsDownloading()) << "the stopped download is over";
    // The queue is emptied before the mark is read. Otherwise an action still waiting could store
    // chapter 2 after the next line had already passed.
    EXPECT_TRUE(runUntil([] { return ResAutoDownloadManager::Instance().QueuedActions() == 0; }));
    EXPECT_EQ(ResAutoDownloadManager::GetDownloadedChapter(), 1) << "a stopped chapter is not marked downloaded";

    // A repair is taken, and so is the next chapter download; with the server answering both end.
    release = true;
    bool repaired = false;
    // The return value says whether the repair was accepted, the callback how it ended. `repaired`
    // is captured by reference, so the wait below must see the end before the variable may go out
    // of scope.
    EXPECT_TRUE(ResAutoDownloadManager::StartDownload4Err([&](bool ok) { repaired = ok; }));
    EXPECT_TRUE(runUntil([&] { return !downloads.IsDownloading(); }));
    EXPECT_TRUE(repaired);
    ResAutoDownloadManager::StartDownload();
    // Waits for the mark and not for the flag, because the mark is written by a queued action on a
    // frame. Once it is stored the download must be over as well.
    EXPECT_TRUE(runUntil([] { return ResAutoDownloadManager::GetDownloadedChapter() == 2; }));
    EXPECT_FALSE(downloads.IsDownloading());
    EXPECT_TRUE(resources.HasAsset("Chapters/2/a.json"));

    update.Version.reset();
    GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::Editor);
    resources.Reset();
}

// The sum is 600 + 399 = 999 of 1000, or 0.999. As a percentage that is 99.9, shown as 99, so the
// text says 100 only when everything has arrived.
TEST(UpdateProgress, IsTheSummedLengthsOverTheTotalCutNotRounded) {
    std::vector<UpdateLengthData> lengths;
    lengths.emplace_back("a.dat");
    lengths.emplace_back("b.dat");
    lengths[0].Length = 600;
    lengths[1].Length = 399;
    EXPECT_FLOAT_EQ(ProcedureUpdateResources::Progress(lengths, 1000), 0.999f);
    EXPECT_EQ(ProcedureUpdateResources::ProgressText(0.999f), "Downloading...  (99%)");
    EXPECT_EQ(ProcedureUpdateResources::ProgressText(1.f), "Downloading...  (100%)");
    EXPECT_EQ(ProcedureUpdateResources::Progress(lengths, 0), 0.f) << "a total of 0 is guarded";
    lengths[1].Length = 0;   // a pack that restarted counts from 0 again
    // With the second pack back at 0 the sum is 600 of 1000 and the text drops to 60%. Progress
    // keeps no highest value, so it may go down as well as up.
    EXPECT_EQ(ProcedureUpdateResources::ProgressText(ProcedureUpdateResources::Progress(lengths, 1000)), "Downloading...  (60%)");
}

TEST(VersionRequest, AppVersionDropsTheDots) {
    // The digits are run together without padding: the parts 2, 10 and 3 give 2103, four digits,
    // where 1.2.3 gives three.
    EXPECT_EQ(ResUpdateManager::AppVersionOf("2.10.3"), 2103);
    EXPECT_EQ(ResUpdateManager::AppVersionOf("1.2.3"), 123);
}

} // namespace
