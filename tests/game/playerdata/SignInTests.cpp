/*
 * Plays sign-in, sign-out and forced log-out through LoginEngine, using the sandbox sign-in sheet
 * and a scripted server, and checks the forms, the saves on both sides and the login events. A
 * sign-in goes from Login to the sheet and from there to the server's answer, which may bring the
 * account's own saves. When it does, writing is frozen until a restart, because the running
 * proxies could otherwise write the device's old state over them. The outcome is read from form
 * 10620, whose IsFail and Restart parameters tell the cases apart. The last test needs no game and
 * parses answer texts with LoginUserInfo alone.
 */
#include "AccountFixture.h"

#include "device/drive/DeviceSwitches.h"
#include "game/playerdata/LoginRecords.h"
#include "game/playerdata/ServerEventManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/TextProxy.h"
#include "game/tables/Constant.h"

namespace brindle::test {

using Type = LoginEngine::LoginEngineType;

class SignInFlow : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // The delegate points at this fixture object, so TearDown has to remove it before the
        // object is destroyed.
        EventManager::Instance().AddEventListener(Constant::Event::UserLoginStatusChanged,
                                                  EventDelegate::Bind(*this, &SignInFlow::OnLoginStatus));
    }
    void TearDown() override {
        // Removed with a newly bound delegate for the same object and method, so both have to
        // match the pair bound in SetUp.
        EventManager::Instance().RemoveEventListener(Constant::Event::UserLoginStatusChanged,
                                                     EventDelegate::Bind(*this, &SignInFlow::OnLoginStatus));
        AccountTest::TearDown();
    }
    void OnLoginStatus(const EventArgs&) { ++loginEvents; }
    int loginEvents = 0;
    // Also gives false while form 10620 is not open, so a false answer alone does not show that
    // the form appeared.
    static bool StatusBag(const char* key) { return Form(10620) && Form(10620)->Params()->GetBoolParams(key); }
    int Uploads() const { return server.CountRequests("POST /client-custom-data"); }
};

TEST_F(SignInFlow, ANewAccountKeepsTheDevicesProgressAndTheLogShowsNoTokenOrMail) {
    StartGame();
    ProxyManager::userProxy()->AddItem(3, 7);
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    ASSERT_TRUE(Settle());

    SignIn(Type::FaceBook, 0);
    // A new account has no saves to bring, so the device keeps its own and needs neither a restart
    // nor a freeze.
    EXPECT_FALSE(StatusBag("IsFail"));
    EXPECT_FALSE(StatusBag("Restart"));
    EXPECT_FALSE(BaseProxy::WritesFrozen());
    EXPECT_EQ(LoginType(), "FACEBOOK");
    EXPECT_NE(Local("UserProxy").find(R"("loginType":"FACEBOOK")"), std::string::npos);
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 107);
    EXPECT_EQ(loginEvents, 1);
    // The login type reached the server too: the account's copy is this device's.
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));

    EXPECT_TRUE(Logged("dataChanged false"));
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find('@'), std::string::npos) << line;   // no e-mail
        // The closing quote makes this match a JSON member whose name ends in token, while
        // ordinary log words about a token pass.
        EXPECT_EQ(line.find("token\""), std::string::npos) << line;
    }
}

