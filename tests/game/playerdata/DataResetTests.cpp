/*
 * Runs the reset of a player's data from the confirmation dialog to the next start, and the
 * handling of server events that log a player out. MakeProgress fills the device and the server,
 * Confirm presses the button and waits for an outcome, and the tests then compare local saves,
 * server saves and files. Form 10651 marks a completed reset, and form 10001 carries the error
 * toast. After a success, writes stay frozen until the game is restarted, while a failure must
 * leave the device as it was.
 */
#include "AccountFixture.h"

#include "game/playerdata/DataReset.h"
#include "game/playerdata/ServerEventManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/TextProxy.h"
#include "game/playerdata/forms/UserDataResetDialog.h"

#include "engine/io/DataFolder.h"

#include <filesystem>
#include <fstream>

namespace brindle::test {

namespace fs = std::filesystem;

class DataResetFlow : public AccountTest {
protected:
    // Progress on the device and the server, a cached picture, and a link to a file outside the
    // data folder that must survive the wipe.
    void MakeProgress() {
        StartGame();
        ProxyManager::userProxy()->AddItem(3, 7);
        ProxyManager::activity()->AddUACRecordEvent("tasks");
        // Saves are written after a delay, so time is run slightly past it. Settle then lets the
        // uploads finish, which gives the tests a server copy to compare with.
        RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
        ASSERT_TRUE(Settle());
        fs::create_directories(DataFolder::File("ImageCache"));
        std::ofstream(DataFolder::File("ImageCache/123")) << "png";
        std::ofstream(outside) << "keep me";
        fs::create_symlink(outside, DataFolder::File("linked"));
        fs::create_directories(outsideFolder);
        std::ofstream(outsideFolder + "/inner.txt") << "keep me too";
        fs::create_directory_symlink(outsideFolder, DataFolder::File("linked-folder"));
    }
    // Waits for either ending, the finished reset or the toast, so that the same helper serves
    // success and failure. The caller checks which one came. The final Settle makes the request
    // counts and server saves stable.
    void Confirm() {
        ASSERT_TRUE(UIComponentExtend::OpenUIForm(UI(), 10649).has_value());
        RunFor(0.1);
        ASSERT_TRUE(Form(10649)->SendFormMessage("OnClick_ConfirmBtn", std::any()));
        RunUntil([] { return Form(10651) != nullptr || Form(10001) != nullptr; }, 300);
        ASSERT_TRUE(Settle());
    }
    // Gives an empty string when form 10001 is not open, so a missing toast fails the comparison
    // instead of dereferencing null.
    std::string Toast() const { return Form(10001) ? Form(10001)->Params()->GetStringParams("Toast") : std::string(); }
    // Lists names directly under the data folder without going into subfolders, which is enough to
    // see whether anything is left.
    static std::vector<std::string> DataFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(DataFolder::Path())) names.push_back(entry.path().filename().string());
        return names;
    }

    std::string outside = m_folder.File("outside.txt");
    std::string outsideFolder = m_folder.File("outside-folder");
};

// With no network, the dialog stays open, nothing is sent, and the save must be identical to the
// copy taken beforehand.
TEST_F(DataResetFlow, OfflineOnlyToasts) {
    MakeProgress();
    const std::string save = Local("UserProxy");
    Http::SetOffline(true);
    Confirm();
    Http::SetOffline(false);
    EXPECT_EQ(Toast(), "Network error");
    EXPECT_NE(Form(10649), nullptr);
    EXPECT_EQ(Form(10651), nullptr);
    EXPECT_FALSE(BaseProxy::WritesFrozen());
    EXPECT_EQ(Local("UserProxy"), save);
    EXPECT_TRUE(fs::exists(DataFolder::File("ImageCache/123")));
    EXPECT_EQ(server.CountRequests("POST /reset"), 0);
}

