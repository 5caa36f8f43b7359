// Durable storage: the key-value store commits a frame's writes together and survives a crash in
// the middle of a commit wholly old or wholly new; whole-file writes likewise; the data folder is
// owner-only; digests, UUIDs and compression give known answers.
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/io/Compression.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/WriteHook.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {
namespace {

unsigned ModeOf(const std::string& path) {
    // Zeroed first, so a file that cannot be examined gives mode 0, which equals none of the modes
    // the tests expect.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Runs `body` in a child process that ends with _exit; returns its exit status.
template <class F> int InChild(F body) {
    // The child works on a copy of the process, so hooks and stores set up in `body` do not reach
    // the parent; only files and the exit status do.
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can equal, so a real crash is not
    // mistaken for the planned one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Differs from the 0, 1 and 2 the children below use for success, a failed open and a failed
// commit.
constexpr int kKilled = 42;

TEST(DataKeyValueStore, KindsReadBackAndAFramesWritesCommitAtItsEnd) {
    TempFolder folder;
    const std::string file = folder.File("kv.db");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetText("name", "Ana");
        store.SetInt("coins", 1'234'567'890'123);
        store.SetFloat("volume", 0.25);
        // Set and deleted before any commit, so the key must be missing both from this store at
        // once and from the file later.
        store.SetInt("gone", 1);
        store.Delete("gone");
        EXPECT_EQ(store.GetText("name"), "Ana");
        EXPECT_EQ(store.GetInt("coins"), 1'234'567'890'123);
        EXPECT_EQ(store.GetFloat("volume"), 0.25);
        // The stored 0.25 loses its fraction when it is read as an integer.
        EXPECT_EQ(store.GetInt("volume"), 0);        // numbers read as each other
        EXPECT_FALSE(store.GetInt("name"));          // a text is not a number
        EXPECT_FALSE(store.Has("gone"));
        EXPECT_EQ(store.GetText("missing", "none"), "none");

        // Nothing reaches the file before the commit.
        KeyValueStore reader;
        // A second store on the same file sees only what was committed, while the first still
        // holds its writes in memory.
        ASSERT_TRUE(reader.Open(file));
        EXPECT_FALSE(reader.Has("name"));
        EXPECT_TRUE(store.Flush());
        reader.Open(file);
        EXPECT_EQ(reader.GetText("name"), "Ana");
        EXPECT_FALSE(reader.Has("gone"));
    }
    EXPECT_EQ(ModeOf(file), 0600u);

    // The game's store commits in the world's end of frame.
    KeyValueStore& game = KeyValueStore::Instance();
    ASSERT_TRUE(game.Open(folder.File("game.db")));
    // This ties the shared store to the world's phases; without it the end of the frame below
    // would leave the write pending.
    KeyValueStore::Attach();
    game.SetInt("level", 7);
    EXPECT_TRUE(game.HasPending());
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
    EXPECT_FALSE(game.HasPending());
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(folder.File("game.db")));
    EXPECT_EQ(reader.GetInt("level"), 7);

    // A pause commits at once: the process may be killed in the background.
    game.SetInt("paused", 1);
    // No frame ends between the write and the check, so the commit has to come from the pause. The
    // world is resumed straight away so that later tests do not run paused.
    World::Instance().Pause(true);
    World::Instance().Pause(false);
    EXPECT_FALSE(game.HasPending());
    ASSERT_TRUE(reader.Open(folder.File("game.db")));
    EXPECT_EQ(reader.GetInt("paused"), 1);
    // The shared store outlives this test, but its folder does not, so it is closed before the
    // folder goes.
    game.Close();
}

TEST(DataKeyValueStore, AFrozenStoreDropsEveryLaterWriteAndDeleteOverReopening) {
    TempFolder folder;
    const std::string file = folder.File("kv.db");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("kept", 1);
    store.SetInt("pending", 2);
    store.FreezeWrites();
    // What was written before stays and commits; nothing after reaches memory or the file.
    store.SetInt("kept", 5);
    store.SetText("late", "x");
    store.Delete("pending");
    // The value stays 1 although 5 was set after the freeze; the refused write must not show in
    // memory either.
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.Has("late"));
    EXPECT_TRUE(store.Flush());
    store.Close();
    // The freeze belongs to the store object and not to the open file, so closing and opening
    // again does not lift it.
    ASSERT_TRUE(store.Open(file));
    store.SetInt("reopened", 3);
    EXPECT_TRUE(store.Flush());
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(file));
    // The full list of keys settles it in one check: both early keys are there, the late delete
    // had no effect, and neither "late" nor "reopened" got through.
    EXPECT_EQ(reader.KeysWithPrefix(""), (std::vector<std::string>{"kept", "pending"}));
    EXPECT_EQ(reader.GetInt("kept"), 1);
}

