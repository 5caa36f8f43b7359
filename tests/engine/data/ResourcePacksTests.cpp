// The pack resource manager: a check finds what differs from the remote list (inside the chapter
// filter), the updater installs only packs whose figures are the list's, a failure of any kind
// keeps the old pack and list, and a damaged pack on disk says so in the words the repair reads.
#include "LoopbackServer.h"
#include "TempFolder.h"

#include "engine/asset/ResourcePacks.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/WriteHook.h"
#include "engine/net/Http.h"
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/PackHash.h"
#include "engine/pack/VersionList.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace brindle::test {
namespace {

// Runs one engine frame with the phases in their fixed order, after moving the clock on by a
// sixtieth of a second. The waiting loops call it after each wait for transfers, so that work done
// in the phases gets its turn.
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// A pack in its two forms: `stored` is what lies on disk, `sent` is the same bytes deflated as the
// server hands them out. The record carries a length and a hash for the plain pack and for the
// sent form.
struct Built {
    packs::PackRecord record;
    std::string stored, sent;
};

// The order of steps matters. Length and hash are taken from the plain pack, the plain hash then
// keys the XOR of a binary pack, and the result is deflated and hashed again. So one pair of
// figures describes the bytes that travel and the other the pack after inflating and decoding.
Built MakePack(const std::string& name, std::map<std::string, std::string, std::less<>> files, packs::LoadType type = packs::LoadType::Plain) {
    Built b;
    const std::string plain = packs::WritePack(files);
    b.record.name = name;
    b.record.loadType = type;
    b.record.length = static_cast<int64_t>(plain.size());
    b.record.hashCode = packs::Hash32(plain);
    b.stored = plain;
    // The XOR works in place on the stored copy, and its key is the plain hash, so that hash must
    // be set in the record before this line.
    if (type == packs::LoadType::Binary) packs::XorWithKey(b.stored, b.record.hashCode);
    b.sent = packs::Deflate(b.stored);
    b.record.compressedLength = static_cast<int64_t>(b.sent.size());
    b.record.compressedHashCode = packs::Hash32(b.sent);
    for (const auto& [path, bytes] : files) b.record.assets.push_back(path);
    return b;
}

// Each test starts with version 1 shipped in the read-only folder, version 2 waiting on the server
// and nothing downloaded yet. The manager is initialised, but the remote list is not installed; a
// test does that itself when it needs it.
class PackResources : public ::testing::Test {
protected:
    void SetUp() override {
        Http::Attach();
        readOnly = store.Path() + "/ro";
        readWrite = store.Path() + "/rw";
        std::filesystem::create_directories(readOnly);
        // Both art packs have the same name and asset path, and their contents are equally long
        // (11 bytes), so the reading tests can tell them apart only by the text they get back.
        oldArt = MakePack("art", {{"Art/bg.png", "old picture"}});
        newArt = MakePack("art", {{"Art/bg.png", "new picture"}});
        tables = MakePack("tables", {{"DataTables/Item.bytes", "rows"}}, packs::LoadType::Binary);
        chapter1 = MakePack("chapter01", {{"Chapters/1/a.json", "{}"}});
        chapter2 = MakePack("chapter02", {{"Chapters/2/a.json", "{}"}});
        // Shipped: the old art and the tables.
        packs::VersionList shipped;
        shipped.internalResourceVersion = 1;
        // The packs go to disk in their stored form, not deflated, since a shipped pack is read
        // straight from its file.
        for (const Built* b : {&oldArt, &tables}) {
            shipped.Put(b->record);
            ASSERT_TRUE(FileIo::WriteAtomic(readOnly + "/" + b->record.FileName(), b->stored));
        }
        ASSERT_TRUE(FileIo::WriteAtomic(readOnly + "/" + std::string(packs::kReadOnlyListName), packs::WriteVersionList(shipped)));
        // Served: version 2 with the new art, the same tables and two chapters.
        remote.internalResourceVersion = 2;
        for (const Built* b : {&newArt, &tables, &chapter1, &chapter2}) {
            remote.Put(b->record);
            Serve(*b);
        }
        listText = packs::WriteVersionList(remote);
        listSent = packs::Deflate(listText);
        // The served name carries the hash of the plain list text, although the body behind it is
        // the deflated form.
        served["/c/" + packs::HashedFileName("GameFrameworkVersion", "dat", packs::Hash32(listText))] = listSent;

        ResourcePacks& p = Packs();
        // The manager is shared by the whole process, so what an earlier test left in it is
        // dropped first. The paths come next, because InitResources reads the shipped list from
        // them.
        p.Reset();
        p.SetReadOnlyPath(readOnly);
        p.SetReadWritePath(readWrite);
        p.SetUpdatePrefixUri(server.Url("/c/"));
        // One retry means two tries for each pack; the failure test below counts its events and
        // logged errors on that basis.
        p.retryCount = 1;
        ASSERT_TRUE(p.InitResources());
    }
    void TearDown() override {
        // The hook and the disk flag belong to the process too. They are cleared here because a
        // failed assertion may leave a test before it cleans up, and the next test would then meet
        // a full disk.
        Packs().Reset();
        WriteHook::Set({});
        FileIo::SetDiskFull(false);
    }
    static ResourcePacks& Packs() { return ResourcePacks::Instance(); }
    void Serve(const Built& b) {
        std::lock_guard lock(mutex);
        // Packs are served under a name made with their plain hash, so two versions of one pack
        // have different addresses. The lock is needed because the server thread reads the map.
        served["/c/" + packs::HashedFileName(b.record.name, "dat", b.record.hashCode)] = b.sent;
    }
    bool InstallList() {
        // The order is plain length, plain hash, compressed length, compressed hash. The casts
        // matter, as the sizes are size_t and the manager takes 32-bit lengths.
        return Packs().InstallVersionList(listSent, int32_t(listText.size()), packs::Hash32(listText), int32_t(listSent.size()),
                                          packs::Hash32(listSent));
    }
    PackCheckResult Check() {
        PackCheckResult out;
        // The result is returned straight after the call, so this helper relies on the check
        // calling back before it returns.
        Packs().CheckResources([&](const PackCheckResult& r) { out = r; });
        return out;
    }
    // Runs the update to its end; the events it raised go to `events`.
    bool Update(std::vector<std::string>* events = nullptr) {
        // Stays empty until the completion runs, which keeps "failed" apart from "never finished".
        std::optional<bool> result;
        // The callbacks are given by position, and the empty second one only keeps the later two
        // in place. They refer to the caller's event list, so the listener has to be removed
        // before this method returns.
        const int id = Packs().AddListener({
            [&](const std::string& n, int64_t) { if (events) events->push_back("start " + n); },
            [&](const std::string& n, int64_t) {},
            [&](const std::string& n, int64_t) { if (events) events->push_back("success " + n); },
            [&](const std::string& n, int retry, int total, const std::string&) {
                if (events) events->push_back("failure " + n + " " + std::to_string(retry) + "/" + std::to_string(total));
            },
        });
        Packs().UpdateResources([&](bool ok, const std::string&) { result = ok; });
        // The number of rounds is bounded so that a completion that never comes fails the test
        // instead of hanging it.
        for (int i = 0; i < 200 && !result; ++i) {
            Http::WaitForTransfers(5.0);
            Frame();
        }
        Packs().RemoveListener(id);
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }
    std::string Asset(const std::string& path) {
        auto bytes = Packs().ReadAsset(path);
        // A missing asset becomes a marker text, so tests can compare both outcomes with the same
        // plain check.
        return bytes ? *bytes : "<none>";
    }