TEST_F(SignInFlow, OnASecondDeviceTheAccountBringsItsSavesFreezesWritingAndTheFirstDeviceIsSignedOut) {
    StartGame("device-A");
    ProxyManager::userProxy()->AddItem(3, 7);
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    ASSERT_TRUE(Settle());
    // Both devices sign in with the same arguments, so the second one meets the save that the
    // first left with the account.
    SignIn(Type::FaceBook, 1);

    SwitchDevice("device-b.db");
    StartGame("device-B");
    // Gives the second device progress of its own, which must be gone once the account's saves
    // have replaced it.
    ProxyManager::userProxy()->AddItem(2, 5);
    ProxyManager::activity()->AddUACRecordEvent("stale");
    // A change still waiting to be written when the sign-in starts must not reach the account.
    ProxyManager::userProxy()->AddItem(3, 1);
    SignIn(Type::FaceBook, 1);
    EXPECT_TRUE(StatusBag("Restart"));
    EXPECT_TRUE(BaseProxy::WritesFrozen());
    EXPECT_EQ(LoginType(), "FACEBOOK");
    // The account's 100 plus 7, not the second device's 100 plus 1.
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 107);
    // The account sent no activity save. The device changed player, so its own text is emptied
    // instead of being handed to the account.
    EXPECT_EQ(Local("ActivityProxy"), "{}");

    // Until the restart nothing is written or sent, whatever the player does.
    const std::string frozenSave = Local("UserProxy");
    const int uploads = Uploads();
    ProxyManager::userProxy()->AddItem(3, 50);
    ProxyManager::activity()->AddUACRecordEvent("late");
    RunFor(1.0);
    // The run above gives the timed save its chance, and this asks for a write directly. The
    // freeze has to stop both.
    ProxyManager::Instance().FlushAll();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Local("UserProxy"), frozenSave);
    EXPECT_EQ(Uploads(), uploads);
    EXPECT_EQ(server.SavedText("ActivityProxy").find("stale"), std::string::npos);
    EXPECT_EQ(server.SavedText("ActivityProxy").find("late"), std::string::npos);

    RestartGame();
    StartGame("device-B");
    // The 50 added during the freeze existed only in memory, so the restart brings back 107 and
    // not 157.
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), 107);
    // The account's own count, without the 5 that the second device added before it signed in.
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(2), 20);
    EXPECT_EQ(LoginType(), "FACEBOOK");

    // Back on the first device: the server moved it to a guest player and queued its notice.
    SwitchDevice("settings.db");
    StartGame("device-A");
    // The device still believes it is signed in, because it learns of the sign-out only from the
    // queued notice.
    ASSERT_EQ(LoginType(), "FACEBOOK");
    loginEvents = 0;
    ServerEventManager::Instance().CheckEvent();
    ASSERT_TRUE(RunUntil([] { return Form(10648) != nullptr; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoginType(), "");
    EXPECT_EQ(loginEvents, 1);
    EXPECT_EQ(server.CountRequests("POST /events/ack"), 1);
    ASSERT_NE(Form(10001), nullptr);
    EXPECT_EQ(Form(10001)->Params()->GetStringParams("Toast"), "Logout success");

    // Acknowledged: the next return home shows nothing.
    UIComponentExtend::CloseUIForm(UI(), 10648);
    RunFor(0.5);
    ServerEventManager::Instance().CheckEvent();
    ASSERT_TRUE(Settle());
    RunFor(0.2);
    EXPECT_EQ(Form(10648), nullptr);
    // Still the single acknowledgement from before: a second one would mean that the notice had
    // been delivered again.
    EXPECT_EQ(server.CountRequests("POST /events/ack"), 1);
}

TEST_F(SignInFlow, SavesDueWhileTheSignInIsUnderWayNeverReachTheAccount) {
    StartGame("device-A");
    SignIn(Type::FaceBook, 0);
    // With exactly one record on the server, index 0 must be the account's save, and its player id
    // identifies the account further down.
    ASSERT_EQ(server.Saves().size(), 1u);
    const std::string accountPlayer = server.Saves()[0].value("playerId", "");
    const std::string accountSave = server.Saves()[0].value("value", "");
    SwitchDevice("device-b.db");
    StartGame("device-B");

    // The server answers the sign-in a second after it moved the device to the account's player;
    // saves coming due in that second must not be sent to the player the device now belongs to.
    server.Switch({{"slow", 1}});
    // The steps of the sign-in are taken one by one here, so that changes can be made between the
    // press on the sheet and the server's answer.
    LoginEngine::Instance().Login(Type::FaceBook, 3);
    ASSERT_TRUE(RunUntil([] { return SandboxSignIn::Instance().SheetOpen() && !SandboxSignIn::Instance().Accounts().empty(); }));
    SandboxSignIn::Instance().Continue();
    // From this moment the request is under way, which is the interval in which saves must be held
    // back.
    ASSERT_TRUE(RunUntil([] { return LoginEngine::Instance().IsSendingLogin(); }));
    ProxyManager::userProxy()->AddItem(2, 5);
    ProxyManager::activity()->AddUACRecordEvent("fromB");
    ASSERT_TRUE(RunUntil([] { return Form(10620) != nullptr; }));
    ASSERT_TRUE(Settle());
    server.Switch({{"slow", 0}});
    EXPECT_TRUE(StatusBag("Restart"));
    // Records of other players, such as the guest the second device was before, are skipped. The
    // account may hold only its unchanged UserProxy text, so a leaked activity save would show up
    // as a foreign key.
    for (const auto& save : server.Saves()) {
        if (save.value("playerId", "") != accountPlayer) continue;
        EXPECT_EQ(save.value("key", ""), "UserProxy");
        EXPECT_EQ(save.value("value", ""), accountSave);
    }
}

TEST_F(SignInFlow, FailuresOpenTheFailureFormAndACancelOrAMissingAppleSignInShowsNothing) {
    StartGame();
    struct Case {
        const char* name;
        Type type;
        std::function<void(GameServer&)> press;   // null: no sheet is expected
        bool failureShown;
    };
    const Case cases[] = {
        {"cancelled", Type::FaceBook, [](GameServer&) { SandboxSignIn::Instance().Cancel(); }, false},
        {"failed on the sheet", Type::FaceBook, [](GameServer&) { SandboxSignIn::Instance().Fail(); }, true},
        {"refused by the server",
         Type::FaceBook,
         [](GameServer& s) {
             s.Switch({{"fail", {"/login"}}});
             SandboxSignIn::Instance().Continue();
         },
         true},
        {"no Apple sign-in on the device", Type::Apple, nullptr, false},
    };
    // Set for the whole table, though only the Apple row depends on it.
    DeviceSwitches::Instance().Set(SandboxSignIn::kAppleUnsupported, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the refusal by the server logs an error. A failure on the sheet shows the same form
        // without one.
        if (c.failureShown && std::string(c.name) == "refused by the server") Log::ExpectErrors(1);
        LoginEngine::Instance().Login(c.type, 3);
        if (c.press) {
            ASSERT_TRUE(RunUntil([] { return SandboxSignIn::Instance().SheetOpen() && !SandboxSignIn::Instance().Accounts().empty(); }));
            c.press(server);
        }
        // Whatever answers comes within a second; a case that shows nothing waits the whole second.
        RunUntil([] { return Form(10620) != nullptr; }, 60);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Form(10620) != nullptr, c.failureShown);
        if (c.failureShown) EXPECT_TRUE(StatusBag("IsFail"));
        EXPECT_FALSE(SandboxSignIn::Instance().SheetOpen());
        EXPECT_EQ(LoginType(), "");
        // The form and the server's fail list would otherwise carry over into the next row, where
        // an open form 10620 would pass for that row's result.
        CloseForms();
        server.Switch({{"fail", nlohmann::json::array()}});
    }
    DeviceSwitches::Instance().Set(SandboxSignIn::kAppleUnsupported, false);
    // Uploads held while the refused sign-in was under way go out again afterwards.
    ProxyManager::userProxy()->AddItem(3, 1);
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.SavedText("UserProxy"), Local("UserProxy"));
}