// What waits for a commit (an upload of a save) runs only once the writes before it are in the
// file: at once with nothing waiting, after the commit otherwise, and after the last release of
// a hold.
TEST(DataKeyValueStore, WhatWaitsForACommitRunsOnlyOnceTheWritesBeforeItAreCommitted) {
    TempFolder folder;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(folder.File("kv.db")));
    std::vector<std::string> order;
    // Commits and callbacks go into the same list, so their order can be compared and not just the
    // fact that both happened.
    WriteHook::Set([&](WritePoint point, std::string_view) {
        if (point == WritePoint::Commit) order.push_back("commit");
    });

    store.AfterCommit([&] { order.push_back("idle"); });
    EXPECT_EQ(order, (std::vector<std::string>{"idle"}));

    order.clear();
    store.SetInt("coins", 10);
    store.AfterCommit([&] { order.push_back("sent"); });
    // The write before it is still pending, so the callback has to wait, unlike the one above.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(order, (std::vector<std::string>{"commit", "sent"}));

    order.clear();
    // Holds are counted: two of them need two releases, and the first release further down must
    // still commit nothing.
    store.HoldCommits();
    store.HoldCommits();
    store.SetInt("coins", 20);
    store.AfterCommit([&] { order.push_back("first"); });
    EXPECT_TRUE(store.Flush());                // held: only noted
    store.SetInt("gems", 3);
    store.AfterCommit([&] { order.push_back("second"); });
    EXPECT_TRUE(store.ReleaseCommits());
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(store.ReleaseCommits());
    // Both writes share a single commit, and the callbacks follow it in the order in which they
    // were added.
    EXPECT_EQ(order, (std::vector<std::string>{"commit", "first", "second"}));

    WriteHook::Set({});
}

TEST(DataKeyValueStore, AProcessKilledInsideTheCommitLeavesTheStoreWhollyOldOrWhollyNew) {
    // `key` has two uses: for a Write point it is the name at which the child ends, and for a
    // Commit point it only decides whether the child ends at all.
    struct Case { const char* name; WritePoint point; const char* key; bool expectNew; };
    const Case kCases[] = {
        {"killed at the second write", WritePoint::Write, "b", false},
        {"killed just before COMMIT", WritePoint::Commit, "", false},
        {"not killed", WritePoint::Commit, "never", true},
    };
    for (const Case& c : kCases) {
        TempFolder folder;
        const std::string file = folder.File("kv.db");
        {
            // The store closes with this block, before the fork, because an open SQLite connection
            // must not be carried into a child process.
            KeyValueStore store;
            ASSERT_TRUE(store.Open(file));
            store.SetText("a", "old");
            store.SetText("b", "old");
            store.SetText("c", "old");
            ASSERT_TRUE(store.Flush());
        }
        const int status = InChild([&] {
            WriteHook::Set([&](WritePoint point, std::string_view name) {
                // A Write case ends the child when the name equals its key, so "b" lets the write
                // of "a" happen first. The third case's key is not empty, so its condition never
                // holds and the child runs to the end.
                if (point == c.point && (c.point == WritePoint::Commit ? std::string_view(c.key).empty() : name == c.key)) ::_exit(kKilled);
            });
            KeyValueStore store;
            if (!store.Open(file)) ::_exit(1);
            // The commit mixes two changed values, a deletion and a new key, so a half-applied one
            // would show whichever part got through.
            store.SetText("a", "new");
            store.SetText("b", "new");
            store.Delete("c");
            store.SetInt("d", 4);
            ::_exit(store.Flush() ? 0 : 2);
        });
        EXPECT_EQ(status, c.expectNew ? 0 : kKilled) << c.name;

        // Opening the file again is part of the test: whatever the ended process left beside the
        // database has to be dealt with here.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file)) << c.name;
        if (c.expectNew) {
            EXPECT_EQ(store.GetText("a"), "new") << c.name;
            EXPECT_EQ(store.GetText("b"), "new") << c.name;
            EXPECT_FALSE(store.Has("c")) << c.name;
            EXPECT_EQ(store.GetInt("d"), 4) << c.name;
        } else {
            EXPECT_EQ(store.GetText("a"), "old") << c.name;
            EXPECT_EQ(store.GetText("b"), "old") << c.name;
            EXPECT_EQ(store.GetText("c"), "old") << c.name;
            EXPECT_FALSE(store.Has("d")) << c.name;
        }
        // And it still takes writes.
        store.SetText("a", "later");
        EXPECT_TRUE(store.Flush()) << c.name;
    }
}

