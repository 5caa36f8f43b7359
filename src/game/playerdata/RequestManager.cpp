/*
 * Queues HTTP calls and carries each to its callback. Get, Post and Upload build a Call, which
 * must pass the gate and then waits in the shared State until Dispatch finds its turn. Send adds
 * the token, and Answer retries, rejects or resolves. Active takes its own way round the gate: its
 * answer sets the token and status that the other calls wait for, then sends them. Calls to save
 * addresses go one at a time per address, so an older save cannot overtake a newer one.
 */
#include "game/playerdata/RequestManager.h"

#include "game/core/JsonNumbers.h"
#include "game/playerdata/BaseURL.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/platform/Device.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace brindle {

namespace {

using Json = nlohmann::ordered_json;

// Has to stay part of the address ProxyManager posts saves to; otherwise uploads lose both their
// ordering and the hold.
constexpr std::string_view kSaveAddressPart = "/client-custom-data";
constexpr int kPumpOrder = SystemOrder::Network + 10;

// One call from the moment it is made until its one callback ran.
struct Call {
    HttpRequest request;
    // Attempts allowed after the first, so 1 means at most two.
    int retries = 0;
    int attempts = 0;
    // Lets the call leave while the others are held back for the token.
    bool activation = false;
    bool sent = false;          // holds its address until it ends
    double notBefore = 0;       // real time of the next attempt (retry delay)
    // Names the save an upload carries, so that a newer one can replace it while it waits; empty
    // for other calls.
    std::string saveKey;
    RequestManager::OnResolved onResolved;
    // When set, it receives the raw response in place of onResolved and onRejected.
    RequestManager::OnRejected onRejected;
    // Activation reads the envelope itself.
    std::function<void(const HttpResponse&)> onAnswer;
};

struct State {
    // The unfinished calls in the order they were made: waiting, in flight or between attempts.
    std::deque<std::shared_ptr<Call>> calls;
    // Counts one entry per sent call. Ordinary calls to the same address may overlap, so an
    // address can be in it more than once.
    std::multiset<std::string> busyAddresses;
    // The token sent with requests, held in memory beside the stored copy. Empty means there is
    // none.
    std::string header;
    RequestManager::Status status = RequestManager::Status::NotFinished;
    bool holdSaveUploads = false;
};

State& S() {
    static State state;
    return state;
}

// Matches anywhere in the address, so a download with its "?keys=" query counts too. Addresses are
// compared whole, though, so a download and an upload do not wait for each other.
bool IsSerialised(const Call& call) { return call.request.url.find(kSaveAddressPart) != std::string::npos; }
bool IsSaveUpload(const Call& call) { return call.request.method == "POST" && IsSerialised(call); }

void Release(Call& call) {
    if (!call.sent) return;
    call.sent = false;
    // Erases through the iterator to take out a single entry; erasing by value would also drop
    // those of other calls in flight to this address.
    if (auto it = S().busyAddresses.find(call.request.url); it != S().busyAddresses.end()) S().busyAddresses.erase(it);
}

void Remove(const std::shared_ptr<Call>& call) {
    // Frees the address along with the list entry, so the next call to it can leave. Removing a
    // call that is not in the list does no harm.
    Release(*call);
    auto& calls = S().calls;
    for (auto it = calls.begin(); it != calls.end(); ++it)
        if (*it == call) {
            calls.erase(it);
            return;
        }
}

// Runs a callback; an error inside it is logged and goes no further, so a call ends in exactly
// one callback.
template <class F> void RunGuarded(const std::string& address, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("=>> Err <<= : {}\n{}", address, e.what());
    }
}

void Reject(const std::shared_ptr<Call>& call, RequestError error, bool logIt) {
    // The call leaves the list before its callback runs, so a callback that starts a new call to
    // the same address does not find it blocked by this one.
    Remove(call);
    if (call->onRejected) RunGuarded(call->request.url, [&] { call->onRejected(error); });
    if (logIt) Log::Error("=>> Err <<= : {}\n{}", call->request.url, error.message);
}

// The envelope's payload, or none when there is no envelope, the code is not 0 or data is null.
std::optional<std::string> Payload(const std::string& body) {
    const Json envelope = Json::parse(body, nullptr, false);
    if (!envelope.is_object()) return std::nullopt;
    const auto code = envelope.find("code");
    const auto data = envelope.find("data");
    if (code == envelope.end() || !code->is_number_integer() || code->get<int64_t>() != 0) return std::nullopt;
    if (data == envelope.end() || data->is_null()) return std::nullopt;
    // The payload is passed on as JSON text: {"code":0,"data":[1]} gives "[1]", and a string
    // payload keeps its quotes.
    return data->dump();
}

