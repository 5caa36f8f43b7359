/*
 * Runs one sign-in at a time against a sandbox identity server. SignIn checks the request, stores
 * it as pending and fetches the account list; the reply opens the sheet, where a choice leads to a
 * token request, a cancel or a failure. Each ending goes into a shared queue, which a world system
 * empties on a later frame, so a caller's callback does not run inside its own SignIn call. Attach
 * puts that system into the world and has to run before answers can arrive.
 */
#include "device/signin/SandboxSignIn.h"

#include "device/drive/DeviceSwitches.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace brindle {

namespace {

constexpr std::string_view kAccountsPath = "/sandbox/identity/accounts";
constexpr std::string_view kTokensPath = "/sandbox/identity/tokens";
constexpr int kPumpOrder = SystemOrder::Network + 20;
// The sheet has this many account rows; further accounts are kept in the list but get no row.
constexpr size_t kRowsShown = 2;

// An answer arrives on the first frame after the one it was given on.
struct Delivery {
    uint64_t givenOnFrame = 0;
    SignInService::Done done;
    SignInResult result;
};

// Shared by SandboxSignIn, which adds answers, and AnswerPump, which hands them out. Being a
// function-local static, it is built on first use.
std::vector<Delivery>& Deliveries() {
    static std::vector<Delivery> deliveries;
    return deliveries;
}

class AnswerPump : public System {
public:
    void Update() override {
        auto& queue = Deliveries();
        // Collected first and called afterwards, because a callback may start another sign-in, and
        // a refusal would add to the queue during the walk.
        std::vector<Delivery> due;
        for (auto it = queue.begin(); it != queue.end();) {
            if (Clock::Instance().FrameCount() > it->givenOnFrame) {
                due.push_back(std::move(*it));
                it = queue.erase(it);
            } else {
                ++it;
            }
        }
        for (Delivery& delivery : due)
            if (delivery.done) delivery.done(delivery.result);
    }
};

// Whatever is not "APPLE" gets the Facebook title, which holds because Supports lets only these
// two names through.
std::string PlatformTitle(std::string_view platform) {
    return platform == "APPLE" ? "Sign in with Apple" : "Continue with Facebook";
}

SignInResult Failure(std::string platform, std::string why) {
    SignInResult result;
    result.outcome = SignInResult::Outcome::Failed;
    result.platform = std::move(platform);
    result.error = std::move(why);
    return result;
}

} // namespace

SignInService& SignInService::Instance() { return SandboxSignIn::Instance(); }

SandboxSignIn& SandboxSignIn::Instance() {
    static SandboxSignIn service;
    return service;
}

// The switch is read at each call, so turning it on affects the next sign-in, not one already
// pending. Names must match exactly, in capitals.
bool SandboxSignIn::Supports(std::string_view platform) const {
    if (platform == "APPLE") return !DeviceSwitches::Instance().IsOn(kAppleUnsupported);
    return platform == "FACEBOOK";
}

const std::vector<SandboxSignIn::Account>& SandboxSignIn::Accounts() const {
    // Gives the returned reference something to point at when nothing is pending. A reference to
    // real accounts lasts only until Answer resets the pending flow.
    static const std::vector<Account> none;
    return m_pending ? m_pending->accounts : none;
}

void SandboxSignIn::SignIn(std::string platform, std::string serverBase, Done done) {
    // This check comes first, so a second request cannot overwrite the pending one and lose its
    // callback.
    if (m_pending) {
        // One sheet at a time, as on a phone: the second request fails, the first stays.
        Deliveries().push_back({Clock::Instance().FrameCount(), std::move(done), Failure(std::move(platform), "a sign-in is already open")});
        return;
    }
    if (!Supports(platform)) {
        Deliveries().push_back({Clock::Instance().FrameCount(), std::move(done), Failure(std::move(platform), "not offered on this device")});
        return;
    }
    std::string why;
    if (!Http::IsAllowedUrl(serverBase + std::string(kAccountsPath), &why) ||
        serverBase.rfind("http://", 0) != 0) {
        // The sandbox identity answers loopback callers only; a real server has a real sign-in.
        Deliveries().push_back({Clock::Instance().FrameCount(), std::move(done), Failure(std::move(platform), "the sandbox needs a loopback server")});
        return;
    }
    // Set before the request goes out, because LoadAccounts takes the address from it and the
    // reply handler drops a reply that finds no pending flow.
    m_pending = Pending{std::move(platform), std::move(serverBase), std::move(done), {}, 0, false};
    LoadAccounts();
}

