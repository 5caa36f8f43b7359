// One page of the desktop web view stand-in (see SandboxWebView).
#pragma once

#include "device/webview/SandboxWebView.h"

#include "engine/object/Ref.h"

#include <memory>

namespace brindle {

class Node;

class SandboxWebViewPage final : public WebView {
public:
    SandboxWebViewPage();
    ~SandboxWebViewPage() override;

    void SetContentDebugging(bool enabled) override { m_debugging = enabled; }
    void SetLoadingSpinner(bool shown, const std::string& text) override;
    void SetHandlers(OnMessage message, OnError error, ShouldClose shouldClose) override;
    void SetFrame(const WebViewFrame& frame) override { m_frame = frame; }
    void SetToolbarShown(bool shown) override { m_toolbar = shown; }
    void Load(const std::string& url) override;
    const std::string& Url() const override { return m_url; }
    void Show(float seconds) override;
    void Hide(float seconds, Done done) override;
    bool IsShown() const override { return m_shown; }
    void SetBackKeyHandler(OnBackKey handler) override { m_backKey = std::move(handler); }
    void RunScript(const std::string& script, ScriptDone done) override;

    bool HasBackKeyHandler() const { return m_backKey != nullptr; }
    void PressBackKey();
    // Sends the message as the page's bridge link would.
    void SendMessage(const std::string& link);
    bool Loaded() const { return m_loaded; }
    // Holds the last page read and is not emptied when a new load starts or fails, so check
    // Loaded() first.
    const SandboxWebView::PageContent& Content() const { return m_content; }

    // Runs what is due on this frame.
    void Tick();

private:
    // Must follow each change to the shown, loading, loaded or spinner flags, or the screen keeps
    // the old state.
    void Refresh();
    void BuildSheet();
    void DestroyNodes();
    void Fail(int code, const std::string& message);

    OnMessage m_onMessage;
    OnError m_onError;
    ShouldClose m_shouldClose;
    OnBackKey m_backKey;
    WebViewFrame m_frame;
    bool m_debugging = false, m_toolbar = true, m_spinnerEnabled = false;
    std::string m_spinnerText;
    // Also tells a late network answer whether it still belongs to the current load.
    std::string m_url;
    // Loading and loaded are never both true; after a failed load both are false, so neither
    // spinner nor sheet shows.
    bool m_loading = false, m_loaded = false, m_shown = false;
    SandboxWebView::PageContent m_content;
    // Cleared when the page goes, so a late answer finds nobody.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    struct Due {
        // On the Clock's RealTime scale; an entry runs on the first Tick at or after it.
        double at = 0;
        std::function<void()> run;
    };
    // In the order queued. Entries may capture the page itself, so Tick checks m_alive before
    // running each one.
    std::vector<Due> m_due;
    Ref<Node> m_sheet, m_spinner;
};

} // namespace brindle
