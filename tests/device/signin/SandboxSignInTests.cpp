/*
 * Signs in through the sandbox sheet against a loopback identity service and checks the outcome
 * and the frame it arrives in. Start begins a sign-in and keeps its result in answer, WaitForSheet
 * steps frames until the accounts are listed, and FramesUntilAnswer steps them until the result
 * comes. Both helpers give network transfers a chance in each frame before moving the clock.
 * Results come on a later frame than the call that caused them, so tests look at answer after
 * stepping.
 */
#include "device/signin/SandboxSignIn.h"

#include "../../engine/data/LoopbackServer.h"
#include "device/drive/DeviceSwitches.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindle {
namespace {

// A loopback identity service: two accounts per platform, and a token that names its account.
test::LoopbackServer::Reply Identity(const test::LoopbackServer::Request& request) {
    // Facebook gets two accounts and Apple one, so a test that picks a second account has to use
    // Facebook.
    if (request.path == "/sandbox/identity/accounts")
        return {200, "",
                R"({"code":0,"message":"","time_unix":1,"data":{"FACEBOOK":[{"id":"fb-1","name":"Ada","email":"ada@x.invalid"},
                    {"id":"fb-2","name":"Ben","email":"ben@x.invalid"}],"APPLE":[{"id":"ap-1","name":"Cy","email":"cy@x.invalid"}]}})"};
    if (request.path == "/sandbox/identity/tokens") {
        // The token repeats the account found in the request: picking fb-2 gives "tok-fb-2", which
        // shows that the choice reached the service.
        const std::string account = request.body.find("fb-2") != std::string::npos ? "fb-2" : "other";
        return {200, "", R"({"code":0,"message":"","time_unix":1,"data":{"token":"tok-)" + account + R"(","userIdentifier":")" + account +
                             R"(","name":"N","email":"e@x.invalid"}})"};
    }
    return {404, "", ""};
}

class SandboxSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Instance().ResetForTests();
        TemplateLibrary::Instance().SetRoot("no-templates-here");
        Http::Attach();
        Http::SetOffline(false);
        SandboxSignIn::Attach();
    }
    // Frames until the answer came; the number of frames it took.
    int FramesUntilAnswer(int limit = 600) {
        // Counting starts at 1, so 1 means the very next frame. When the limit passes without an
        // answer the result is -1, which the tests' "greater than 0" checks catch.
        for (int frame = 1; frame <= limit; ++frame) {
            Http::WaitForTransfers(0.02);
            Clock::Instance().Advance(1.f / 60.f);
            World::Instance().UpdatePhase();
            World::Instance().LateUpdatePhase();
            World::Instance().EndFrame();
            if (answer) return frame;
        }
        return -1;
    }
    void Start(const std::string& platform, const std::string& base) {
        // Clears the last result, which would otherwise pass for the new one in FramesUntilAnswer.
        answer.reset();
        SandboxSignIn::Instance().SignIn(platform, base, [this](const SignInResult& result) { answer = result; });
    }
    bool WaitForSheet() {
        // The sheet can be open before its accounts have come, so the loop waits for both, for at
        // most 300 frames. The return value covers the sheet alone, so a test that needs accounts
        // checks them itself.
        for (int i = 0; i < 300 && !(SandboxSignIn::Instance().SheetOpen() && !SandboxSignIn::Instance().Accounts().empty()); ++i) {
            Http::WaitForTransfers(0.02);
            Clock::Instance().Advance(1.f / 60.f);
            World::Instance().UpdatePhase();
            World::Instance().EndFrame();
        }
        return SandboxSignIn::Instance().SheetOpen();
    }

    test::LoopbackServer server{Identity};
    std::optional<SignInResult> answer;
};

TEST_F(SandboxSignInTest, ThePickedAccountsTokenComesOnALaterFrameThanThePress) {
    Start("FACEBOOK", server.Url(""));
    ASSERT_TRUE(WaitForSheet());
    ASSERT_EQ(SandboxSignIn::Instance().Accounts().size(), 2u);
    // Accounts are counted from zero, so 1 is the second one, fb-2.
    SandboxSignIn::Instance().Choose(1);
    SandboxSignIn::Instance().Continue();
    EXPECT_GT(FramesUntilAnswer(), 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, SignInResult::Outcome::Success);
    EXPECT_EQ(answer->token, "tok-fb-2");
    EXPECT_FALSE(SandboxSignIn::Instance().SheetOpen());

    // A cancel answers too, but never in the frame it was pressed in.
    Start("FACEBOOK", server.Url(""));
    ASSERT_TRUE(WaitForSheet());
    SandboxSignIn::Instance().Cancel();
    EXPECT_FALSE(answer);
    EXPECT_EQ(FramesUntilAnswer(), 1);
    EXPECT_EQ(answer->outcome, SignInResult::Outcome::Cancelled);
}

TEST_F(SandboxSignInTest, ARealServerAnAbsentAppleSignInOrASecondSheetFailWithoutAnySheet) {
    // A sign-in that must fail at once. The first two have a base that is not loopback; the other
    // two use the loopback server, so their failure comes from the platform.
    struct Case {
        const char* name;
        std::string platform, base;
        bool appleUnsupported;
    };
    const Case cases[] = {
        {"not loopback", "FACEBOOK", "https://game.example.com", false},
        {"plain http elsewhere", "FACEBOOK", "http://game.example.com", false},
        {"no Apple sign-in", "APPLE", server.Url(""), true},
        {"unknown platform", "OTHER", server.Url(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, on or off, so that one case does not carry over into the next.
        DeviceSwitches::Instance().Set(SandboxSignIn::kAppleUnsupported, c.appleUnsupported);
        Start(c.platform, c.base);
        EXPECT_FALSE(SandboxSignIn::Instance().SheetOpen());
        // Even an immediate refusal is answered on the next frame and not inside SignIn.
        EXPECT_EQ(FramesUntilAnswer(), 1);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, SignInResult::Outcome::Failed);
        EXPECT_TRUE(answer->token.empty());
    }
    DeviceSwitches::Instance().Set(SandboxSignIn::kAppleUnsupported, false);
    EXPECT_TRUE(SandboxSignIn::Instance().Supports("APPLE"));

    Start("FACEBOOK", server.Url(""));
    ASSERT_TRUE(WaitForSheet());
    std::optional<SignInResult> second;
    // This result goes to its own variable, which keeps the refused second sign-in apart from the
    // first, still waiting on its sheet.
    SandboxSignIn::Instance().SignIn("FACEBOOK", server.Url(""), [&](const SignInResult& r) { second = r; });
    // The first sign-in has no answer yet, so both frames run, enough for the refusal to arrive.
    FramesUntilAnswer(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->outcome, SignInResult::Outcome::Failed);
    EXPECT_TRUE(SandboxSignIn::Instance().SheetOpen());
    // Ends the first sign-in, whose sheet outlived the refused one. Start had cleared answer, so
    // the failure below belongs to this call.
    SandboxSignIn::Instance().Fail();
    EXPECT_GT(FramesUntilAnswer(), 0);
    EXPECT_EQ(answer->outcome, SignInResult::Outcome::Failed);
}

} // namespace
} // namespace brindle