void SandboxSignIn::LoadAccounts() {
    Http::Get(m_pending->serverBase + std::string(kAccountsPath), nullptr, [this](const HttpResponse& response) {
        if (!m_pending) return;
        const auto envelope = nlohmann::json::parse(response.body, nullptr, false);
        // Expects {"data": {"APPLE": [...]}}, with the platform name as the key. A missing key or
        // a value that is no array leaves this null and fails the sign-in; an empty array does
        // not, and opens a sheet without accounts.
        const nlohmann::json* list = nullptr;
        // The contains test has to precede the [] lookup: on a const JSON object, looking up a
        // missing key that way is undefined behaviour.
        if (response.Ok() && envelope.is_object() && envelope.contains("data") && envelope["data"].is_object()) {
            const auto& data = envelope["data"];
            if (auto it = data.find(m_pending->platform); it != data.end() && it->is_array()) list = &*it;
        }
        if (!list) {
            Answer(Failure(m_pending->platform, "the sandbox identity service did not answer"));
            return;
        }
        for (const auto& entry : *list)
            if (entry.is_object())
                m_pending->accounts.push_back(
                    {entry.value("id", std::string()), entry.value("name", std::string()), entry.value("email", std::string())});
        ShowSheet();
        // Plays a press that came before the accounts did. The word is cleared before Press runs,
        // so if the list is empty and Press stores it again, it waits for the next sign-in. It
        // also stays stored when the list could not be loaded.
        if (!m_nextPress.empty()) Press(std::exchange(m_nextPress, std::string()));
    });
}

void SandboxSignIn::ShowSheet() {
    if (!TemplateLibrary::Instance().Exists(kSheetTemplate)) return;   // headless tools: the knobs still answer
    auto prototype = TemplateLibrary::Instance().Load(kSheetTemplate);
    if (!prototype) return;
    Node& sheet = prototype->Instantiate(nullptr);
    // Stored before the rows are filled, since Choose at the end looks up the marks through it.
    m_sheet = Ref<Node>(sheet);
    if (Node* title = sheet.Find("Panel/Title"))
        if (auto* label = title->GetComponent<Label>()) label->SetText(PlatformTitle(m_pending->platform));
    for (size_t i = 0; i < kRowsShown; ++i) {
        Node* row = sheet.Find("Panel/Accounts/Account" + std::to_string(i));
        if (!row) continue;
        // With one account, Account0 is filled and Account1 is hidden; the hidden row gets no
        // click handler.
        const bool shown = i < m_pending->accounts.size();
        row->SetActive(shown);
        if (!shown) continue;
        const Account& account = m_pending->accounts[i];
        if (Node* name = row->Find("Name"))
            if (auto* label = name->GetComponent<Label>()) label->SetText(account.name);
        if (Node* mail = row->Find("Email"))
            if (auto* label = mail->GetComponent<Label>()) label->SetText(account.email);
        if (auto* button = row->GetComponent<Button>()) button->onClick.Add(sheet, [this, i] { Choose(i); });
    }
    auto wire = [&](const char* path, void (SandboxSignIn::*press)()) {
        if (Node* node = sheet.Find(path))
            if (auto* button = node->GetComponent<Button>()) button->onClick.Add(sheet, [this, press] { (this->*press)(); });
    };
    wire("Panel/Buttons/Continue", &SandboxSignIn::Continue);
    wire("Panel/Buttons/Cancel", &SandboxSignIn::Cancel);
    wire("Panel/Buttons/Fail", &SandboxSignIn::Fail);
    // Preselects the first account and sets the marks to match; with an empty list it does
    // nothing.
    Choose(0);
}

