/*
 * Checks that the saves on the device and their copies on a scripted game server agree again after
 * failed uploads, restarts and damaged texts. A change made through a proxy is written to
 * KeyValueStore once the save wait has passed and stays marked unsent until the server
 * acknowledges the upload. At the next start that mark helps decide whether the local text is
 * uploaded or the server's copy is taken. StartGame therefore activates, syncs and only then
 * creates the proxies, which load what the sync left in the store. The PlayerDataDownload tests
 * skip the server and call ProxyManager's own methods on texts put straight into the store.
 */
#include "GameServer.h"
#include "PlayerDataFixture.h"

#include "game/merge/MergeProxy.h"
#include "game/playerdata/BaseURL.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/TextProxy.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"
#include "engine/io/WriteHook.h"

namespace brindle::test {

class PlayerDataSync : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        BaseURL::SetAddresses(server.Url(), server.Url());
    }

    // What the launch does: activate, sync the mirrored saves, then create the proxies.
    void StartGame() {
        // Has to be read before Active, because a successful activation stores a token and the
        // answer would then be true on a first run as well.
        const bool hadToken = RequestManager::HasLocalToken();
        // `ended` is set by either callback and stops the wait, while `activated` is set by
        // success alone, so a refusal fails at once instead of running into the limit.
        bool activated = false, ended = false;
        RequestManager::Active(BaseURL::URL(), "device-A", "ta-A", "English", "GooglePlay", "", "", "",
                               [&](const ReqActive&) { ended = activated = true; }, [&](int, int64_t) { ended = true; });
        ASSERT_TRUE(RunUntil([&] { return ended; }));
        ASSERT_TRUE(activated);
        bool ready = false;
        // The sync may replace texts in the store, so InitProxy has to wait for `ready`; proxies
        // created earlier would hold the old state and could write it back.
        ProxyManager::SyncAtStart(hadToken, activated, [&] { ready = true; });
        ASSERT_TRUE(RunUntil([&] { return ready; }));
        ProxyManager::Instance().InitProxy();
        ASSERT_TRUE(Settle());
    }
    void SaveAndSettle() {
        // Runs slightly past the save wait so that the pending save is written and its upload
        // queued before Settle waits for the traffic to end.
        RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
        ASSERT_TRUE(Settle());
    }
    // A missing key reads as an empty text, which cannot be told apart from a stored empty one.
    static std::string Local(std::string_view key) { return KeyValueStore::Instance().GetText(key, ""); }
    int Downloads() const { return server.CountRequests("GET /client-custom-data"); }

    GameServer server;
};

TEST_F(PlayerDataSync, AfterFailedUploadsTheNextHealthyStartUploadsEverySaveAndDownloadsNone) {
    StartGame();
    // Each of the three saves gets a change, so that all of them have a text to upload.
    ProxyManager::Merge()->SetTutorialStep(1);
    ProxyManager::Merge()->SyncMergeData({});
    ProxyManager::activity()->SetFlipGuide();
    SaveAndSettle();
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));
    EXPECT_EQ(server.SavedText("MergeProxy"), Local("MergeProxy"));
    EXPECT_NE(Local("MergeProxy").find(R"("TutorialStep":1)"), std::string::npos);

    server.Switch({{"fail", {"/client-custom-data"}}});
    ProxyManager::userProxy()->AddItem(3, 7);
    ProxyManager::Merge()->SetTutorialStep(2);
    ProxyManager::activity()->SetPVPUnlock();
    // One error for each of the three uploads that are about to fail.
    Log::ExpectErrors(3);
    SaveAndSettle();
    for (const std::string& key : ProxyManager::UserDataKeys()) EXPECT_TRUE(ProxyManager::IsUnsent(key)) << key;
    // Besides the mark kept for each save, a failed upload also clears this overall flag.
    EXPECT_FALSE(UserProxy::HasSyncSuccess());
    EXPECT_NE(server.SavedText("UserProxy"), Local("UserProxy"));

    Restart();
    server.Switch({{"fail", nlohmann::json::array()}});
    // The first start may have downloaded, so only the difference across the second start is
    // compared.
    const int downloadsBefore = Downloads();
    StartGame();
    EXPECT_EQ(Downloads(), downloadsBefore);
    // The 100 coins of a new player plus the 7 whose upload failed. A download would have brought
    // back the server's 100.
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 107);
    for (const std::string& key : ProxyManager::UserDataKeys()) {
        EXPECT_EQ(server.SavedText(key), Local(key)) << key;
        EXPECT_FALSE(ProxyManager::IsUnsent(key)) << key;
    }
}

