/*
 * Drives RequestManager and ProxyManager uploads against a loopback HTTP server, then compares the
 * callbacks that fired with the requests the server recorded. The fixture points both base
 * addresses at that server, which answers /activation with a fixed token and passes other paths to
 * the replaceable `answer` function. Tests that expect traffic activate first, because a call made
 * earlier waits for activation to end. They then start a request with an Outcome whose counters
 * the callbacks raise, and wait through Settle or RunUntil before checking anything that needs a
 * reply.
 */
#include "PlayerDataFixture.h"

#include "engine/data/LoopbackServer.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace brindle::test {

namespace {
constexpr const char* kToken = "t0k.EN-42";
// The token in this body has to equal kToken, which the activation test compares with GetToken()
// and with the Authorization header.
constexpr const char* kActivated = R"({"code":0,"message":"","time_unix":1,"data":{"token":"t0k.EN-42","user":{"id":"p1","nickname":"Ann"}}})";
} // namespace

class PlayerDataRequests : public PlayerDataTest {
protected:
    using Reply = LoopbackServer::Reply;

    void SetUp() override {
        PlayerDataTest::SetUp();
        // The server is a member, so it is constructed before SetUp runs and its address can be
        // asked for here.
        BaseURL::SetAddresses(m_server.Url(""), m_server.Url(""));
    }

    // The server answers activation itself, everything else through `answer`.
    void Activate() {
        // Both callbacks set `ended`, so a refused activation also stops the wait. They capture
        // this local by reference, which is why the method waits for one of them. A failed ASSERT
        // returns from Activate only; the calling test goes on with the failure recorded.
        bool ended = false;
        RequestManager::Active(m_server.Url(""), "device-1", "ta-1", "English", "GooglePlay", "", "", "",
                               [&](const ReqActive& user) { ended = true, activatedUser = user; },
                               [&](int, int64_t) { ended = true; });
        ASSERT_TRUE(RunUntil([&] { return ended; }));
    }

    // Counts calls instead of keeping flags, so a callback fired twice, or both callbacks firing,
    // shows as Calls() == 2.
    struct Outcome {
        int resolved = 0, rejected = 0;
        std::string data;
        RequestError error;
        int Calls() const { return resolved + rejected; }
    };
    // The callback keeps a reference, so the Outcome has to outlive the request it is passed to.
    RequestManager::OnResolved Resolve(Outcome& o) {
        return [&o](const std::string& data) { ++o.resolved, o.data = data; };
    }
    RequestManager::OnRejected Reject(Outcome& o) {
        return [&o](const RequestError& e) { ++o.rejected, o.error = e; };
    }
    // Matches the whole path and adds each comparison as 0 or 1, so a path used by one request
    // only gives that request's number of attempts.
    int Seen(const std::string& path) {
        int n = 0;
        for (const auto& r : m_server.Seen()) n += r.path == path;
        return n;
    }

    // Looked up at every request, so a test can replace it while the server is running. The
    // default is a valid envelope whose data is an empty object, which counts as a payload.
    std::function<Reply(const LoopbackServer::Request&)> answer = [](const auto&) { return Reply{200, "", R"({"code":0,"data":{}})"}; };
    ReqActive activatedUser;
    // Declared after `answer`, so it is built later and destroyed earlier: the handler reads
    // `answer` through `this` and must not outlive it. Activation is answered here so that a test
    // replacing `answer` cannot break it.
    LoopbackServer m_server{[this](const LoopbackServer::Request& r) {
        if (r.path == "/activation") return Reply{200, "", kActivated};
        return answer(r);
    }};
};