// The index is checked against the accounts, so Continue can use the stored choice without
// checking it again.
void SandboxSignIn::Choose(size_t index) {
    if (!SheetOpen() || index >= m_pending->accounts.size()) return;
    m_pending->chosen = index;
    if (Node* sheet = m_sheet.TryGet())
        for (size_t i = 0; i < kRowsShown; ++i)
            if (Node* mark = sheet->Find("Panel/Accounts/Account" + std::to_string(i) + "/Chosen")) mark->SetActive(i == index);
}

void SandboxSignIn::Continue() {
    if (!SheetOpen() || m_pending->accounts.empty()) return;
    // Marked before the token request is sent, while the flow itself stays pending until the reply
    // ends it.
    m_pending->answered = true;
    const Account account = m_pending->accounts[m_pending->chosen];
    nlohmann::json body = {{"platform", m_pending->platform}, {"account", account.id}};
    Http::Post(m_pending->serverBase + std::string(kTokensPath), body.dump(), "application/json", nullptr,
               [this](const HttpResponse& response) {
                   if (!m_pending) return;
                   const auto envelope = nlohmann::json::parse(response.body, nullptr, false);
                   // A failed status, a body that is not JSON and a missing "data" object all end
                   // as the same failure.
                   if (!response.Ok() || !envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_object()) {
                       Answer(Failure(m_pending->platform, "no token from the sandbox identity service"));
                       return;
                   }
                   const auto& data = envelope["data"];
                   SignInResult result;
                   result.outcome = SignInResult::Outcome::Success;
                   result.platform = m_pending->platform;
                   // Fields absent from the reply come back as empty strings.
                   result.token = data.value("token", std::string());
                   result.userIdentifier = data.value("userIdentifier", std::string());
                   result.name = data.value("name", std::string());
                   result.email = data.value("email", std::string());
                   Answer(std::move(result));
               });
}

void SandboxSignIn::Cancel() {
    if (!SheetOpen()) return;
    m_pending->answered = true;
    SignInResult result;
    result.outcome = SignInResult::Outcome::Cancelled;
    result.platform = m_pending->platform;
    Answer(std::move(result));
}

void SandboxSignIn::Fail() {
    if (!SheetOpen()) return;
    m_pending->answered = true;
    Answer(Failure(m_pending->platform, "the sign-in failed"));
}

// Needs a pending flow. The callback is moved out before the reset destroys its holder, and the
// result comes by value because callers build it from that same pending data. Once this returns, a
// new sign-in can start, even though the old answer is still queued.
void SandboxSignIn::Answer(SignInResult result) {
    CloseSheet();
    Done done = std::move(m_pending->done);
    m_pending.reset();
    Deliveries().push_back({Clock::Instance().FrameCount(), std::move(done), std::move(result)});
}

void SandboxSignIn::CloseSheet() {
    if (Node* sheet = m_sheet.TryGet()) sheet->Destroy();
    m_sheet = {};
}

void SandboxSignIn::Press(const std::string& word) {
    if (!SheetOpen() || m_pending->accounts.empty()) {
        // Too early to act, so the word is kept until an account list arrives; a later early press
        // replaces it.
        m_nextPress = word;
        return;
    }
    if (word == "success") Continue();
    else if (word == "cancel") Cancel();
    else Fail();
}

void SandboxSignIn::Attach() {
    static AnswerPump pump;
    // Removed first, so that attaching again does not leave the same pump in the world twice. The
    // declarations below may be repeated too: the switch keeps its state and the action is
    // replaced.
    World::Instance().RemoveSystem(&pump);
    World::Instance().AddSystem(kPumpOrder, &pump);
    auto& knobs = DeviceSwitches::Instance();
    knobs.DeclareSwitch(std::string(kAppleUnsupported));
    knobs.AddAction("signin", {"success", "cancel", "error"}, [](const std::string& word) -> std::string {
        Instance().Press(word);
        return {};
    });
}

} // namespace brindle