TEST_F(PlayerDataSync, ChangesATenthOfASecondApartUploadOnce) {
    StartGame();
    SaveAndSettle();
    // Taken after the start's own saves have settled, so that they are not counted with the
    // changes below.
    const int uploads = server.CountRequests("POST /client-custom-data");
    // The three changes fall within one save wait, so a single write and a single upload carry
    // their sum.
    for (int i = 0; i < 3; ++i) {
        ProxyManager::userProxy()->AddItem(3, 1);
        RunFor(0.1);
    }
    SaveAndSettle();
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("POST /client-custom-data") > uploads; }, 200));
    // Waits on after the first upload, since a second one would otherwise arrive after the count
    // was checked.
    RunFor(0.5);
    EXPECT_EQ(server.CountRequests("POST /client-custom-data"), uploads + 1);
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));
    EXPECT_TRUE(UserProxy::HasSyncSuccess());
}

// A save asked for with nothing changed is not written again, and is sent again only while its
// last upload has not been acknowledged.
TEST_F(PlayerDataSync, ASaveAskedForUnchangedIsSentAgainOnlyWhileTheServerLacksIt) {
    StartGame();
    ProxyManager::userProxy()->AddItem(3, 1);
    ProxyManager::activity()->SetFlipGuide();
    SaveAndSettle();
    const int uploads = server.CountRequests("POST /client-custom-data");
    int writes = 0;
    // Counts writes of the two save texts only. The unsent marks are stored under names of their
    // own and do not match.
    WriteHook::Set([&](WritePoint point, std::string_view name) {
        writes += point == WritePoint::Write && (name == "UserProxy" || name == "ActivityProxy");
    });
    ProxyManager::userProxy()->Save();
    ProxyManager::activity()->Save();
    SaveAndSettle();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(server.CountRequests("POST /client-custom-data"), uploads);

    // From here the upload fails, so the mark stays set and the text is on the device only.
    server.Switch({{"fail", {"/client-custom-data"}}});
    ProxyManager::userProxy()->AddItem(3, 1);
    Log::ExpectErrors(1);
    SaveAndSettle();
    ASSERT_TRUE(ProxyManager::IsUnsent("UserProxy"));
    server.Switch({{"fail", nlohmann::json::array()}});
    // The AddItem above wrote its text once, so the count starts again before the repeated Save.
    writes = 0;
    // The text equals the stored one and is not written again, but the mark is still set, so it is
    // sent and then acknowledged.
    ProxyManager::userProxy()->Save();
    SaveAndSettle();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));
    EXPECT_FALSE(ProxyManager::IsUnsent("UserProxy"));
    // The hook captures the local `writes` by reference and has to be removed before the test
    // returns.
    WriteHook::Set({});
}

TEST_F(PlayerDataSync, ASaveCommittedButNeverUploadedIsNotDownloadedOver) {
    StartGame();
    ProxyManager::userProxy()->AddItem(3, 1);
    SaveAndSettle();
    const std::string serverCopy = server.SavedText("UserProxy");
    ASSERT_EQ(serverCopy, Local("UserProxy"));

    // The game died after committing a newer text and its mark, before the upload left.
    ProxyManager::userProxy()->AddItem(3, 400);
    // Commits the text and its mark at once without running the loop, so the upload has no chance
    // to leave before the restart.
    ProxyManager::Instance().FlushAll();
    ASSERT_TRUE(ProxyManager::IsUnsent("UserProxy"));
    Restart();
    // With the overall flag claiming success, the mark alone is left to tell the start that the
    // server's copy is older.
    UserProxy::SetHasSyncSuccess(true);

    StartGame();
    // 100 at the start, plus 1 that was uploaded, plus 400 that was only committed. Taking the
    // server's copy would give 101.
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 501);
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));
    EXPECT_FALSE(ProxyManager::IsUnsent("UserProxy"));
}

TEST_F(PlayerDataSync, ADamagedUserSaveIsKeptAsideAndTheServerCopyTakesItsPlace) {
    struct Case { const char* name; const char* stored; bool lastUploadFailed; };
    const Case kCases[] = {
        {"cut short", R"({"Items":{"3":1)", false},
        {"a member of the wrong kind", R"({"version":2,"Items":{"3":"lots"}})", false},
        {"cut short after a failed upload", R"({"Items":{)", true},
    };
    StartGame();
    ProxyManager::userProxy()->AddItem(3, 11);
    SaveAndSettle();
    for (const Case& c : kCases) {
        Restart();
        KeyValueStore::Instance().SetText("UserProxy", c.stored);
        // In the failed-upload row the flag speaks for the local text, yet a text that cannot be
        // read must still give way to the server's copy.
        UserProxy::SetHasSyncSuccess(!c.lastUploadFailed);
        KeyValueStore::Instance().Flush();

        Log::ExpectErrors(1);
        StartGame();
        // The damaged text is kept unchanged under a second key before it is replaced.
        EXPECT_EQ(KeyValueStore::Instance().GetText("UserProxy.damaged"), c.stored) << c.name;
        EXPECT_FALSE(ProxyManager::userProxy()->IsBuiltFromDamage()) << c.name;
        // 100 at the start plus the 11 uploaded before the damage.
        EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 111) << c.name;
        SaveAndSettle();
    }
}

