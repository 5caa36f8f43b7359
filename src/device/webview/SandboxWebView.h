// The desktop stand-in for the in-app web view. A page loads through the engine's network (HTTPS,
// or HTTP to loopback) under a "Loading..." spinner, then shows as a full-screen sheet marked
// "Sandbox web view": the address, the page's title and its text without tags, and one button
// per bridge link, which sends that link's message. A failed or non-2xx load calls the error
// handler. Scripts the game runs in the page are kept (the last one only), never logged, and
// complete with "0".
//
// Knobs for scripts: `device webview message "PATH?k=v"` sends a message from the newest shown
// page as its bridge would; `device webview fail on|off` makes every load fail. The conditions
// `webview "URL"` (a shown page's address holds URL) and `webview-ran "TEXT"` (the last script
// begins with TEXT) look at it.
#pragma once

#include "device/webview/WebViewService.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DriveRegistry;
class SandboxWebViewPage;

class SandboxWebView final : public WebViewService {
public:
    static constexpr std::string_view kSheetTemplate = "services/device/SandboxWebViewSheet";
    static constexpr std::string_view kSpinnerTemplate = "services/device/SandboxWebViewSpinner";

    struct Link {
        std::string label;
        std::string href;
    };
    // What the sheet shows of a page.
    struct PageContent {
        std::string title;
        std::string text;
        std::vector<Link> links;   // bridge links only
    };
    static PageContent ReadPage(std::string_view html);

    static SandboxWebView& Instance();

    std::unique_ptr<WebView> Create() override;
    bool TakeBackKey() override;

    // The pages alive, oldest first.
    const std::vector<SandboxWebViewPage*>& Pages() const { return m_pages; }
    SandboxWebViewPage* NewestShown() const;
    const std::string& LastScript() const { return m_lastScript; }
    bool LoadsFail() const { return m_failLoads; }

    // Runs due hides and answers; the world calls it every frame.
    void Tick();

    static void RegisterDrive(DriveRegistry& registry);

private:
    friend class SandboxWebViewPage;
    SandboxWebView();

    std::vector<SandboxWebViewPage*> m_pages;
    std::string m_lastScript;
    bool m_failLoads = false;
};

} // namespace brindle
