/*
 * Runs one page from request to sheet. Load fetches the address and ReadPage turns the answer into
 * content, while Refresh builds or removes the spinner and sheet to match the loading, loaded and
 * shown flags. Failures, hides and script completions are queued in m_due and run from Tick, never
 * inside the call that caused them. Bridge messages and the back key reach their handlers at once.
 */
#include "device/webview/SandboxWebViewPage.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/net/Http.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace brindle {

namespace {

constexpr int kLoadFailed = -1;

void SetLabel(Node& root, const std::string& path, const std::string& text) {
    if (Node* node = root.Find(path))
        if (auto* label = node->GetComponent<Label>()) label->SetText(text);
}

Node* FromTemplate(std::string_view name) {
    auto& library = TemplateLibrary::Instance();
    if (!library.Exists(name)) return nullptr;   // headless tools: the page still works without a sheet
    auto prototype = library.Load(name);
    return prototype ? &prototype->Instantiate(nullptr) : nullptr;
}

} // namespace

SandboxWebViewPage::SandboxWebViewPage() { SandboxWebView::Instance().m_pages.push_back(this); }

// The flag is cleared first, so a network answer or a Tick still on the stack finds the page gone.
// Completions still queued are dropped without being called.
SandboxWebViewPage::~SandboxWebViewPage() {
    *m_alive = false;
    DestroyNodes();
    auto& pages = SandboxWebView::Instance().m_pages;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

// The text is read when the spinner is built; one already on screen keeps its text.
void SandboxWebViewPage::SetLoadingSpinner(bool shown, const std::string& text) {
    m_spinnerEnabled = shown;
    m_spinnerText = text;
    Refresh();
}

void SandboxWebViewPage::SetHandlers(OnMessage message, OnError error, ShouldClose shouldClose) {
    m_onMessage = std::move(message);
    m_onError = std::move(error);
    m_shouldClose = std::move(shouldClose);
}

void SandboxWebViewPage::Load(const std::string& url) {
    m_url = url;
    m_loaded = false;
    m_loading = true;
    Refresh();
    std::string why;
    if (SandboxWebView::Instance().LoadsFail()) why = "the page could not be reached";
    else if (!Http::IsAllowedUrl(url, &why) && why.empty()) why = "the address is not allowed";
    // A non-empty reason doubles as the failure flag, so no request is sent for a refused address
    // or a forced failure.
    if (!why.empty()) {
        Fail(kLoadFailed, why);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    Http::Get(url, nullptr, [this, alive, url](const HttpResponse& response) {
        const auto live = alive.lock();
        // Drops an answer for a destroyed page or for an address since replaced: after Load(A) and
        // then Load(B), A's late answer no longer matches m_url. The checks on live must come
        // first, as m_url belongs to the page.
        if (!live || !*live || url != m_url) return;
        if (!response.Ok()) {
            Fail(response.status, response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
            return;
        }
        m_loading = false;
        m_loaded = true;
        // Must be set before Refresh, which builds the sheet from it.
        m_content = SandboxWebView::ReadPage(response.body);
        Refresh();
    });
}

void SandboxWebViewPage::Fail(int code, const std::string& message) {
    m_loading = false;
    Refresh();
    // Reported on a later frame, as a platform's view does.
    m_due.push_back({Clock::Instance().RealTime(), [this, code, message] {
                         // Called through a copy, since the handler may replace the handlers or
                         // destroy the page, and with it the function being run.
                         OnError error = m_onError;
                         if (error) error(code, message);
                     }});
}

void SandboxWebViewPage::Show(float seconds) {
    m_shown = true;
    Refresh();
}

void SandboxWebViewPage::Hide(float seconds, Done done) {
    m_shown = false;
    Refresh();
    // The sheet is already gone; only the completion waits. Hide(0.5) at time 10 runs it on the
    // first Tick at 10.5 or later, and a negative duration counts as zero.
    m_due.push_back({Clock::Instance().RealTime() + std::max(0.f, seconds), [done = std::move(done)] {
                         if (done) done();
                     }});
}

void SandboxWebViewPage::PressBackKey() {
    OnBackKey back = m_backKey;
    if (back) back();
}

void SandboxWebViewPage::RunScript(const std::string& script, ScriptDone done) {
    SandboxWebView::Instance().m_lastScript = script;
    m_due.push_back({Clock::Instance().RealTime(), [done = std::move(done)] {
                         if (done) done("0", "");
                     }});
}

void SandboxWebViewPage::SendMessage(const std::string& link) {
    const auto message = WebViewMessage::Parse(link);
    if (!message) {
        Log::Warning("web view sandbox: a bridge link that is no message");
        return;
    }
    OnMessage handler = m_onMessage;
    if (handler) handler(*message);
}

void SandboxWebViewPage::Tick() {
    const double now = Clock::Instance().RealTime();
    // Due entries are moved out before any runs, because a handler may queue more and invalidate
    // an iterator into m_due. They run in the order queued, not by time, and new ones wait for the
    // next Tick.
    std::vector<Due> due;
    for (auto it = m_due.begin(); it != m_due.end();) {
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = m_due.erase(it);
        } else {
            ++it;
        }
    }
    const std::weak_ptr<bool> alive = m_alive;
    for (Due& entry : due) {
        // A handler may destroy this page: nothing after it may touch the page.
        const auto live = alive.lock();
        if (!live || !*live) return;
        entry.run();
    }
}

// Safe to repeat: it builds only what is absent. A sheet already up is not updated; a new load
// clears m_loaded, which removes the old sheet so the next one is built from fresh content.
void SandboxWebViewPage::Refresh() {
    const bool spinner = m_shown && m_loading && m_spinnerEnabled;
    if (spinner && !m_spinner.TryGet()) {
        if (Node* node = FromTemplate(SandboxWebView::kSpinnerTemplate)) {
            m_spinner = Ref<Node>(*node);
            SetLabel(*node, "Box/Text", m_spinnerText);
        }
    } else if (!spinner) {
        if (Node* node = m_spinner.TryGet()) node->Destroy();
        m_spinner = {};
    }
    const bool sheet = m_shown && m_loaded;
    if (sheet && !m_sheet.TryGet()) BuildSheet();
    else if (!sheet) {
        if (Node* node = m_sheet.TryGet()) node->Destroy();
        m_sheet = {};
    }
}

void SandboxWebViewPage::BuildSheet() {
    Node* sheet = FromTemplate(SandboxWebView::kSheetTemplate);
    if (!sheet) return;
    // Stored before filling, so the sheet can still be removed when the template has no link list
    // and the method returns early.
    m_sheet = Ref<Node>(*sheet);
    SetLabel(*sheet, "Panel/Bar/Address", m_url);
    SetLabel(*sheet, "Panel/Title", m_content.title);
    SetLabel(*sheet, "Panel/Text", m_content.text);
    Node* links = sheet->Find("Panel/Links");
    Node* prototype = links ? links->Find("Template") : nullptr;
    if (!links || !prototype) return;
    for (const SandboxWebView::Link& link : m_content.links) {
        Node& button = Instantiate(*prototype, links);
        button.SetName("Link");
        button.SetActive(true);
        SetLabel(button, "Caption", link.label);
        if (auto* control = button.GetComponent<Button>()) {
            // A copy, so the button does not depend on m_content, which a later load replaces.
            const std::string href = link.href;
            control->onClick.Add(button, [this, href] { SendMessage(href); });
        }
    }
}

void SandboxWebViewPage::DestroyNodes() {
    if (Node* node = m_sheet.TryGet()) node->Destroy();
    if (Node* node = m_spinner.TryGet()) node->Destroy();
    m_sheet = {};
    m_spinner = {};
}

} // namespace brindle
