/*
 * Reduces fetched HTML to a title, plain text and bridge links, and keeps the single sandbox
 * service behind WebViewService::Instance, which answers unless another service is installed.
 * Pages put themselves in m_pages when built and take themselves out when destroyed. The world
 * system calls Tick, which passes the frame on to the living pages, and the driver's action and
 * conditions read the same list and the last script.
 */
#include "device/webview/SandboxWebView.h"

#include "device/drive/DeviceSwitches.h"
#include "device/webview/SandboxWebViewPage.h"

#include "engine/drive/DriveRegistry.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>

namespace brindle {

namespace {

WebViewService* s_installed = nullptr;

class SandboxWebViewSystem : public System {
public:
    void Update() override { SandboxWebView::Instance().Tick(); }
};

// Works byte for byte, so the result is as long as the input and an offset found in it also fits
// the original; ReadPage and Attribute rely on this.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The few entities a plain page uses.
std::string DecodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
    std::string out;
    // One pass only: the result of a replacement is not looked at again, so "&amp;lt;" gives
    // "&lt;", not "<". An unknown entity is copied as it stands.
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& [entity, plain] : kEntities)
                if (text.substr(i, entity.size()) == entity) {
                    out += plain;
                    i += entity.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A blank is only remembered here and written before the next visible character, which
            // drops leading and trailing ones: "  a  b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The text with every tag taken out; block ends become line breaks.
std::string WithoutTags(std::string_view html) {
    std::string out;
    for (size_t i = 0; i < html.size();) {
        if (html[i] != '<') {
            // The source's own line breaks are blanks; only block ends break lines.
            out += html[i] == '\n' || html[i] == '\r' ? ' ' : html[i];
            ++i;
            continue;
        }
        const size_t end = html.find('>', i);
        if (end == std::string_view::npos) break;
        const std::string tag = Lower(html.substr(i + 1, std::min<size_t>(end - i - 1, 4)));
        if (tag.starts_with("/p") || tag.starts_with("/h") || tag.starts_with("br") || tag.starts_with("/li")) out += '\n';
        i = end + 1;
    }
    std::string joined;
    size_t start = 0;
    // The bound includes out.size() so that a last line without a line break is handled too; start
    // then becomes size + 1 and ends the loop.
    while (start <= out.size()) {
        const size_t nl = std::min(out.find('\n', start), out.size());
        const std::string line = CollapseBlanks(out.substr(start, nl - start));
        // Decoding waits until the tags are out and the blanks collapsed, so here "&lt;" is not
        // taken for a tag and "&nbsp;" keeps its blank.
        if (!line.empty()) joined += (joined.empty() ? "" : "\n") + DecodeEntities(line);
        start = nl + 1;
    }
    return joined;
}

// The value of attribute `name` in a tag's text; empty when absent.
std::string Attribute(std::string_view tag, std::string_view name) {
    // The name is sought in a lowered copy, but the value is cut from the original, so its case
    // stays. In "<a href='x'" the name is at 3, start is 3 + 4 + 1 = 8, the quote, and the value
    // begins at 9.
    const std::string lower = Lower(tag);
    const size_t at = lower.find(std::string(name) + "=");
    if (at == std::string::npos) return {};
    size_t start = at + name.size() + 1;
    if (start >= tag.size()) return {};
    const char quote = tag[start];
    if (quote == '"' || quote == '\'') {
        const size_t end = tag.find(quote, start + 1);
        return end == std::string_view::npos ? std::string() : std::string(tag.substr(start + 1, end - start - 1));
    }
    size_t end = start;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>') ++end;
    return std::string(tag.substr(start, end - start));
}

} // namespace

SandboxWebView::PageContent SandboxWebView::ReadPage(std::string_view html) {
    PageContent page;
    const std::string lower = Lower(html);
    if (const size_t open = lower.find("<title>"); open != std::string::npos)
        if (const size_t close = lower.find("</title>", open); close != std::string::npos)
            page.title = CollapseBlanks(DecodeEntities(html.substr(open + 7, close - open - 7)));
    size_t bodyStart = lower.find("<body");
    if (bodyStart != std::string::npos) {
        bodyStart = lower.find('>', bodyStart);
        if (bodyStart == std::string::npos) return page;
        ++bodyStart;
    } else {
        bodyStart = 0;
    }
    size_t bodyEnd = lower.find("</body>", bodyStart);
    if (bodyEnd == std::string::npos) bodyEnd = html.size();
    // The links become buttons; the rest of the body is the text.
    std::string rest;
    size_t at = bodyStart;
    while (at < bodyEnd) {
        const size_t open = lower.find("<a", at);
        if (open == std::string::npos || open >= bodyEnd) {
            rest += html.substr(at, bodyEnd - at);
            break;
        }
        const size_t tagEnd = lower.find('>', open);
        const size_t close = tagEnd == std::string::npos ? std::string::npos : lower.find("</a>", tagEnd);
        // An anchor that does not close within the body ends the search for links; all that is
        // left goes to the text.
        if (close == std::string::npos || close > bodyEnd) {
            rest += html.substr(at, bodyEnd - at);
            break;
        }
        rest += html.substr(at, open - at);
        const std::string href = DecodeEntities(Attribute(html.substr(open, tagEnd - open), "href"));
        const std::string label = CollapseBlanks(WithoutTags(html.substr(tagEnd + 1, close - tagEnd - 1)));
        // Only a bridge link can send a message, so only it becomes a button, captioned with its
        // address when it has no label. Other links leave their label in the text.
        if (href.starts_with(WebViewMessage::kScheme)) page.links.push_back({label.empty() ? href : label, href});
        else rest += label;
        at = close + 4;
    }
    page.text = WithoutTags(rest);
    return page;
}

WebViewService& WebViewService::Instance() {
    return s_installed ? *s_installed : static_cast<WebViewService&>(SandboxWebView::Instance());
}

// Only the pointer is kept and nothing here deletes it, so the service must outlive its use; null
// brings the sandbox back.
void WebViewService::Install(WebViewService* service) { s_installed = service; }

SandboxWebView& SandboxWebView::Instance() {
    // Made once and never destroyed: a page may be held by the world (or any object) that is torn
    // down at exit after the service would be, and its destructor still signs off here; the system
    // stays registered with the world for the same reason.
    static SandboxWebView* const service = new SandboxWebView;
    static SandboxWebViewSystem* const system = [] {
        auto* made = new SandboxWebViewSystem;
        World::Instance().AddSystem(SystemOrder::Network + 50, made);
        return made;
    }();
    (void)system;
    return *service;
}

SandboxWebView::SandboxWebView() {
    // The lambda asks for Instance() when a command comes. Calling it directly in this constructor
    // would re-enter the static that is still being made.
    DeviceSwitches::Instance().AddAction("webview", {}, [](const std::string& words) -> std::string {
        SandboxWebView& self = Instance();
        if (words == "fail on" || words == "fail off") {
            self.m_failLoads = words == "fail on";
            return {};
        }
        constexpr std::string_view kMessage = "message ";
        if (words.starts_with(kMessage)) {
            SandboxWebViewPage* page = self.NewestShown();
            if (!page) return "no web page is shown";
            page->SendMessage(words.substr(kMessage.size()));
            return {};
        }
        return "device webview takes fail on|off or message \"PATH?k=v\", not '" + words + "'";
    });
}

std::unique_ptr<WebView> SandboxWebView::Create() { return std::make_unique<SandboxWebViewPage>(); }

SandboxWebViewPage* SandboxWebView::NewestShown() const {
    // The list is in order of creation, so the newest is the page made last, even if an older one
    // was shown after it.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
        if ((*it)->IsShown()) return *it;
    return nullptr;
}

bool SandboxWebView::TakeBackKey() {
    // The newest shown page with a handler takes the key; pages without one are passed over. The
    // loop must end after the press, since the handler may destroy the page and change m_pages.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
        if ((*it)->IsShown() && (*it)->HasBackKeyHandler()) {
            (*it)->PressBackKey();
            return true;
        }
    return false;
}

void SandboxWebView::Tick() {
    // A copy: a page's handler may destroy pages.
    const std::vector<SandboxWebViewPage*> pages = m_pages;
    // Looked up again before each call, as an earlier page's handler may have destroyed this one.
    // Pages made meanwhile are not in the copy and wait for the next frame.
    for (SandboxWebViewPage* page : pages)
        if (std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) page->Tick();
}

void SandboxWebView::RegisterDrive(DriveRegistry& registry) {
    // Makes the service now, so the "webview" action and the frame system exist before the game
    // opens a page.
    Instance();
    registry.AddCondition("webview", [](DriveArgs& args) -> DriveCondition {
        const std::string url = args.Word("a page address, or part of one");
        args.End();
        return [url](DriveContext&) -> DriveCheck {
            std::string seen;
            for (const SandboxWebViewPage* page : Instance().Pages()) {
                if (page->IsShown() && page->Url().find(url) != std::string::npos) return {true, {}};
                if (page->IsShown()) seen = page->Url();
            }
            return {false, seen.empty() ? "no web page is shown" : "the page shown is " + seen};
        };
    });
    // The last script is shared by the pages and never cleared, so one run before the check began
    // also counts.
    registry.AddCondition("webview-ran", [](DriveArgs& args) -> DriveCondition {
        const std::string text = args.Word("the start of a script");
        args.End();
        return [text](DriveContext&) -> DriveCheck {
            // The script may hold a token: only whether it matched is said.
            const bool ran = Instance().LastScript().starts_with(text);
            return {ran, Instance().LastScript().empty() ? "no script was run" : "the last script begins otherwise"};
        };
    });
}

} // namespace brindle