TEST_F(PlayerDataRequests, EveryReplyEndsInExactlyOneCallback) {
    // `retries` is the number of extra attempts, so 2 retries on a failing request give 3
    // attempts.
    struct Case { const char* name; int status; const char* body; int retries; bool resolves; const char* data; int64_t statusCode; int attempts; };
    // The values 0 and false are payloads and arrive as their JSON text, while a null or missing
    // data member rejects. A code other than 0 rejects even when data is present.
    const Case kCases[] = {
        {"payload", 200, R"({"code":0,"data":{"a":1}})", 0, true, R"({"a":1})", 0, 1},
        {"zero is a payload", 200, R"({"code":0,"data":0})", 0, true, "0", 0, 1},
        {"false is a payload", 200, R"({"code":0,"data":false})", 0, true, "false", 0, 1},
        {"code not zero", 200, R"({"code":7,"data":{"a":1}})", 0, false, "", 200, 1},
        {"no data", 200, R"({"code":0,"message":"x"})", 0, false, "", 200, 1},
        {"null data", 200, R"({"code":0,"data":null})", 0, false, "", 200, 1},
        {"no envelope", 200, "<html>down</html>", 0, false, "", 200, 1},
        {"server error, retried", 500, "broken", 2, false, "", 500, 3},
        {"no token", 401, "unknown token", 0, false, "", 401, 1},
    };
    Activate();
    int expectedErrors = 0;
    for (const Case& c : kCases) {
        for (const bool post : {false, true}) {
            // The row index and the verb make the path unique, for example /case/post/7 for the
            // retried server error, so Seen(path) counts the attempts of this one call.
            const std::string path = std::string("/case/") + (post ? "post/" : "get/") + std::to_string(&c - kCases);
            answer = [&c](const auto&) { return Reply{c.status, "", c.body}; };
            Outcome o;
            if (post) RequestManager::Post(path, "{}", Resolve(o), Reject(o), c.retries);
            else RequestManager::Get(path, Resolve(o), Reject(o), c.retries);
            // One error is announced for the whole call however many attempts it makes. A
            // rejection of a 200 reply announces none.
            if (c.status != 200) Log::ExpectErrors(1), ++expectedErrors;
            ASSERT_TRUE(Settle()) << c.name;
            EXPECT_EQ(o.Calls(), 1) << c.name << (post ? " (post)" : " (get)");
            EXPECT_EQ(o.resolved == 1, c.resolves) << c.name;
            EXPECT_EQ(Seen(path), c.attempts) << c.name;
            // A rejected 200 reply is recognised by its message, the other rejections by their
            // status code.
            if (c.resolves) EXPECT_EQ(o.data, c.data) << c.name;
            else if (c.status == 200) EXPECT_EQ(o.error.message, "data is null") << c.name;
            else EXPECT_EQ(o.error.statusCode, c.statusCode) << c.name;
        }
    }
}

TEST_F(PlayerDataRequests, AnErrorInTheSuccessCallbackIsLoggedAndFiresNoFailure) {
    Activate();
    Outcome o;
    const int errors = Log::ErrorCount();
    Log::ExpectErrors(1);
    // The reply itself is good, so an exception from the success handler must end in the log and
    // not in the failure callback.
    RequestManager::Get("/boom", [](const std::string&) { throw std::runtime_error("the handler broke"); }, Reject(o));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(o.rejected, 0);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST_F(PlayerDataRequests, CallsWaitForActivationAndCarryTheBareToken) {
    Outcome o;
    RequestManager::Get("/early", Resolve(o), Reject(o));
    // Without an activation the call must stay queued, neither sent nor rejected.
    RunFor(0.2);
    EXPECT_EQ(Seen("/early"), 0);

    Activate();
    EXPECT_EQ(activatedUser.id, "p1");
    EXPECT_EQ(activatedUser.nickname, "Ann");
    EXPECT_EQ(RequestManager::GetToken(), kToken);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(o.resolved, 1);
    const auto seen = m_server.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/activation");
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_NE(seen[0].body.find(R"("deviceId":"device-1")"), std::string::npos);
    // Activation is what fetches the token, so its own request cannot carry one.
    EXPECT_EQ(seen[0].head.find("Authorization"), std::string::npos);
    // Line breaks on both sides make the search cover the whole header line, so a scheme word
    // before the token would fail it. One is appended to the head so that the last header can
    // match too.
    EXPECT_NE((seen[1].head + "\r\n").find(std::string("\r\nAuthorization: ") + kToken + "\r\n"), std::string::npos) << seen[1].head;
}

TEST_F(PlayerDataRequests, WithoutNetworkOrAfterAFailedActivationNothingIsSent) {
    Http::SetOffline(true);
    Outcome offline;
    RequestManager::Get("/x", Resolve(offline), Reject(offline));
    // Checked without waiting: the rejection has to come from inside the Get call.
    EXPECT_EQ(offline.rejected, 1);
    EXPECT_EQ(offline.error.message, "Network is NotReachable");
    Http::SetOffline(false);

    BaseURL::SetAddresses("", "");
    Outcome unconfigured;
    RequestManager::Get("/x", Resolve(unconfigured), Reject(unconfigured));
    EXPECT_EQ(unconfigured.rejected, 1);
    BaseURL::SetAddresses(m_server.Url(""), m_server.Url(""));

    int code = 0;
    int64_t status = 0;
    bool ended = false;
    // A separate server refuses the activation, so the final check that m_server saw nothing
    // covers the whole test.
    LoopbackServer refusing([](const auto&) { return LoopbackServer::Reply{403, "", "refused"}; });
    RequestManager::Active(refusing.Url(""), "device-1", "", "English", "GooglePlay", "", "", "", nullptr,
                           [&](int c, int64_t s) { ended = true, code = c, status = s; });
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    // An HTTP refusal is reported as the general exchange code, with the server's own 403 passed
    // on as the status.
    EXPECT_EQ(code, RequestManager::kExchangeFailed);
    EXPECT_EQ(status, 403);

    Outcome after;
    RequestManager::Get("/y", Resolve(after), Reject(after));
    // Once activation has failed, a call is rejected at once instead of waiting as it does before
    // activation.
    EXPECT_EQ(after.rejected, 1);
    EXPECT_EQ(after.error.message, "Active failed");
    EXPECT_TRUE(m_server.Seen().empty());
}

TEST_F(PlayerDataRequests, OneUploadPerAddressInFlightAndANewerTextReplacesTheWaitingOne) {
    Activate();
    // The delay keeps the first upload in flight while the others are queued. Echoing the body
    // gives each reply a data member that is not null.
    answer = [](const LoopbackServer::Request& r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return Reply{200, "", R"({"code":0,"data":)" + r.body + "}"};
    };
    std::vector<std::string> outcomes;
    auto upload = [&](const std::string& key, const std::string& text) {
        ProxyManager::SaveDataToServer(key, text, [&outcomes, text] { outcomes.push_back("sent " + text); },
                                       [&outcomes, text] { outcomes.push_back("failed " + text); });
    };
    // The first text leaves and n=2 waits. n=3 then replaces it, so n=2 reports failure before any
    // upload has finished. The replacement goes out after MergeProxy's text, which has another key
    // and is left alone: the order is n=1, m=1, n=3.
    upload("UserProxy", R"({"n":1})");
    upload("UserProxy", R"({"n":2})");
    upload("MergeProxy", R"({"m":1})");
    upload("UserProxy", R"({"n":3})");
    int mostInFlight = 0;
    ASSERT_TRUE(RunUntil([&] {
        mostInFlight = std::max(mostInFlight, Http::InFlightCount());
        return RequestManager::PendingCount() == 0 && Http::InFlightCount() == 0;
    }));
    EXPECT_EQ(mostInFlight, 1);
    std::vector<std::string> bodies;
    for (const auto& r : m_server.Seen())
        if (r.path == "/client-custom-data") bodies.push_back(r.body);
    // The save travels as a JSON string inside the body, not as a nested object, hence the escaped
    // quotes.
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"key":"UserProxy","value":"{\"n\":1}"})",
                                                R"({"key":"MergeProxy","value":"{\"m\":1}"})",
                                                R"({"key":"UserProxy","value":"{\"n\":3}"})"}));
    EXPECT_EQ(outcomes, (std::vector<std::string>{R"(failed {"n":2})", R"(sent {"n":1})", R"(sent {"m":1})", R"(sent {"n":3})"}));
}

