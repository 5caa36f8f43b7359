// Requests go out through the main loop and answer on a later frame; plain HTTP leaves only for
// loopback; an answer whose owner died is dropped; offline fails every call.
#include "LoopbackServer.h"
#include "TempFolder.h"

#include "engine/io/FileIo.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// Runs one frame of a sixtieth of a second. Waiting for transfers only finishes them; the
// callbacks run in here.
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// Frames until every request is answered, as the playtest driver does.
void SettleNetwork() {
    // A round waits up to ten seconds for the transfers and then delivers them. The limit of ten
    // rounds turns a request that never ends into a failure instead of a hang. A failed ASSERT
    // leaves only this helper, not the test that called it.
    for (int i = 0; i < 10 && Http::InFlightCount() > 0; ++i) {
        ASSERT_TRUE(Http::WaitForTransfers(10.0));
        Frame();
    }
    ASSERT_EQ(Http::InFlightCount(), 0);
}

// The offline switch belongs to the whole process, so it is turned off after each test, even one
// that stopped at a failed ASSERT.
class DataHttp : public ::testing::Test {
protected:
    void SetUp() override { Http::Attach(); }
    void TearDown() override { Http::SetOffline(false); }
};

TEST_F(DataHttp, PlainHttpIsRefusedOffLoopback) {
    struct Case { const char* url; bool allowed; };
    const Case kCases[] = {
        {"https://example.com/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.42.0.9/", true},
        {"http://localhost:9/", true},
        {"http://[::1]:9/", true},
        {"http://example.com/x", false},
        {"http://10.0.0.1/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const Case& c : kCases) {
        std::string why;
        EXPECT_EQ(Http::IsAllowedUrl(c.url, &why), c.allowed) << c.url;
        if (!c.allowed) EXPECT_NE(why.find("refused"), std::string::npos) << c.url;
    }

    // A refused call answers with the error on the next frame, never inside the call.
    HttpResponse got;
    bool answered = false;
    Http::Get("http://example.com/x", nullptr, [&](const HttpResponse& r) { got = r, answered = true; });
    EXPECT_FALSE(answered);
    Frame();
    ASSERT_TRUE(answered);
    // Status 0 means that no HTTP answer came at all; the reason is in the error text.
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.error.find("refused"), std::string::npos);
}

TEST_F(DataHttp, RequestsCarryHeadersAndBodiesBothWays) {
    // The server sends back the method and the body it received, so a check on the answer also
    // proves what went out. Only /missing gets a 404.
    LoopbackServer server([](const LoopbackServer::Request& r) {
        if (r.path == "/missing") return LoopbackServer::Reply{404, "", "nope"};
        return LoopbackServer::Reply{201, "X-Answer: yes\r\n", r.method + ":" + r.body};
    });
    HttpResponse get, post, put, upload, missing;
    HttpRequest withHeader;
    withHeader.url = server.Url("/hello");
    withHeader.headers = {{"X-Player", "ana"}};
    Http::Send(withHeader, nullptr, [&](const HttpResponse& r) { get = r; });
    Http::Post(server.Url("/post"), R"({"a":1})", "application/json", nullptr, [&](const HttpResponse& r) { post = r; });
    // The length is passed because the body starts with a zero byte; without it the string would
    // be empty. The answer is 8 bytes, 4 for "PUT:" and 4 for the body.
    Http::Put(server.Url("/put"), std::string("\0bin", 4), "application/octet-stream", nullptr, [&](const HttpResponse& r) { put = r; });
    HttpRequest form;
    form.method = "POST";
    form.url = server.Url("/upload");
    // The empty file name and type make the first part a plain form field, while the second is
    // sent as a file with both.
    form.parts = {{"player", "ana", "", ""}, {"shot", "PNGDATA", "shot.png", "image/png"}};
    Http::Send(form, nullptr, [&](const HttpResponse& r) { upload = r; });
    Http::Get(server.Url("/missing"), nullptr, [&](const HttpResponse& r) { missing = r; });
    // All five requests are open together. Each has its own response variable, so the order in
    // which they finish does not matter.
    SettleNetwork();

    EXPECT_EQ(get.status, 201);
    EXPECT_TRUE(get.Ok());
    // No method was set on this request, so it goes out as GET, and nothing follows the colon
    // because it has no body.
    EXPECT_EQ(get.body, "GET:");
    EXPECT_EQ(get.Header("x-answer"), "yes");
    EXPECT_EQ(get.Header("X-ANSWER"), "yes");
    EXPECT_EQ(post.body, R"(POST:{"a":1})");
    EXPECT_EQ(put.body, std::string("PUT:\0bin", 8));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Ok());
    // A 404 is still an answer from the server: Ok is false, but the error text stays empty, as it
    // is for requests that got no answer.
    EXPECT_TRUE(missing.error.empty());
    EXPECT_NE(upload.body.find("name=\"shot\"; filename=\"shot.png\""), std::string::npos) << upload.body;
    EXPECT_NE(upload.body.find("PNGDATA"), std::string::npos);

    bool sawHeader = false, sawType = false, sawMultipart = false;
    // The requests are told apart by path, since their order of arrival at the server is not
    // fixed.
    for (const auto& r : server.Seen()) {
        sawHeader |= r.path == "/hello" && r.head.find("X-Player: ana") != std::string::npos;
        sawType |= r.path == "/post" && r.head.find("Content-Type: application/json") != std::string::npos;
        sawMultipart |= r.path == "/upload" && r.head.find("multipart/form-data") != std::string::npos;
    }
    EXPECT_TRUE(sawHeader);
    EXPECT_TRUE(sawType);
    EXPECT_TRUE(sawMultipart);
}