    TempFolder store;
    std::string readOnly, readWrite;
    Built oldArt, newArt, tables, chapter1, chapter2;
    packs::VersionList remote;
    std::string listText, listSent;
    // Guards `served` and `alter`, which tests change while the server thread may be reading them.
    std::mutex mutex;
    std::map<std::string, std::string> served;
    // When set, it makes the answer for each known path in place of the ordinary one. Unknown
    // paths get their 404 before it is asked.
    std::function<LoopbackServer::Reply(const std::string& path, std::string body)> alter;
    // Declared last so that it is destroyed first: its destructor joins the thread that uses the
    // lock, the map and `alter`, and these must still exist then.
    LoopbackServer server{[this](const LoopbackServer::Request& r) {
        std::lock_guard lock(mutex);
        auto it = served.find(r.path);
        if (it == served.end()) return LoopbackServer::Reply{404, "", "missing"};
        // This runs with the lock held, so a test that wants to change `alter` waits for a slow
        // answer to finish. The bytes are passed by value, so changing them leaves the served pack
        // as it was.
        if (alter) return alter(r.path, it->second);
        return LoopbackServer::Reply{200, "", it->second};
    }};
};

TEST_F(PackResources, ShippedPacksReadBeforeAnyCheckAndBinaryPacksDecode) {
    EXPECT_EQ(Asset("Art/bg.png"), "old picture");
    // The tables are stored XORed, so "rows" comes out only if the reader undoes that with the
    // hash from the record.
    EXPECT_EQ(Asset("DataTables/Item.bytes"), "rows");
    EXPECT_EQ(Asset("Art/none.png"), "<none>");
    // The shipped list has version 1, yet it does not count here. The value becomes 2 in the next
    // test, once the update to the remote list is through.
    EXPECT_EQ(Packs().LastInternalResourceVersion(), 0);
}

TEST_F(PackResources, ACheckAndUpdateBringTheRemoteListsPacksAndNothingTwice) {
    ASSERT_TRUE(InstallList());
    EXPECT_TRUE(Packs().VersionListIsCurrent(2));
    const PackCheckResult check = Check();
    EXPECT_EQ(check.updateCount, 3);   // the new art and both chapters; the tables are shipped
    // The total adds up the deflated sizes, which is what would travel, not the sizes on disk.
    EXPECT_EQ(check.totalCompressedLength, newArt.record.compressedLength + chapter1.record.compressedLength + chapter2.record.compressedLength);
    EXPECT_FALSE(Packs().HasAsset("Art/bg.png"));   // registered, not ready
    std::vector<std::string> events;
    ASSERT_TRUE(Update(&events));
    // Events carry the file name, "art.dat", while records and filters use the bare "art". The
    // sequence also shows that each pack is finished before the next one starts.
    EXPECT_EQ(events, (std::vector<std::string>{"start art.dat", "success art.dat", "start chapter01.dat", "success chapter01.dat",
                                                 "start chapter02.dat", "success chapter02.dat"}));
    EXPECT_EQ(Asset("Art/bg.png"), "new picture");
    // The list on disk is read directly, to show that the new pack was recorded there and not just
    // held in memory.
    const auto downloaded = packs::ReadVersionList(*FileIo::Read(readWrite + "/" + std::string(packs::kReadWriteListName)));
    ASSERT_TRUE(downloaded);
    EXPECT_TRUE(downloaded->Find("art")->SameContent(newArt.record));
    // A second check has to find nothing to fetch and must leave the installed pack readable.
    EXPECT_EQ(Check().updateCount, 0);
    EXPECT_EQ(Asset("Art/bg.png"), "new picture");
    EXPECT_EQ(Packs().LastInternalResourceVersion(), 2);
}

TEST_F(PackResources, TheChapterFilterLeavesOtherOutdatedPacksUnregistered) {
    ASSERT_TRUE(InstallList());
    Packs().SetFilter({"art", "tables", "chapter01"});
    // Three packs differ from the remote list, but the filter lets only the art and the first
    // chapter through.
    EXPECT_EQ(Check().updateCount, 2);
    ASSERT_TRUE(Update());
    EXPECT_TRUE(Packs().HasAsset("Chapters/1/a.json"));
    EXPECT_FALSE(Packs().HasAsset("Chapters/2/a.json"));
    EXPECT_FALSE(Packs().Registered("chapter02"));
    Packs().SetFilter({});
    // With the filter taken away, the second chapter is the one pack still outstanding, as the
    // other two were installed above.
    EXPECT_EQ(Check().updateCount, 1);
}

TEST_F(PackResources, AFailedDownloadOrWriteKeepsTheOldPackAndList) {
    ASSERT_TRUE(InstallList());
    // An earlier version's art was downloaded before: its pack and the list naming it must
    // come through every failure byte for byte.
    const Built earlierArt = MakePack("art", {{"Art/bg.png", "earlier picture"}});
    // This list and its pack are put in the read-write folder by hand, so the failures below have
    // something older to preserve than an empty folder.
    packs::VersionList earlier;
    earlier.internalResourceVersion = 1;
    earlier.Put(earlierArt.record);
    const std::string listPath = readWrite + "/" + std::string(packs::kReadWriteListName);
    ASSERT_TRUE(FileIo::WriteAtomic(readWrite + "/art.dat", earlierArt.stored));
    ASSERT_TRUE(FileIo::WriteAtomic(listPath, packs::WriteVersionList(earlier)));
    // Only the art is let through, which keeps the count at 1 and the events to one pack in every
    // case.
    Packs().SetFilter({"art"});
    // The disk fills up once the new pack is written, so only the list after it fails.
    auto fullAfterThePack = [](WritePoint point, std::string_view name) {
        if (point == WritePoint::Write && name == "art.dat") FileIo::SetDiskFull(true);
    };
    // `errorsPerTry` is the number of errors one try puts in the log: 1 when the bytes do not
    // match the record, 2 when a write fails and 0 when the server answers with an error.
    struct Case {
        const char* what;
        std::function<LoopbackServer::Reply(const std::string&, std::string)> alter;
        bool diskFull;
        WriteHook::Callback hook;
        int errorsPerTry;
    };
    // The first case flips a bit and keeps the length, so only a hash can catch it. In both cases
    // with wrong bytes the server's Content-Length fits the altered body, so the transfer itself
    // succeeds and the manager has to notice from the record.
    const Case cases[] = {
        {"bytes altered, hash kept", [](const std::string&, std::string b) { b[b.size() / 2] ^= 1; return LoopbackServer::Reply{200, "", b}; }, false, {}, 1},
        {"more bytes than listed", [](const std::string&, std::string b) { return LoopbackServer::Reply{200, "", b + std::string(70000, 'x')}; }, false, {}, 1},
        {"server error", [](const std::string&, std::string) { return LoopbackServer::Reply{500, "", "no"}; }, false, {}, 0},
        {"disk full", nullptr, true, {}, 2},
        {"list write fails", nullptr, false, fullAfterThePack, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(mutex);
            alter = c.alter;
        }
        FileIo::SetDiskFull(c.diskFull);
        WriteHook::Set(c.hook);
        // Announced before the update runs, so that the final check can demand that no error
        // beyond these was logged. A failed write makes 2 × 2 = 4.
        Log::ExpectErrors(c.errorsPerTry * 2);   // the first try and one retry
        EXPECT_EQ(Check().updateCount, 1);
        std::vector<std::string> events;
        EXPECT_FALSE(Update(&events));
        // The hook goes before the flag, because the last case's hook is what fills the disk.
        WriteHook::Set({});
        FileIo::SetDiskFull(false);
        // The first number counts the retries already used and the second the retries allowed, so
        // "0/1" is the first try failing and "1/1" the last.
        EXPECT_EQ(events, (std::vector<std::string>{"start art.dat", "failure art.dat 0/1", "start art.dat", "failure art.dat 1/1"}));
        // This matters most in the last case: there the new pack had already been written when the
        // list failed, so the earlier one has to be back in place.
        EXPECT_EQ(FileIo::Read(readWrite + "/art.dat"), earlierArt.stored);
        EXPECT_EQ(FileIo::Read(listPath), packs::WriteVersionList(earlier));
        EXPECT_FALSE(FileIo::Exists(readWrite + "/art.dat.old"));
        // The outdated pack's assets read as missing until a try succeeds, never as half-new bytes.
        EXPECT_FALSE(Packs().HasAsset("Art/bg.png"));
        EXPECT_EQ(Asset("Art/bg.png"), "<none>");
        EXPECT_EQ(Asset("DataTables/Item.bytes"), "rows") << "an up-to-date pack reads on";
        EXPECT_EQ(Log::UnexpectedErrorCount(), 0) << Log::LastError();
    }
    // With the fault gone the next try succeeds.
    {
        std::lock_guard lock(mutex);
        alter = nullptr;
    }
    FileIo::SetDiskFull(false);
    // The check registers the pack as outstanding again, now that the server and the disk work.
    Check();
    EXPECT_TRUE(Update());
    EXPECT_EQ(Asset("Art/bg.png"), "new picture");
    EXPECT_FALSE(FileIo::Exists(readWrite + "/art.dat.old"));
}

TEST_F(PackResources, AStoppedUpdateReportsItselfFailedWhoeverStopsIt) {
    ASSERT_TRUE(InstallList());
    // The server holds every pack, so the update is still running when it is stopped.
    {
        std::lock_guard lock(mutex);
        // The pause keeps the transfer open while the test stops the run, and the 503 makes sure
        // that no pack is ever installed, so each case finds something to update.
        alter = [](const std::string&, std::string) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return LoopbackServer::Reply{503, "", "later"};
        };
    }
    // Only the first entry asks for a stop. The others start a different piece of work, and that
    // alone has to end the running update.
    const std::pair<const char*, std::function<void()>> stoppers[] = {
        {"stop", [] { Packs().StopUpdateResources(); }},
        {"quick check", [] { Packs().CheckResourcesHotBoot({}); }},
        {"repair check", [] { Packs().CheckErrResources("chapter01", {}); }},
        {"another update", [] { Packs().UpdateResources({}); }},
    };
    for (const auto& [what, stop] : stoppers) {
        SCOPED_TRACE(what);
        EXPECT_GT(Check().updateCount, 0);
        std::vector<std::pair<bool, std::string>> done;
        Packs().UpdateResources([&](bool ok, const std::string& error) { done.emplace_back(ok, error); });
        ASSERT_TRUE(Packs().Updating());
        stop();
        // Looked at without running a frame, so the completion must have been called from within
        // the stopping call itself.
        ASSERT_EQ(done.size(), 1u) << "the stopped run's completion runs, once";
        EXPECT_FALSE(done[0].first);
        EXPECT_EQ(done[0].second, "the update was stopped");
        // The last stopper leaves an update of its own running; it is ended here so that no run
        // outlives its case.
        Packs().StopUpdateResources();
        // These frames give an answer that is still under way the chance to arrive and wrongly
        // report a second time.
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_EQ(done.size(), 1u) << "a late answer of the stopped run reports nothing more";
    }
}