TEST_F(PlayerDataRequests, AnUnansweredAttemptTimesOutAfterFiveSeconds) {
    Activate();
    answer = [](const auto&) {
        // Has to stay longer than the request's time limit, or the reply would arrive and resolve
        // the call.
        std::this_thread::sleep_for(std::chrono::milliseconds(6500));
        return Reply{200, "", R"({"code":0,"data":{}})"};
    };
    Outcome o;
    Log::ExpectErrors(1);
    RequestManager::Get("/slow", Resolve(o), Reject(o));
    // The limit is large because the loop has to keep running through the whole real-time wait.
    ASSERT_TRUE(RunUntil([&] { return o.Calls() > 0; }, 100000));
    EXPECT_EQ(o.rejected, 1);
    // No HTTP reply arrived, so there is no status to report and the reason is in the message
    // alone.
    EXPECT_EQ(o.error.statusCode, 0);
    EXPECT_FALSE(o.error.message.empty());
}

TEST_F(PlayerDataRequests, AnUploadSendsTheFileAsTheImagePartAndAMissingFileFailsOnce) {
    Activate();
    const std::string file = m_folder.File("photo.png");
    {
        // The inner scope closes the stream, which puts the bytes in the file before Upload reads
        // it.
        std::ofstream out(file, std::ios::binary);
        out << "PNGDATA";
    }
    answer = [](const auto&) { return Reply{200, "", R"({"code":0,"data":{"url":"/images/1.png"}})"}; };
    Outcome sent, missing;
    RequestManager::Upload("/images", "My-Profile.png", file, Resolve(sent), Reject(sent));
    RequestManager::Upload("/images", "gone.png", m_folder.File("gone.png"), Resolve(missing), Reject(missing));
    // A file that cannot be read rejects inside the Upload call and sends nothing, so the server
    // sees two requests: the activation and the one real upload.
    EXPECT_EQ(missing.rejected, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(sent.resolved, 1);
    EXPECT_EQ(sent.data, R"({"url":"/images/1.png"})");
    const auto seen = m_server.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].body.find(R"(name="image"; filename="My-Profile.png")"), std::string::npos) << seen[1].body;
    EXPECT_NE(seen[1].body.find("PNGDATA"), std::string::npos);
}

TEST_F(PlayerDataRequests, QueryValuesArePercentEncoded) {
    // Encoding works on UTF-8 bytes, so é becomes the two escapes %C3%A9. A space becomes %20, not
    // a plus sign, and the slash is encoded as well.
    EXPECT_EQ(RequestManager::Escape("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(RequestManager::Escape("Az09-_.~"), "Az09-_.~");
}

} // namespace brindle::test
