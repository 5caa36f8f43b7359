// The page bridge's text rules: message parsing, trusted pages, callable names, parameter maps.
#include "device/webview/SandboxWebView.h"
#include "device/webview/WebViewMessage.h"
#include "game/services/webview/FeedbackCenter.h"
#include "game/services/webview/WebViewManager.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(WebViewBridge, MessagesParseIntoAPathAndDecodedArguments) {
    const auto toast = WebViewMessage::Parse("bridge:toast?text=Hola%2C%20%C2%A1gracias!");
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->path, "toast");
    ASSERT_NE(toast->Arg("text"), nullptr);
    EXPECT_EQ(*toast->Arg("text"), "Hola, \xC2\xA1gracias!");

    const auto event = WebViewMessage::Parse("event_record?path=feedback_view&dic={}&path=second");
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(*event->Arg("path"), "feedback_view") << "the first of a repeated key stands";
    EXPECT_EQ(*event->Arg("dic"), "{}");
    EXPECT_EQ(event->Arg("text"), nullptr);

    const auto close = WebViewMessage::Parse("bridge:close");
    ASSERT_TRUE(close.has_value());
    EXPECT_TRUE(close->args.empty());
    EXPECT_EQ(WebViewMessage::Parse("bridge:getUserInfo?callbackId=")->Arg("callbackId")->size(), 0u);

    for (const char* broken : {"", "bridge:", "?text=hi", "toast?text=%zz", "toast?text=%2", "to%ast"})
        EXPECT_FALSE(WebViewMessage::Parse(broken).has_value()) << broken;
}

TEST(WebViewBridge, OnlyPlainScriptNamesMayBeCalledBack) {
    for (const char* good : {"onUser", "window.app.onUser", "_cb$1", "$"})
        EXPECT_TRUE(WebViewManager::IsScriptIdentifier(good)) << good;
    for (const char* bad : {"", "x);alert(1", "1abc", "a..b", ".a", "a.", "on User", "on-user", "a\n", "onUser()"})
        EXPECT_FALSE(WebViewManager::IsScriptIdentifier(bad)) << bad;
}

TEST(WebViewBridge, ATrustedPageHasTheSameSchemeHostAndPort) {
    const std::string trusted = "http://127.0.0.1:8080";
    const std::pair<const char*, bool> kPages[] = {
        {"http://127.0.0.1:8080/feedback?lang=English", true},
        {"HTTP://127.0.0.1:8080", true},
        {"http://127.0.0.1:8081/feedback", false},
        {"https://127.0.0.1:8080/feedback", false},
        {"http://127.0.0.1:8080.evil.example/feedback", false},
        {"http://evil.example/?next=http://127.0.0.1:8080", false},
        {"http://127.0.0.1:8080@evil.example/feedback", false},
        {"http://sub.127.0.0.1:8080/", false},
        {"", false},
        {"about:blank", false},
    };
    for (auto [page, trustedPage] : kPages) EXPECT_EQ(WebViewManager::OnTrustedDomain(page, trusted), trustedPage) << page;
    EXPECT_FALSE(WebViewManager::OnTrustedDomain("http://127.0.0.1:8080/", "")) << "no trusted origin trusts nothing";
}

TEST(WebViewBridge, TheParameterMapsConvertBothWaysAndEmptyStaysEmpty) {
    const auto empty = WebViewManager::DeserializeStringToDictionary("");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Empty());
    EXPECT_TRUE(WebViewManager::DeserializeStringToDictionary("{}")->Empty());
    EXPECT_EQ(WebViewManager::SerializeDictionaryToJsonString({}), "");

    const auto map = WebViewManager::DeserializeStringToDictionary(R"({"zone":"shop","count":2,"ok":true})");
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->Size(), 3u);
    EXPECT_EQ(map->At(0).first, "zone") << "the page's order is kept";
    EXPECT_EQ(map->At(1).second, "2");
    EXPECT_EQ(WebViewManager::SerializeDictionaryToJsonString(*map), R"({"zone":"shop","count":"2","ok":"true"})");
    for (const char* notAnObject : {"[1]", "x", "\"text\"", "{", "3"})
        EXPECT_FALSE(WebViewManager::DeserializeStringToDictionary(notAnObject).has_value()) << notAnObject;
}

TEST(WebViewBridge, TheSandboxSheetShowsTitleTextAndOneButtonPerBridgeLink) {
    const auto page = SandboxWebView::ReadPage(R"(<!doctype html><html><head><title>Help &amp; feedback</title></head>
<body><h1>Help</h1><p>Tell   us
 more.</p><p><a href="https://elsewhere.example/">Elsewhere</a></p>
<p><a href="bridge:toast?text=Hi%21">Say hello</a></p><p><a href='bridge:close'>Back</a></p></body></html>)");
    EXPECT_EQ(page.title, "Help & feedback");
    EXPECT_EQ(page.text, "Help\nTell us more.\nElsewhere");
    ASSERT_EQ(page.links.size(), 2u) << "only bridge links become buttons";
    EXPECT_EQ(page.links[0].label, "Say hello");
    EXPECT_EQ(page.links[0].href, "bridge:toast?text=Hi%21");
    EXPECT_EQ(page.links[1].href, "bridge:close");
}

TEST(WebViewBridge, TheFeedbackCentreListsTheWelcomeCardLast) {
    CorePlayerMsgData poll, award;
    poll.id = "m-1", poll.type = CorePlayerMsg::TYPE_POLL;
    award.id = "m-2", award.type = CorePlayerMsg::TYPE_AWARD;
    const auto list = FeedbackCenter::ListFor({poll, award});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "m-1");
    EXPECT_EQ(list[2].type, CorePlayerMsg::TYPE_WELCOME);
    EXPECT_EQ(FeedbackCenter::ListFor({}).size(), 1u);
}

} // namespace
} // namespace brindle