TEST_F(DataHttp, AnAnswerWhoseOwnerDiedIsDropped) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "", "late"}; });
    Node& owner = World::Instance().Launcher().CreateRoot("DataHttpOwner");
    Node& survivor = World::Instance().Launcher().CreateRoot("DataHttpSurvivor");
    int ownerAnswers = 0, survivorAnswers = 0;
    Http::Get(server.Url("/a"), &owner, [&](const HttpResponse&) { ++ownerAnswers; });
    Http::Get(server.Url("/b"), &survivor, [&](const HttpResponse&) { ++survivorAnswers; });
    ASSERT_TRUE(Http::WaitForTransfers(10.0));
    // Both transfers are finished but not yet delivered when the owner dies. The survivor's answer
    // shows that delivery itself works and only the dead owner's callback is skipped.
    owner.Destroy();
    SettleNetwork();
    EXPECT_EQ(ownerAnswers, 0);
    EXPECT_EQ(survivorAnswers, 1);
    survivor.DestroyImmediate();
}

TEST_F(DataHttp, DownloadsGoToAFileWithProgressAndOfflineFailsEveryCall) {
    const std::string payload(200000, 'd');
    LoopbackServer server([&](const LoopbackServer::Request& r) {
        return r.path == "/gone" ? LoopbackServer::Reply{404, "", "no"} : LoopbackServer::Reply{200, "", payload};
    });
    TempFolder folder;
    HttpRequest download;
    download.url = server.Url("/pack");
    download.downloadTo = folder.File("pack.bin");
    int64_t lastReceived = 0, lastTotal = 0;
    // Only the last call is kept. At the end it must report 200000 bytes received out of a total
    // of 200000.
    download.progress = [&](int64_t received, int64_t total) { lastReceived = received, lastTotal = total; };
    HttpResponse answer;
    Http::Send(download, nullptr, [&](const HttpResponse& r) { answer = r; });
    HttpRequest failed = download;
    failed.url = server.Url("/gone");
    failed.downloadTo = folder.File("gone.bin");
    // The copied request would share the progress callback and overwrite the numbers of the first
    // download, so it is cleared.
    failed.progress = nullptr;
    HttpResponse gone;
    Http::Send(failed, nullptr, [&](const HttpResponse& r) { gone = r; });
    SettleNetwork();
    EXPECT_TRUE(answer.Ok()) << answer.error;
    // The bytes went to the file, so the body stays empty and bytesReceived is the place to read
    // the size.
    EXPECT_TRUE(answer.body.empty());
    EXPECT_EQ(answer.bytesReceived, static_cast<int64_t>(payload.size()));
    EXPECT_EQ(lastReceived, static_cast<int64_t>(payload.size()));
    EXPECT_EQ(lastTotal, static_cast<int64_t>(payload.size()));
    EXPECT_EQ(FileIo::Read(folder.File("pack.bin")), payload);
    EXPECT_EQ(gone.status, 404);
    // An error answer must not pass for a download: neither the target file nor its .part file may
    // remain.
    EXPECT_FALSE(FileIo::Exists(folder.File("gone.bin")));
    EXPECT_FALSE(FileIo::Exists(folder.File("gone.bin.part")));

    // The server is still running, so the failure below comes from the switch and not from a lost
    // connection. Loopback gets no exception.
    Http::SetOffline(true);
    EXPECT_FALSE(Http::IsReachable());
    HttpResponse offline;
    Http::Get(server.Url("/pack"), nullptr, [&](const HttpResponse& r) { offline = r; });
    // A single frame without waiting for transfers is enough, because the offline answer needs no
    // network.
    Frame();
    EXPECT_EQ(offline.error, "offline");
    // The two requests seen are /pack and /gone from before the switch.
    EXPECT_EQ(server.Seen().size(), 2u);   // nothing went out
}

} // namespace
} // namespace brindle::test