TEST_F(PackResources, ARepairFetchesADownloadedPackAgainButChangesNothingForAShippedOne) {
    ASSERT_TRUE(InstallList());
    Check();
    ASSERT_TRUE(Update());
    // The downloaded pack damaged on disk: reading it says so, in the words the repair starts from.
    std::string bytes = *FileIo::Read(readWrite + "/art.dat");
    // One bit of the last byte changes and the length stays the same, so the file's size gives no
    // hint of the damage.
    bytes[bytes.size() - 1] ^= 0x20;
    ASSERT_TRUE(FileIo::WriteAtomic(readWrite + "/art.dat", bytes));
    Log::ExpectErrors(1);
    EXPECT_EQ(Asset("Art/bg.png"), "<none>");
    // The sentence is compared word for word because the repair starts from this text; a change of
    // wording in the manager has to be matched wherever it is read.
    EXPECT_NE(Log::LastError().find("Failed to read data for the AssetPack 'art.dat'."), std::string::npos);

    PackCheckResult repair;
    Packs().CheckErrResources("art", [&](const PackCheckResult& r) { repair = r; });
    // The damaged pack is reported as one to fetch, although the list on disk still records it
    // with the right figures.
    EXPECT_EQ(repair.updateCount, 1);
    ASSERT_TRUE(Update());
    EXPECT_EQ(Asset("Art/bg.png"), "new picture");

    Packs().CheckErrResources("tables", [&](const PackCheckResult& r) { repair = r; });
    // The shipped tables are named in the same way, but a repair finds nothing to fetch for them.
    EXPECT_EQ(repair.updateCount, 0);
}

