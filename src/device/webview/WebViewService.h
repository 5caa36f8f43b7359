// An in-app web page over the game: it loads an address, shows and hides over a duration, and
// speaks to the game through its bridge links (WebViewMessage), an error handler for a page that
// would not load, a should-close handler, and scripts the game runs in the page. While shown with
// a back-key handler it takes the back key before the game does. The desktop stand-in is
// SandboxWebView.
#pragma once

#include "device/webview/WebViewMessage.h"

#include <functional>
#include <memory>
#include <string>

namespace brindle {

struct WebViewFrame {
    float x = 0, y = 0, width = 0, height = 0;   // screen pixels
};

class WebView {
public:
    using OnMessage = std::function<void(const WebViewMessage& message)>;
    using OnError = std::function<void(int code, const std::string& message)>;
    using ShouldClose = std::function<bool()>;
    using OnBackKey = std::function<void()>;
    using ScriptDone = std::function<void(const std::string& resultCode, const std::string& data)>;
    using Done = std::function<void()>;

    virtual ~WebView() = default;

    virtual void SetContentDebugging(bool enabled) = 0;
    virtual void SetLoadingSpinner(bool shown, const std::string& text) = 0;
    virtual void SetHandlers(OnMessage message, OnError error, ShouldClose shouldClose) = 0;
    virtual void SetFrame(const WebViewFrame& frame) = 0;
    virtual void SetToolbarShown(bool shown) = 0;
    // Loads the address as given.
    virtual void Load(const std::string& url) = 0;
    // The address of the page loaded (or loading); empty before a load.
    virtual const std::string& Url() const = 0;
    virtual void Show(float seconds) = 0;
    virtual void Hide(float seconds, Done done) = 0;
    virtual bool IsShown() const = 0;
    // None gives the back key back to the game.
    virtual void SetBackKeyHandler(OnBackKey handler) = 0;
    // Runs a script in the page; the completion gets a result code and the page's answer.
    virtual void RunScript(const std::string& script, ScriptDone done) = 0;
};

class WebViewService {
public:
    virtual ~WebViewService() = default;

    static WebViewService& Instance();
    static void Install(WebViewService* service);

    virtual std::unique_ptr<WebView> Create() = 0;
    // The platform's back key: true when a shown page took it.
    virtual bool TakeBackKey() = 0;
};

} // namespace brindle