TEST_F(SignInFlow, ServerSignOutClearsTheLoginTypeOnlyWhenTheServerAgrees) {
    StartGame();
    SignIn(Type::FaceBook, 0);
    CloseForms();
    // `signedIn` is the state a row expects to find, not one it sets up.
    struct Case {
        const char* name;
        bool failSwitch, force, signedIn;
        bool succeeded;
        const char* toast;
    };
    // The order matters: the refused sign-out has to leave the account signed in for the second
    // row, whose success then provides the guest for the last two.
    const Case cases[] = {
        {"refused by the server", true, false, true, false, "Logout fail"},
        {"agreed", false, false, true, true, "Logout success"},
        {"a guest, not forced", false, false, false, false, ""},
        {"a guest, forced", false, true, false, true, "Logout success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoginType() == "FACEBOOK", c.signedIn);
        server.Switch({{"fail", c.failSwitch ? nlohmann::json::array({"/user/logout"}) : nlohmann::json::array()}});
        if (c.failSwitch) Log::ExpectErrors(1);
        int succeeded = 0, failed = 0;
        // A guest who is not forced gets the failure callback without any toast, while `force`
        // carries the sign-out through even with no account in the save.
        LoginEngine::Instance().ServerLogout([&] { ++succeeded; }, [&] { ++failed; }, c.force);
        ASSERT_TRUE(Settle());
        RunFor(0.1);
        EXPECT_EQ(succeeded, c.succeeded ? 1 : 0);
        EXPECT_EQ(failed, c.succeeded ? 0 : 1);
        // A form that is not open reads as an empty text, so an empty `toast` stands for a row
        // that shows nothing.
        EXPECT_EQ(Form(10001) ? Form(10001)->Params()->GetStringParams("Toast") : std::string(), c.toast);
        if (c.succeeded) EXPECT_EQ(LoginType(), "");
        // The device keeps its token: the next call is answered.
        EXPECT_TRUE(RequestManager::HasLocalToken());
        CloseForms();
    }
}

TEST_F(SignInFlow, AForcedLogOutSignsOutWhicheverAccountTheSaveNamesAndLoginWithNoTypeOnlyRecords) {
    StartGame();
    for (const char* saved : {"FACEBOOK", "APPLE", "ANOTHER"}) {
        SCOPED_TRACE(saved);
        // Writes the name straight into the save without a sign-in, which shows that the log-out
        // works for names the engine did not set itself.
        ProxyManager::userProxy()->SaveLoginInfo(saved);
        ASSERT_EQ(LoginType(), saved);
        loginEvents = 0;
        // The server counts over the whole loop, so each round compares with its own starting
        // value.
        const int acks = server.CountRequests("POST /events/ack");
        const ServerEventData event{"41", "LOGGED_OUT", false};
        // Hands the event over directly, so no fetch from the server is involved, yet it still has
        // to be acknowledged there.
        ServerEventManager::Instance().HandleEvent(&event);
        ASSERT_TRUE(Settle());
        RunFor(0.1);
        EXPECT_NE(Form(10648), nullptr);
        EXPECT_EQ(LoginType(), "");
        EXPECT_EQ(loginEvents, 1);
        ASSERT_NE(Form(10001), nullptr);
        EXPECT_EQ(Form(10001)->Params()->GetStringParams("Toast"), "Logout success");
        EXPECT_EQ(server.CountRequests("POST /events/ack"), acks + 1);
        CloseForms();
    }

    LoginEngine& engine = LoginEngine::Instance();
    // Remembered so that the login without a type can be shown to leave the current manager in
    // place.
    BaseLoginManager* const current = engine.CurrentLoginManager();
    // Type and source are recorded, but no sheet opens and no result form follows.
    engine.Login(Type::None, 7);
    RunFor(0.5);
    EXPECT_EQ(engine.LoginType, Type::None);
    EXPECT_EQ(engine.SourceType, 7);
    EXPECT_EQ(engine.CurrentLoginManager(), current);
    EXPECT_FALSE(SandboxSignIn::Instance().SheetOpen());
    EXPECT_EQ(Form(10620), nullptr);
}

TEST_F(SignInFlow, TheDriversKnobPressesTheSheetOpenOrTheNextOne) {
    StartGame();
    // Run answers with an empty text when it accepts a value and with a message when it does not.
    EXPECT_NE(DeviceSwitches::Instance().Run("signin", "maybe"), "");
    // No sheet is open yet, so the press is kept and applied to the sheet that the next Login
    // opens.
    EXPECT_EQ(DeviceSwitches::Instance().Run("signin", "cancel"), "");
    LoginEngine::Instance().Login(Type::FaceBook, 3);
    // The result is not asserted because the wait is expected to run out: a cancelled sign-in
    // opens no form.
    RunUntil([] { return Form(10620) != nullptr; }, 60);
    EXPECT_EQ(Form(10620), nullptr);
    EXPECT_FALSE(SandboxSignIn::Instance().SheetOpen());

    LoginEngine::Instance().Login(Type::FaceBook, 3);
    ASSERT_TRUE(RunUntil([] { return SandboxSignIn::Instance().SheetOpen() && !SandboxSignIn::Instance().Accounts().empty(); }));
    // This time the sheet is already open and its accounts are listed, so the press takes effect
    // on it.
    EXPECT_EQ(DeviceSwitches::Instance().Run("signin", "success"), "");
    ASSERT_TRUE(RunUntil([] { return Form(10620) != nullptr; }));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(StatusBag("IsFail"));
    EXPECT_EQ(LoginType(), "FACEBOOK");
}

TEST(SignInAnswer, IsReadOnlyWhenWellFormedAndSummarisedWithoutItsRecord) {
    LoginUserInfo info;
    EXPECT_TRUE(info.FromJson(R"({"clientCustomData":[{"key":"UserProxy","value":"{\"a\":1}"},{"key":"X\nforged","value":"{}"}],
        "user":{"id":"p1","email":"ann@example.com","nickname":"Ann"},"dataChanged":true})"));
    // The first value is {"a":1}, which is 7 bytes long. A name that is no known save is replaced
    // by fixed words, so the line break inside it cannot start a forged log line, and the user's
    // e-mail is left out.
    EXPECT_EQ(info.Summary(), "saves [UserProxy (7 bytes), another name (2 bytes)], dataChanged true");
    ASSERT_NE(info.GetClientCustomData("UserProxy"), nullptr);
    EXPECT_EQ(info.GetClientCustomData("MergeProxy"), nullptr);
    // Each text breaks one rule: the root must be an object, the saves a list, a key a string and
    // dataChanged a boolean, and the whole must be JSON. Each is parsed by a new object, so
    // nothing carries over.
    for (const char* bad : {"[]", R"({"clientCustomData":{}})", R"({"clientCustomData":[{"key":1,"value":"{}"}]})",
                            R"({"dataChanged":"yes"})", "not json"})
        EXPECT_FALSE(LoginUserInfo().FromJson(bad)) << bad;
}

} // namespace brindle::test