// The journal a scripted proof reads: a first row of what was committed before, then a row a
// commit of exactly what it set and deleted, in the commit's own transaction, so a commit killed
// before COMMIT leaves no row, as it leaves no data.
TEST(DataKeyValueStore, TheCommitJournalHoldsEveryCommitAndNothingOfAKilledOne) {
    TempFolder folder;
    const std::string file = folder.File("kv.db");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetText("a", "1");
        store.SetInt("n", 2);
        ASSERT_TRUE(store.Flush());
        // Still pending when the journal is switched on, so it must be missing from the baseline
        // row and turn up in the row of the next commit.
        store.SetText("later", "not yet committed");
        store.JournalCommits();
        // The quote and the line break check that values are escaped in the journal's JSON.
        store.SetText("a", "x\"y\n");
        store.Delete("n");
        store.SetFloat("f", 0.5);
        ASSERT_TRUE(store.Flush());
    }
    const int status = InChild([&] {
        WriteHook::Set([](WritePoint point, std::string_view) {
            if (point == WritePoint::Commit) ::_exit(kKilled);
        });
        KeyValueStore store;
        if (!store.Open(file)) ::_exit(1);
        // Switching the journal on again for a file that has one must add no second baseline row;
        // the comparison at the end would show it.
        store.JournalCommits();
        store.SetText("b", "lost");
        ::_exit(store.Flush() ? 0 : 2);
    });
    EXPECT_EQ(status, kKilled);

    // The table is read through SQLite itself and read-only, so the result does not depend on the
    // store's own reading code.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT changes FROM commit_journal ORDER BY seq", -1, &rows, nullptr), SQLITE_OK);
    std::vector<std::string> journal;
    while (sqlite3_step(rows) == SQLITE_ROW) journal.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    // The keys of a row come out sorted, "a", "f", "later", although "later" was set first.
    const std::vector<std::string> expected = {
        R"({"baseline":true,"set":{"a":"1","n":2},"deleted":[]})",
        R"({"set":{"a":"x\"y\n","f":0.5,"later":"not yet committed"},"deleted":["n"]})",
    };
    EXPECT_EQ(journal, expected);
}

TEST(DataFileIo, AWriteKilledBeforeItsRenameLeavesTheOldFile) {
    TempFolder folder;
    const std::string file = folder.File("save.json");
    ASSERT_TRUE(FileIo::WriteAtomic(file, "old"));
    const int status = InChild([&] {
        // The child ends the first time the hook is called for this file. If that never happened
        // it would exit with 0, and the status check would fail.
        WriteHook::Set([](WritePoint, std::string_view name) {
            if (name == "save.json") ::_exit(kKilled);
        });
        FileIo::WriteAtomic(file, std::string(100000, 'n'));
    });
    EXPECT_EQ(status, kKilled);
    // Up to 100000 new bytes were on their way, yet the file still reads as before, so they cannot
    // have been written into it directly.
    EXPECT_EQ(FileIo::Read(file), "old");
    // Whatever the ended write left behind must not get in the way of the next one.
    ASSERT_TRUE(FileIo::WriteAtomic(file, "new"));
    EXPECT_EQ(FileIo::Read(file), "new");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_FALSE(FileIo::WriteAtomic(folder.File("no/such/folder/x"), "x"));
    Log::ExpectErrors(1);
}

TEST(DataFolder, IsCreatedOwnerOnly) {
    TempFolder folder;
    DataFolder::SetPath(folder.File("deep/brindle"));
    EXPECT_EQ(DataFolder::Path(), folder.File("deep/brindle"));
    // Setting the path creates the folder, here together with a missing parent. Owner-only for a
    // folder is 0700, since entering it needs the execute bit that files do without.
    EXPECT_EQ(ModeOf(DataFolder::Path()), 0700u);
    EXPECT_EQ(DataFolder::Parent(), folder.File("deep"));
    EXPECT_EQ(DataFolder::File("settings.db"), folder.File("deep/brindle/settings.db"));
}

TEST(DataHash, DigestsUuidsAndCompressionGiveKnownAnswers) {
    // These are the well-known digests of "abc", so they check the algorithms themselves and not
    // just that two calls agree.
    EXPECT_EQ(Hash::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hash::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hash::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    // Two streams with the same seed must give the same first id, while a second draw from one of
    // them must differ. In the pattern, the fixed 4 is the UUID version and [89ab] its variant
    // bits.
    RandomStream a(7), b(7);
    const std::string id = NewUuid(a);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    EXPECT_EQ(NewUuid(b), id);
    EXPECT_NE(NewUuid(a), id);

    const std::string text(300000, 'z');
    const std::string packed = Compression::Compress(text);
    // 300000 equal characters have to shrink below 3000 bytes.
    EXPECT_LT(packed.size(), text.size() / 100);
    EXPECT_EQ(Compression::Decompress(packed), text);
    // The full text is 300 times the limit; the answer has to be nothing at all, not the first
    // 1000 bytes.
    EXPECT_FALSE(Compression::Decompress(packed, 1000));                      // over the limit
    EXPECT_FALSE(Compression::Decompress(packed.substr(0, packed.size() / 2)));  // truncated
    EXPECT_FALSE(Compression::Decompress("not zstd at all"));
}

} // namespace
} // namespace brindle::test