// Follows a successful reset through the wipe, an attempted late write and a fresh start.
TEST_F(DataResetFlow, OnlineEmptiesTheServerAndTheDataFolderButNothingALinkPointsTo) {
    MakeProgress();
    Confirm();
    ASSERT_NE(Form(10651), nullptr);
    EXPECT_EQ(Form(10649), nullptr);
    for (const std::string& key : ProxyManager::UserDataKeys()) EXPECT_EQ(server.SavedText(key), "") << key;
    EXPECT_EQ(ReadWhole(outside), "keep me");
    EXPECT_EQ(ReadWhole(outsideFolder + "/inner.txt"), "keep me too");
    // A log file may remain, since the running game can still be writing to it.
    EXPECT_TRUE(DataFiles().empty() || DataFiles() == std::vector<std::string>{"current.log"}) << DataFiles().size();
    EXPECT_FALSE(KeyValueStore::Instance().Has("UserProxy"));
    EXPECT_FALSE(RequestManager::HasLocalToken());

    // What is still in memory is never written back.
    ProxyManager::userProxy()->AddItem(3, 1);
    ProxyManager::Instance().FlushAll();
    EXPECT_FALSE(KeyValueStore::Instance().Has("UserProxy"));

    RestartGame();
    StartGame("device-A2");
    // A new player has 100 of item 3. The 7 from MakeProgress and the 1 added after the wipe are
    // both gone.
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 100);
    EXPECT_EQ(Local("ActivityProxy").find("tasks"), std::string::npos);
}

// Makes the server fail at the last step and checks that the player loses nothing, neither now nor
// after a restart.
TEST_F(DataResetFlow, ARefusedResetKeepsEverythingAndTheDevicesSavesWinTheNextStart) {
    MakeProgress();
    const std::string save = Local("UserProxy");
    server.Switch({{"fail", {"/reset"}}});
    Log::ExpectErrors(1);
    Confirm();
    EXPECT_EQ(Toast(), "Network error");
    EXPECT_EQ(Form(10651), nullptr);
    EXPECT_FALSE(BaseProxy::WritesFrozen());
    EXPECT_EQ(Local("UserProxy"), save);
    EXPECT_TRUE(fs::exists(DataFolder::File("ImageCache/123")));
    // Every key is marked as unsent, which is what lets the device's copy win over the server's
    // emptied one at the next start.
    for (const std::string& key : ProxyManager::UserDataKeys()) EXPECT_TRUE(ProxyManager::IsUnsent(key)) << key;

    // The server took the "{}" uploads before it refused; the next start puts the device's back.
    server.Switch({{"fail", nlohmann::json::array()}});
    // The failure is switched off before the restart so that the uploads can get through. The
    // starting 100 plus the 7 added gives 107.
    RestartGame();
    StartGame();
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 107);
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));
}

TEST_F(AccountTest, ServerEventsOtherThanAFreshLogOutAreLeftAlone) {
    StartGame();
    struct Case {
        ServerEventData event;
        bool handled;
        int acks;   // acknowledgements the server saw (one retry after a refusal)
    };
    // An event already marked as handled and an event of another type are both ignored without an
    // acknowledgement.
    const Case cases[] = {
        {{"1", "LOGGED_OUT", true}, false, 0},
        {{"2", "PROMOTION", false}, false, 0},
        // A guest: the notice and the acknowledgement, no sign-out.
        {{"7", "LOGGED_OUT", false}, true, 1},
        // The id goes percent-encoded: the server sees one id it refuses, never a second "id".
        {{"7&id=9", "LOGGED_OUT", false}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.id);
        // The counter runs on through all rows, so each row is judged by the difference from this
        // value.
        const int acks = server.CountRequests("POST /events/ack");
        if (c.acks > 1) Log::ExpectErrors(1);
        ServerEventManager::Instance().HandleEvent(&c.event);
        RunFor(0.1);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Form(10648) != nullptr, c.handled);
        EXPECT_EQ(server.CountRequests("POST /events/ack") - acks, c.acks);
        EXPECT_EQ(Form(10001), nullptr);   // no "Logout success" for a guest
        // The "&" and "=" inside the id become %26 and %3D, so "7&id=9" travels as the single
        // value 7%26id%3D9.
        if (c.acks > 1) EXPECT_TRUE(Logged("ack?id=7%26id%3D9"));
        // Closes the notice from this row, so that the next row's check sees just its own.
        CloseForms();
    }
    // A null event must be accepted quietly; the test passes if the call returns.
    ServerEventManager::Instance().HandleEvent(nullptr);
}

} // namespace brindle::test