TEST_F(PackResources, AVersionListIsInstalledOnlyWithTheRecordsFigures) {
    const int32_t length = int32_t(listText.size()), compressed = int32_t(listSent.size());
    const uint32_t hash = packs::Hash32(listText), compressedHash = packs::Hash32(listSent);
    struct Case {
        const char* what;
        std::string bytes;
        int32_t length, compressedLength;
        uint32_t hash;
    };
    // Each case breaks one thing. The call below computes the compressed hash from the very bytes
    // it passes, so that figure always fits and the refusal has to come from the length or the
    // plain hash.
    const Case cases[] = {
        {"longer than the record says", listSent + "junk", length, compressed, hash},
        {"inflates past the listed length", listSent, length - 1, compressed, hash},
        {"plain hash differs", listSent, length, compressed, hash ^ 1},
        {"cut short", listSent.substr(0, listSent.size() / 2), length, compressed, hash},
    };
    for (const Case& c : cases) {
        Log::ExpectErrors(1);
        EXPECT_FALSE(Packs().InstallVersionList(c.bytes, c.length, c.hash, c.compressedLength, packs::Hash32(c.bytes))) << c.what;
        // A refused list must leave nothing on disk, or a later start could take it for an
        // installed one.
        EXPECT_FALSE(Packs().HasReadWriteVersionList()) << c.what;
    }
    EXPECT_TRUE(Packs().InstallVersionList(listSent, length, hash, compressed, compressedHash));
    EXPECT_TRUE(Packs().HasReadWriteVersionList());

    // Fetched from the prefix, a record with the right figures installs the same way.
    std::filesystem::remove_all(readWrite);
    // The read-write folder has just been removed, so the list found current below must have come
    // through the download.
    std::optional<bool> fetched;
    Packs().UpdateVersionList(length, hash, compressed, compressedHash, [&](bool ok, const std::string&) { fetched = ok; });
    for (int i = 0; i < 100 && !fetched; ++i) {
        Http::WaitForTransfers(5.0);
        Frame();
    }
    // Comparing the optional with true also fails when it is still empty, that is, when the loop
    // ran out before an answer came.
    EXPECT_EQ(fetched, true);
    EXPECT_TRUE(Packs().VersionListIsCurrent(2));

    // A refused answer is logged with the address it came from.
    std::filesystem::remove_all(readWrite);
    {
        std::lock_guard lock(mutex);
        alter = [](const std::string&, std::string b) { return LoopbackServer::Reply{200, "", b + "junk"}; };
    }
    // It still holds true from the first fetch, and without the reset the loop below would end
    // before its first round.
    fetched.reset();
    Log::ExpectErrors(1);
    Packs().UpdateVersionList(length, hash, compressed, compressedHash, [&](bool ok, const std::string&) { fetched = ok; });
    for (int i = 0; i < 100 && !fetched; ++i) {
        Http::WaitForTransfers(5.0);
        Frame();
    }
    EXPECT_EQ(fetched, false);
    // The address is put together from the prefix and the name with the plain hash, the same way
    // the fixture serves the list.
    EXPECT_NE(Log::LastError().find(server.Url("/c/") + packs::HashedFileName("GameFrameworkVersion", "dat", hash)), std::string::npos)
        << Log::LastError();
    EXPECT_FALSE(Packs().HasReadWriteVersionList());
}

TEST_F(PackResources, AListNamingPathsOutsideTheStoreWritesNothing) {
    // The names cover a step up, an absolute path, a backslash and a step up hidden behind a
    // harmless first part.
    const char* names[] = {"../x", "/x", "a\\b", "a/../../x"};
    for (const char* name : names) {
        packs::VersionList hostile;
        hostile.internalResourceVersion = 3;
        // A valid record is added straight to the vector and then renamed, so the name is the only
        // thing wrong with it.
        hostile.packs.push_back(newArt.record);
        hostile.packs.back().name = name;
        const std::string text = packs::WriteVersionList(hostile);
        const std::string sent = packs::Deflate(text);
        Log::ExpectErrors(1);
        // The lengths and hashes are computed from this very list and are all right, so the
        // refusal can only come from reading its contents.
        EXPECT_FALSE(Packs().InstallVersionList(sent, int32_t(text.size()), packs::Hash32(text), int32_t(sent.size()), packs::Hash32(sent))) << name;
        EXPECT_NE(Log::LastError().find("does not read"), std::string::npos) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(store.Path() + "/x"));
    EXPECT_FALSE(Packs().HasReadWriteVersionList());
}

} // namespace
} // namespace brindle::test
