// The in-app web page over the game (the support page) and its script bridge: the page may close
// itself, show a toast, record an analytics event, and ask for the player's identity and server
// access, which only a page of the trusted web domain is given.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/core/OrderedMap.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class WebView;
struct WebViewMessage;

// The scene object of one page: the page lives as long as the object.
class WebViewObject final : public Component {
public:
    std::string_view TypeName() const override { return "WebViewObject"; }
    std::unique_ptr<WebView> view;
};

class WebViewManager final : public SceneSingleton<WebViewManager> {
public:
    static constexpr std::string_view kNodeName = "WebViewManager";
    static constexpr std::string_view kTrustedDomainKey = "Web.TrustedDomain";
    static constexpr float kShowSeconds = 0.4f;
    static constexpr std::string_view kLoadingText = "Loading...";

    using Dictionary = OrderedMap<std::string, std::string>;

    std::string_view TypeName() const override { return "WebViewManager"; }

    void OpenWebView(const std::string& url);
    // Hides and destroys the open page.
    void hideWebView();

    // Run once when the page closes; the game sets none itself.
    std::function<void()> onCloseWebView;

    // The page tracked (the last opened); none once it is gone.
    WebView* TrackedView() const;

    // A JSON object text as a map of texts (other values as their JSON); an empty map for an
    // empty text, none for a text that is no JSON object.
    static std::optional<Dictionary> DeserializeStringToDictionary(const std::string& json);
    // The map as a JSON object text; the empty text for an empty map.
    static std::string SerializeDictionaryToJsonString(const Dictionary& map);
    // A name a script may call: identifiers of letters, digits, "_" and "$", joined by dots.
    static bool IsScriptIdentifier(std::string_view name);
    // Whether a page address is on the trusted origin: the same scheme and host (and port).
    static bool OnTrustedDomain(std::string_view pageUrl, std::string_view trusted);
    // "scheme://host[:port]" of an address, in lower case; empty when it names no host.
    static std::string OriginOf(std::string_view url);
    // The configured trusted origin, or the game site's own when none is set.
    static std::string TrustedDomain();
    // The identity reply: baseUrl, auth_token, uid, version, in that order. It holds the token:
    // it is never logged.
    static std::string IdentityReply();

    // Acts on a message of the page `view`; public for the drive and the tests.
    void OnMessage(const Ref<WebViewObject>& view, const WebViewMessage& message);

private:
    void Close(const Ref<WebViewObject>& view);
    void OnError(const Ref<WebViewObject>& view, int code, const std::string& message);
    void AnswerIdentity(const Ref<WebViewObject>& view, const std::string& path, const std::string& callbackId);

    Ref<WebViewObject> webView;
};

} // namespace brindle