using PlayerDataDownload = PlayerDataTest;

TEST_F(PlayerDataDownload, OnlyTheThreeSaveNamesWithObjectTextsAreWritten) {
    auto& store = KeyValueStore::Instance();
    store.SetText("Authorization", "own-token");
    store.SetText("UserProxy", R"({"version":2})");
    store.SetText("MergeProxy", R"({"board":1})");
    store.SetText("ActivityProxy", R"({"old":1})");
    // UserProxy comes twice, first unreadable and then as an empty object, and neither may replace
    // the stored text. The Authorization entry names a key that really exists in the store but is
    // no save.
    const std::vector<ProxyManager::UserData> answer = {
        {"Authorization", "stolen"},
        {"UserProxy", "not json"},
        {"MergeProxy", "[1,2]"},
        {"ActivityProxy", R"({"new":1})"},
        {"UserProxy", "{}"},
        {"", R"({"a":1})"},
    };
    std::vector<std::string> lines;
    const int listener = Log::AddCallback([&](LogLevel, std::string_view line, std::string_view) { lines.emplace_back(line); });
    // The return value lists the keys that were written, here the single entry with a known name
    // and a filled object.
    EXPECT_EQ(ProxyManager::WriteDownloaded(answer), (std::vector<std::string>{"ActivityProxy"}));
    Log::RemoveCallback(listener);
    for (const char* named : {"names no save: Authorization", "UserProxy is no JSON object", "MergeProxy is no JSON object"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(named) != std::string::npos; })) << named;
    // A refused entry is logged by its name, never with its value.
    for (const std::string& line : lines) EXPECT_EQ(line.find("stolen"), std::string::npos) << line;
    EXPECT_EQ(store.GetText("Authorization"), "own-token");
    EXPECT_EQ(store.GetText("UserProxy"), R"({"version":2})");
    EXPECT_EQ(store.GetText("MergeProxy"), R"({"board":1})");
    EXPECT_EQ(store.GetText("ActivityProxy"), R"({"new":1})");

    // The mark says the server lacks the local text, so even a valid download is skipped and the
    // returned list is empty.
    ProxyManager::MarkUnsent("ActivityProxy");
    EXPECT_TRUE(ProxyManager::WriteDownloaded({{"ActivityProxy", R"({"newer":1})"}}).empty());
    EXPECT_EQ(store.GetText("ActivityProxy"), R"({"new":1})");
}

TEST_F(PlayerDataDownload, SignInKeepsSavesTheAccountSendsEmptyOrTheDeviceHasNotSentUnlessTheDeviceChangedPlayer) {
    auto& store = KeyValueStore::Instance();
    const std::vector<ProxyManager::UserData> answer = {
        {"UserProxy", ""},
        {"MergeProxy", "{}"},
        {"ActivityProxy", R"({"account":1})"},
    };
    struct Case {
        bool dataChanged;
        const char* user;
        const char* merge;
        const char* activity;
    };
    // For the same player an empty text keeps the device's save and so does the unsent mark, while
    // "{}" is an answer and replaces it. For a changed player the account wins throughout: the
    // empty text becomes "{}" and the marked save is overwritten.
    for (const Case& c : {Case{false, R"({"device":1})", "{}", R"({"device":3})"},
                          Case{true, "{}", "{}", R"({"account":1})"}}) {
        SCOPED_TRACE(c.dataChanged ? "device changed player" : "same player");
        store.SetText("UserProxy", R"({"device":1})");
        store.SetText("MergeProxy", R"({"device":2})");
        store.SetText("ActivityProxy", R"({"device":3})");
        ProxyManager::MarkUnsent("ActivityProxy");
        ProxyManager::WriteAccountSaves(answer, c.dataChanged);
        EXPECT_EQ(store.GetText("UserProxy"), c.user);
        EXPECT_EQ(store.GetText("MergeProxy"), c.merge);
        EXPECT_EQ(store.GetText("ActivityProxy"), c.activity);
        // A save replaced by the account's has nothing left to send.
        EXPECT_EQ(ProxyManager::IsUnsent("ActivityProxy"), !c.dataChanged);
        // The mark survives the same-player row, so it is removed through its raw store key.
        store.Delete(std::string(ProxyManager::kUnsentPrefix) + "ActivityProxy");
    }
}

TEST_F(PlayerDataDownload, LocalDataAndUploadsIgnoreEmptyAndFirstRunTexts) {
    auto& store = KeyValueStore::Instance();
    EXPECT_FALSE(ProxyManager::HasLocalUserData());
    store.SetText("UserProxy", "{}");
    store.SetText("ActivityProxy", "");
    EXPECT_FALSE(ProxyManager::HasLocalUserData());
    // One save with content is enough, whereas a missing, empty or "{}" text does not count as
    // local data.
    store.SetText("MergeProxy", R"({"board":1})");
    EXPECT_TRUE(ProxyManager::HasLocalUserData());
}

} // namespace brindle::test