void Answer(const std::shared_ptr<Call>& call, const HttpResponse& response);

void Send(const std::shared_ptr<Call>& call) {
    // Works on a copy, so each attempt carries the token current at that moment and the headers do
    // not pile up in the stored request.
    HttpRequest request = call->request;
    if (!S().header.empty()) request.headers.emplace_back(std::string(RequestManager::kAuthorization), S().header);
    // Only the first attempt claims the address. A call between attempts keeps it, so a retry does
    // not enter it twice.
    if (!call->sent) {
        call->sent = true;
        S().busyAddresses.insert(call->request.url);
    }
    ++call->attempts;
    // Set before sending, because the answer may come inside Http::Send and put a retry time here,
    // which must not be overwritten.
    call->notBefore = 1e300;   // in flight
    Http::Send(std::move(request), nullptr, [call](const HttpResponse& response) { Answer(call, response); });
}

void Answer(const std::shared_ptr<Call>& call, const HttpResponse& response) {
    if (!response.Ok()) {
        // With retries 1 the first failure sees 1 <= 1 and tries again, and the second sees 2 <= 1
        // and gives up.
        if (call->attempts <= call->retries) {
            // The call stays in the list and keeps its address during the delay; the pump sends it
            // again once the time has passed.
            call->notBefore = Clock::Instance().RealTime() + RequestManager::kRetryDelaySeconds;
            return;
        }
        if (call->onAnswer) {
            Remove(call);
            call->onAnswer(response);
            return;
        }
        // Prefers the transport's own error text. Without one the message is built from the status
        // and at most 200 characters of the body.
        RequestError error{response.error.empty() ? fmt::format("HTTP {}: {}", response.status, response.body.substr(0, 200))
                                                  : response.error,
                           response.status};
        Reject(call, std::move(error), true);
        return;
    }
    Remove(call);
    if (call->onAnswer) {
        call->onAnswer(response);
        return;
    }
    // An exchange that worked but carries no payload is rejected at once, whatever retries are
    // left, since those are for failed exchanges only.
    const auto payload = Payload(response.body);
    if (!payload) {
        if (call->onRejected) RunGuarded(call->request.url, [&] { call->onRejected({"data is null", response.status}); });
        return;
    }
    if (call->onResolved) RunGuarded(call->request.url, [&] { call->onResolved(*payload); });
}

// Holds a call only while there is no token and activation is undecided. A token from an earlier
// run lets calls leave while activation is still under way.
bool Held(const Call& call) {
    if (call.activation) return false;
    return S().header.empty() && S().status == RequestManager::Status::NotFinished;
}

// Sends every call whose turn has come: after activation, after its retry delay, and for save
// addresses only while no other call to the same address is unfinished.
void Dispatch() {
    const double now = Clock::Instance().RealTime();
    // Addresses met earlier in this pass. If a call is answered inside Send its address is free
    // again at once, and this set still keeps a later save from leaving in the same pass.
    std::set<std::string> claimed;
    const auto calls = S().calls;   // sending may answer and remove at once
    for (const auto& call : calls) {
        if (Held(*call)) continue;
        const bool serialised = IsSerialised(*call);
        // Applies to uploads that have not left yet; one already sent may still make its retries.
        if (!call->sent && S().holdSaveUploads && IsSaveUpload(*call)) continue;
        if (serialised && !call->sent) {
            if (S().busyAddresses.count(call->request.url) || claimed.count(call->request.url)) continue;
        }
        // Claimed before the time check, so a save waiting for its retry keeps its place ahead of
        // later ones to that address.
        if (serialised) claimed.insert(call->request.url);
        // Skips retries not yet due and calls in flight. A finished call keeps its far-off time,
        // so one that ended during this pass is not sent again from the copied list.
        if (call->notBefore > now) continue;
        Send(call);
    }
}

// The frame tick is what sends due retries and the next save in line, since a finished call does
// not start its successor itself.
class RequestPump : public System {
public:
    void Update() override { Dispatch(); }
};

