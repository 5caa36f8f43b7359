// The web page manager over a recording page: who gets the identity reply, how a page closes,
// and the back key.
#include "game/services/webview/WebViewManager.h"

#include "game/playerdata/BaseURL.h"
#include "game/playerdata/RequestManager.h"

#include "device/webview/WebViewService.h"

#include "engine/core/Log.h"

#include "../core/CoreFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brindle {
namespace {

constexpr const char* kSite = "http://127.0.0.1:9000";
constexpr const char* kToken = "f00dfeed0123";

// The calls are shared: the pages' objects outlive a test, in the world that ends with the process.
using Calls = std::shared_ptr<std::vector<std::string>>;

struct FakePage : WebView {
    Calls calls;
    OnMessage message;
    OnError error;
    OnBackKey backKey;
    std::string url;
    Done hidden;
    explicit FakePage(Calls log) : calls(std::move(log)) {}
    ~FakePage() override { calls->push_back("destroyed"); }

    void SetContentDebugging(bool) override {}
    void SetLoadingSpinner(bool shown, const std::string& text) override { calls->push_back("spinner " + text); }
    void SetHandlers(OnMessage m, OnError e, ShouldClose) override { message = std::move(m), error = std::move(e); }
    void SetFrame(const WebViewFrame&) override {}
    void SetToolbarShown(bool) override {}
    void Load(const std::string& u) override { url = u, calls->push_back("load " + u); }
    const std::string& Url() const override { return url; }
    void Show(float) override { calls->push_back("show"); }
    void Hide(float, Done done) override { hidden = std::move(done), calls->push_back("hide"); }
    bool IsShown() const override { return true; }
    void SetBackKeyHandler(OnBackKey handler) override {
        calls->push_back(handler ? "back key bound" : "back key free");
        backKey = std::move(handler);
    }
    void RunScript(const std::string& script, ScriptDone done) override {
        calls->push_back("script " + script);
        done("0", "");
    }
};

struct FakeService : WebViewService {
    Calls shared = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& calls = *shared;
    std::vector<FakePage*> pages;
    std::unique_ptr<WebView> Create() override {
        auto page = std::make_unique<FakePage>(shared);
        pages.push_back(page.get());
        return page;
    }
    bool TakeBackKey() override { return false; }
};

class WebViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebViewService::Install(&service);
        BaseURL::SetAddresses(kSite, kSite);
        RequestManager::SetToken(kToken);
        m_listening = Log::AddCallback([this](LogLevel, std::string_view line, std::string_view) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveCallback(m_listening);
        WebViewService::Install(nullptr);
    }
    FakePage& Open(const std::string& url) {
        WebViewManager::Instance().OpenWebView(url);
        return *service.pages.back();
    }
    static WebViewMessage Message(const char* link) { return *WebViewMessage::Parse(link); }
    bool Called(const std::string& what) const {
        return std::find(service.calls.begin(), service.calls.end(), what) != service.calls.end();
    }

    FakeService service;
    std::vector<std::string> lines;
    int m_listening = 0;
};

TEST_F(WebViewManagerTest, OnlyATrustedPageGetsTheIdentityAndNoLogHoldsIt) {
    FakePage& page = Open(std::string(kSite) + "/feedback?lang=English");
    EXPECT_TRUE(Called("spinner Loading..."));
    EXPECT_TRUE(Called("show"));
    EXPECT_TRUE(Called("back key bound"));
    page.message(Message("bridge:getUserInfo?callbackId=onUser"));
    page.message(Message("bridge:getRedeemInfo?callbackId=app.onRedeem"));
    const std::string reply = R"({"baseUrl":"http://127.0.0.1:9000","auth_token":"auth_token=f00dfeed0123","uid":")";
    ASSERT_EQ(std::count_if(service.calls.begin(), service.calls.end(), [](const std::string& c) { return c.starts_with("script "); }), 2);
    std::vector<std::string> scripts;
    for (const std::string& c : service.calls)
        if (c.starts_with("script ")) scripts.push_back(c.substr(7));
    EXPECT_TRUE(scripts[0].starts_with("onUser(" + reply)) << scripts[0];
    EXPECT_TRUE(scripts[0].ends_with(R"(","version":"010"});)")) << scripts[0];
    EXPECT_EQ(scripts[1], "app.onRedeem(" + scripts[0].substr(7)) << "the same reply for both";

    // A bad callback or a page of another origin gets nothing.
    page.message(Message("bridge:getUserInfo?callbackId=x);alert(1"));
    page.message(Message("bridge:getUserInfo"));
    FakePage& other = Open("http://127.0.0.1:9001/feedback");
    other.message(Message("bridge:getUserInfo?callbackId=onUser"));
    EXPECT_EQ(std::count_if(service.calls.begin(), service.calls.end(), [](const std::string& c) { return c.starts_with("script "); }), 2);

    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find("alert"), std::string::npos) << "the warning names the path, not the argument: " << line;
    }
}

TEST_F(WebViewManagerTest, AFailedPageClosesLikeAClosedOneAndFreesTheBackKey) {
    FakePage& page = Open(std::string(kSite) + "/feedback");
    int closed = 0;
    WebViewManager::Instance().onCloseWebView = [&closed] { ++closed; };
    page.error(404, "HTTP 404");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(WebViewManager::Instance().onCloseWebView) << "cleared with the close";
    EXPECT_TRUE(Called("back key free"));
    EXPECT_TRUE(Called("hide"));
    ASSERT_TRUE(page.hidden);
    page.hidden();
    CoreFrame();
    CoreFrame();
    EXPECT_TRUE(Called("destroyed")) << "the page's object goes after the hide";
}

TEST_F(WebViewManagerTest, AnEmptyAddressShowsNothingAndHideClosesTheOpenPage) {
    WebViewManager::Instance().OpenWebView("");
    EXPECT_TRUE(service.pages.empty()) << "nothing is made for an empty address";

    FakePage& page = Open(std::string(kSite) + "/feedback");
    WebViewManager::Instance().hideWebView();
    EXPECT_TRUE(Called("hide"));
    EXPECT_TRUE(Called("back key free"));
    page.hidden();
    CoreFrame();
    CoreFrame();
    EXPECT_EQ(WebViewManager::Instance().TrackedView(), nullptr);

    // The back key closes a page through the same steps.
    FakePage& next = Open(std::string(kSite) + "/feedback");
    ASSERT_TRUE(next.backKey);
    next.backKey();
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), std::string("hide")), 2);
}

TEST_F(WebViewManagerTest, ANewPageClosesTheOneStillOpen) {
    FakePage& first = Open(std::string(kSite) + "/feedback");
    EXPECT_FALSE(Called("hide"));
    FakePage& second = Open(std::string(kSite) + "/privacy");
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(Called("hide")) << "the first page closes as its own close would";
    ASSERT_TRUE(first.hidden);
    first.hidden();
    CoreFrame();
    CoreFrame();
    EXPECT_TRUE(Called("destroyed"));
    EXPECT_EQ(second.url, std::string(kSite) + "/privacy");
}

} // namespace
} // namespace brindle