// The gate: no network, or a failed activation without a token, fails the call at once.
bool PassesGate(const std::shared_ptr<Call>& call) {
    // A refused call does not enter the list, and its rejection runs before Get, Post or Upload
    // returns to the caller.
    if (!Http::IsReachable()) {
        if (call->onRejected) RunGuarded(call->request.url, [&] { call->onRejected({"Network is NotReachable", 0}); });
        return false;
    }
    // No server is configured (a build without addresses): nothing could be sent.
    if (call->request.url.find("://") == std::string::npos) {
        if (call->onRejected) RunGuarded(call->request.url, [&] { call->onRejected({"No server address", 0}); });
        return false;
    }
    // While activation is still undecided the call passes here and is held in the list instead.
    if (S().status == RequestManager::Status::Failed && !RequestManager::HasToken()) {
        if (call->onRejected) RunGuarded(call->request.url, [&] { call->onRejected({"Active failed", 0}); });
        return false;
    }
    return true;
}

void Enqueue(const std::shared_ptr<Call>& call) {
    // The gate comes first, so an upload refused for lack of a network does not push out one that
    // is already waiting.
    if (!PassesGate(call)) return;
    // With A in flight, B waiting and C arriving for the same save, B is rejected and C waits for
    // A. The loop goes over a copy because Reject takes entries out of the list.
    if (!call->saveKey.empty()) {
        // A newer text of the same save replaces one that has not left yet.
        for (const auto& waiting : std::deque<std::shared_ptr<Call>>(S().calls))
            if (!waiting->sent && waiting->saveKey == call->saveKey && waiting->request.url == call->request.url)
                Reject(waiting, {"replaced by a newer upload", 0}, false);
    }
    S().calls.push_back(call);
    Dispatch();
}

std::shared_ptr<Call> MakeCall(std::string method, const std::string& url, int retries, float timeout) {
    auto call = std::make_shared<Call>();
    call->request.method = std::move(method);
    // With no base address configured the result has no "://", which the gate turns into a
    // rejection.
    call->request.url = BaseURL::URL() + url;
    call->request.timeoutSeconds = timeout;
    call->request.connectTimeoutSeconds = timeout;
    // A negative count is taken as no retries.
    call->retries = retries < 0 ? 0 : retries;
    return call;
}

void AddJsonBody(Call& call, std::string body) {
    call.request.headers.emplace_back("Content-Type", "application/json");
    call.request.body = std::move(body);
}

} // namespace

// Writes every member, also those left at their defaults. FromJson reads the same names, so a
// renamed member must change in both.
std::string ReqActive::ToJson() const {
    Json j;
    j["id"] = id;
    j["deviceId"] = deviceId;
    j["taId"] = taId;
    j["deviceModel"] = deviceModel;
    j["deviceName"] = deviceName;
    j["deviceType"] = deviceType;
    j["deviceSystem"] = deviceSystem;
    j["deviceMemoryInMB"] = deviceMemoryInMB;
    j["pkgName"] = pkgName;
    j["currentVersion"] = currentVersion;
    j["channel"] = channel;
    j["lang"] = lang;
    j["country"] = country;
    j["nickname"] = nickname;
    j["email"] = email;
    j["avatar"] = avatar;
    j["iapLevel"] = iapLevel;
    j["whitelist"] = whitelist;
    j["isCorePlayer"] = isCorePlayer;
    j["isLegendPlayer"] = isLegendPlayer;
    j["matchStage"] = matchStage;
    j["pvpWins"] = pvpWins;
    j["endlessHighest"] = endlessHighest;
    j["coopLevel"] = coopLevel;
    j["shopaholicWins"] = shopaholicWins;
    return j.dump();
}

// Absent or null members keep the value they had. On a wrong type the result is false, but the
// members read before it have already been changed.
bool ReqActive::FromJson(std::string_view text) {
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    try {
        // A whole-number member takes only a whole number that fits; anything else refuses the record.
        auto read = [&](const char* name, auto& member) {
            const auto it = j.find(name);
            if (it == j.end() || it->is_null()) return;
            using Member = std::remove_cvref_t<decltype(member)>;
            // Other types go through the library's conversion, which throws on a mismatch and ends
            // in the same catch as a refused whole number.
            if constexpr (JsonWholeNumberType<Member>) {
                const std::optional<Member> whole = WholeNumber<Member>(*it);
                if (!whole) throw std::invalid_argument(name);
                member = *whole;
            } else {
                it->get_to(member);
            }
        };
        read("id", id);
        read("deviceId", deviceId);
        read("taId", taId);
        read("deviceModel", deviceModel);
        read("deviceName", deviceName);
        read("deviceType", deviceType);
        read("deviceSystem", deviceSystem);
        read("deviceMemoryInMB", deviceMemoryInMB);
        read("pkgName", pkgName);
        read("currentVersion", currentVersion);
        read("channel", channel);
        read("lang", lang);
        read("country", country);
        read("nickname", nickname);
        read("email", email);
        read("avatar", avatar);
        read("iapLevel", iapLevel);
        read("whitelist", whitelist);
        read("isCorePlayer", isCorePlayer);
        read("isLegendPlayer", isLegendPlayer);
        read("matchStage", matchStage);
        read("pvpWins", pvpWins);
        read("endlessHighest", endlessHighest);
        read("coopLevel", coopLevel);
        read("shopaholicWins", shopaholicWins);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void RequestManager::Get(std::string url, OnResolved onResolved, OnRejected onRejected, int retries) {
    auto call = MakeCall("GET", url, retries, REQ_TIME_OUT);
    call->request.headers.emplace_back("Content-Type", "application/json");
    call->onResolved = std::move(onResolved);
    call->onRejected = std::move(onRejected);
    Enqueue(call);
}

void RequestManager::Post(std::string url, std::string bodyJson, OnResolved onResolved, OnRejected onRejected,
                          int retries, std::string saveKey) {
    auto call = MakeCall("POST", url, retries, REQ_TIME_OUT);
    AddJsonBody(*call, std::move(bodyJson));
    call->onResolved = std::move(onResolved);
    call->onRejected = std::move(onRejected);
    // With a name here, this upload can replace a waiting one and be replaced itself; an empty
    // name turns that off.
    call->saveKey = std::move(saveKey);
    Enqueue(call);
}

void RequestManager::Upload(std::string url, std::string fileName, std::string filePath, OnResolved onResolved,
                            OnRejected onRejected, int retries) {
    auto call = MakeCall("POST", url, retries, kUploadTimeOut);
    call->onResolved = std::move(onResolved);
    call->onRejected = std::move(onRejected);
    // The file is read whole before the call is queued, so retries send the same bytes even if the
    // file changes or goes away in the meantime.
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        // Nothing to send: the call fails like a failed exchange, once.
        if (call->onRejected) RunGuarded(call->request.url, [&] { call->onRejected({"cannot read " + fileName, 0}); });
        return;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // The file name is given up only here, after the failure text above has had its use of it.
    call->request.parts.push_back({"image", bytes.str(), std::move(fileName), "multipart/form-data"});
    Enqueue(call);
}

namespace {
std::function<MatchResults()>& MatchResultsSource() {
    static std::function<MatchResults()> source;
    return source;
}
} // namespace

void RequestManager::SetMatchResultsSource(std::function<MatchResults()> source) { MatchResultsSource() = std::move(source); }

MatchResults RequestManager::CurrentMatchResults() {
    const auto& source = MatchResultsSource();
    // Without a source the match results are default values, so activation works before one is
    // set.
    return source ? source() : MatchResults{};
}

void RequestManager::Active(std::string baseUrl, std::string devId, std::string taId, std::string lang,
                            std::string channel, std::string country, std::string nickname, std::string email,
                            OnActiveSuccess onSuccess, OnActiveFail onFail) {
    // Brings the token of an earlier run into memory, so other calls can already use it while this
    // activation is on its way.
    S().header = GetToken();
    S().status = Status::NotFinished;

    ReqActive record;
    record.deviceId = std::move(devId);
    record.taId = std::move(taId);
    record.deviceModel = Device::Model();
    record.deviceName = Device::Name();
    record.deviceType = Device::Kind();
    record.deviceSystem = Device::OsText();
    record.deviceMemoryInMB = static_cast<int>(Device::MemoryMegabytes());
    record.pkgName = Device::PackageId();
    std::string version = Device::Version();
    // The version is sent without its dots, so "1.20.3" becomes "1203".
    std::erase(version, '.');
    record.currentVersion = version;
    record.channel = std::move(channel);
    record.lang = std::move(lang);
    record.country = std::move(country);
    // An empty nickname or email leaves the record's own default in place.
    if (!nickname.empty()) record.nickname = std::move(nickname);
    if (!email.empty()) record.email = std::move(email);
    const MatchResults results = CurrentMatchResults();
    record.matchStage = results.matchStage;
    record.pvpWins = results.pvpWins;
    record.coopLevel = results.coopLevel;
    record.endlessHighest = results.endlessHighest;

    // Built by hand rather than by MakeCall, because the base address comes from the caller. The
    // retry count stays 0, so activation gets one attempt.
    auto call = std::make_shared<Call>();
    call->activation = true;
    call->request.method = "PUT";
    call->request.url = baseUrl + std::string(ACTIVE_URL);
    call->request.timeoutSeconds = REQ_TIME_OUT;
    call->request.connectTimeoutSeconds = REQ_TIME_OUT;
    AddJsonBody(*call, record.ToJson());
    // Captures the address by value instead of the call: a call holding a callback that holds the
    // call would keep itself alive for good.
    call->onAnswer = [onSuccess = std::move(onSuccess), onFail = std::move(onFail), url = call->request.url](const HttpResponse& response) {
        auto fail = [&](int code, int64_t status) {
            S().status = Status::Failed;
            if (onFail) RunGuarded(url, [&] { onFail(code, status); });
        };
        // A transport error reports status 0; otherwise the server's HTTP status is passed on.
        if (!response.Ok()) return fail(kExchangeFailed, response.error.empty() ? response.status : 0);
        const Json envelope = Json::parse(response.body, nullptr, false);
        if (!envelope.is_object() || !envelope.contains("code")) return fail(kNoEnvelope, 200);
        const auto data = envelope.find("data");
        // A code that is no whole number, or one past an int (4294967296 would wrap to 0), is no success.
        const int code = WholeNumber<int>(envelope["code"]).value_or(-1);
        if (code != 0 || data == envelope.end() || !data->is_object() || !data->contains("token") ||
            !(*data)["token"].is_string())
            return fail(code == 0 ? kNoEnvelope : code, 200);
        ReqActive user;
        // A missing or refused user record does not fail activation; onSuccess then gets the
        // members that could be read, with defaults for the rest.
        if (auto it = data->find("user"); it != data->end()) user.FromJson(it->dump());
        const std::string token = (*data)["token"].get<std::string>();
        // Memory and store are both set: the first serves requests from now on, the second the
        // next start.
        S().header = token;
        SetToken(token);
        S().status = Status::Activated;
        if (onSuccess) RunGuarded(url, [&] { onSuccess(user); });
        // Sends the calls that were held for the token now, without waiting for the next frame.
        Dispatch();
    };
    if (!Http::IsReachable()) {
        // Being offline is passed through the normal answer handler as a failed response, so
        // status and onFail are handled in one place; onFail then runs before Active returns.
        HttpResponse offline;
        offline.error = "Network is NotReachable";
        call->onAnswer(offline);
        return;
    }
    // Goes straight into the list, as the gate refuses calls after a failed activation without a
    // token and would so refuse a new try.
    S().calls.push_back(call);
    Dispatch();
}

std::string RequestManager::GetToken() { return KeyValueStore::Instance().GetText(kAuthorization, ""); }
void RequestManager::SetToken(std::string token) { KeyValueStore::Instance().SetText(kAuthorization, std::move(token)); }
// Asks about the token in memory, which Active fills; HasLocalToken below reads the store and so
// also answers before activation.
bool RequestManager::HasToken() { return !S().header.empty(); }
bool RequestManager::HasLocalToken() { return !GetToken().empty(); }
RequestManager::Status RequestManager::ActiveStatus() { return S().status; }

std::string RequestManager::Escape(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Goes byte by byte, as unsigned so that the shift gives an index from 0 to 15 for bytes above
    // 127 too. "a/b" becomes "a%2Fb".
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// Counts calls in flight and between attempts as well as those not sent yet.
int RequestManager::PendingCount() { return static_cast<int>(S().calls.size()); }

void RequestManager::HoldSaveUploads(bool hold) {
    S().holdSaveUploads = hold;
    // Uploads queued during the hold start leaving at once instead of on the next frame.
    if (!hold) Dispatch();
}

int RequestManager::SaveUploadsInFlight() {
    int count = 0;
    for (const auto& call : S().calls)
        if (call->sent && IsSaveUpload(*call)) ++count;
    return count;
}

// Rejects the uploads that have not left, so their callbacks run; those already sent carry on. New
// ones can still be queued afterwards, and it takes HoldSaveUploads to keep them from leaving.
void RequestManager::DropWaitingSaveUploads() {
    for (const auto& call : std::deque<std::shared_ptr<Call>>(S().calls))
        if (!call->sent && IsSaveUpload(*call))
            Reject(call, {"dropped: saving is frozen", 0}, false);
}

void RequestManager::Attach() {
    static RequestPump pump;
    World::Instance().RemoveSystem(&pump);
    World::Instance().AddSystem(kPumpOrder, &pump);
}

void RequestManager::ResetForTests() {
    // Calls still in flight are kept alive by their HTTP callback, so their own callbacks are
    // emptied first; a late answer then has nothing to run.
    for (const auto& call : S().calls) call->onResolved = nullptr, call->onRejected = nullptr, call->onAnswer = nullptr;
    S() = State{};
}

} // namespace brindle
