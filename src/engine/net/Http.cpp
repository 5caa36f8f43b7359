/*
 * Runs requests through one process-wide libcurl multi handle without blocking the caller. Send
 * checks the URL, configures a curl handle and files a Transfer in the shared map; a request that
 * fails on the spot is filed too, already done, so its answer takes the same route. Pump drives
 * curl, Complete records each result, and Pump then delivers progress and answers from lists it
 * has moved aside. curl's callbacks get a raw Transfer pointer, so a transfer must keep its
 * address and leave the multi handle before it is destroyed. The shared state has no lock, so
 * calls belong on one thread.
 */
#include "engine/net/Http.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/object/Ref.h"
#include "engine/scene/World.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace brindle {

namespace {

constexpr long kMaxRedirects = 5;

// curl holds pointers to this object, its errorText and its request body, so it lives behind a
// unique_ptr: moving that pointer between containers leaves the address unchanged.
struct Transfer {
    Http::RequestId id = 0;
    HttpRequest request;
    Http::Callback callback;
    std::shared_ptr<LifeToken> owner;   // null: owned by the application
    uint64_t startFrame = 0;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    int downloadFd = -1;
    // Non-empty while a temporary file may need removing; cleared after the rename to the final
    // name, or when opening it failed.
    std::string partFile;
    bool writeFailed = false;

    int64_t received = 0;
    int64_t total = -1;
    // The value of received at the last progress report. Starting at -1 makes it differ from
    // received even at 0 bytes, so a running transfer is reported once before any data comes.
    int64_t reported = -1;

    // Set by Fail or Complete. A done transfer is not in the multi handle, although easy may stay
    // set until destruction.
    bool done = false;
    HttpResponse response;

    bool OwnerGone() const { return owner && !owner->alive; }

    // Clears away the part file of a cancelled, failed or non-2xx download. The easy handle is
    // freed here, so code that erases a running transfer detaches it from the multi handle first.
    ~Transfer() {
        if (downloadFd >= 0) ::close(downloadFd);
        if (!partFile.empty()) ::unlink(partFile.c_str());
        curl_mime_free(mime);
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

struct Network {
    CURLM* multi = nullptr;
    std::map<Http::RequestId, std::unique_ptr<Transfer>> transfers;   // by id: answers keep call order
    Http::RequestId nextId = 1;
    bool offline = false;

    Network() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    // Handles are detached, then freed with their transfers, and the multi handle goes last, which
    // is the order libcurl asks for.
    ~Network() {
        for (auto& [id, t] : transfers)
            if (t->easy) curl_multi_remove_handle(multi, t->easy);
        transfers.clear();
        curl_multi_cleanup(multi);
    }
};

Network& Net() {
    static Network network;
    return network;
}

class NetworkSystem : public System {
public:
    void Update() override { Http::Pump(); }
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

bool IsLoopbackHost(std::string host) {
    host = Lower(host);
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

// curl passes one header line per call. "Content-Type: text/html" is stored as "content-type" and
// "text/html"; the split is at the first colon, so a value may contain more. The blank line that
// ends the headers has no colon and is dropped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // A new status line starts the headers afresh (a redirect, or an interim "100 Continue").
    if (line.starts_with("HTTP/")) t->response.headers.clear();
    else if (const size_t colon = line.find(':'); colon != std::string_view::npos)
        t->response.headers.emplace_back(Lower(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return size * count;
}

// Returning anything other than n makes curl end the transfer with a write error, so both disk
// failures return 0 and set writeFailed for Complete to read.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->downloadFd >= 0) {
        if (FileIo::DiskFull()) {
            t->writeFailed = true;
            return 0;
        }
        // write may take fewer bytes than asked, so the loop continues from where it stopped.
        size_t written = 0;
        while (written < n) {
            const ssize_t w = ::write(t->downloadFd, data + written, n - written);
            if (w <= 0) {
                t->writeFailed = true;
                return 0;   // aborts the transfer
            }
            written += static_cast<size_t>(w);
        }
    } else {
        t->response.body.append(data, n);
    }
    t->received += static_cast<int64_t>(n);
    return n;
}

// curl gives a total of 0 when it does not know the length, and this is stored as -1.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    t->total = total > 0 ? total : -1;
    return t->OwnerGone() ? 1 : 0;   // nobody to hear it: stop the transfer
}

void Fail(Transfer& t, std::string error) {
    t.response.error = std::move(error);
    t.done = true;
}

// Sets up the easy handle; false (with the transfer failed) when the request cannot be made.
bool Prepare(Transfer& t) {
    HttpRequest& r = t.request;
    t.easy = curl_easy_init();
    if (!t.easy) {
        Fail(t, "cannot start a request");
        return false;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // IsAllowedUrl sees only the first URL, so this limits where a redirect may lead: even a
    // request that began on loopback HTTP can be redirected only to HTTPS.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Seconds become whole milliseconds, so 30 gives 30000. curl reads 0 here as no time limit.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.f));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000.f));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // Lets Drive get back from a finished curl handle to its transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

    for (const auto& [name, value] : r.headers) t.headers = curl_slist_append(t.headers, fmt::format("{}: {}", name, value).c_str());
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    if (!r.parts.empty()) {
        t.mime = curl_mime_init(e);
        for (const HttpPart& p : r.parts) {
            curl_mimepart* part = curl_mime_addpart(t.mime);
            curl_mime_name(part, p.name.c_str());
            curl_mime_data(part, p.data.data(), p.data.size());
            if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
            if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    } else if (r.method == "POST" || r.method == "PUT" || !r.body.empty()) {
        // The explicit size lets the body contain zero bytes. curl does not copy POSTFIELDS, so
        // the string must stay unchanged in the transfer's request until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // POSTFIELDS turns the request into a POST; other methods keep the body and replace just
        // the verb.
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    } else if (r.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }

    if (!r.downloadTo.empty()) {
        // The part file sits beside its target, so the later rename stays within one directory.
        t.partFile = r.downloadTo + ".part";
        t.downloadFd = ::open(t.partFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (t.downloadFd < 0) {
            t.partFile.clear();
            Fail(t, fmt::format("cannot write {}", r.downloadTo));
            return false;
        }
    }
    return true;
}

// A download becomes its file only when it came whole with a success status.
void FinishDownload(Transfer& t) {
    if (t.downloadFd < 0) return;
    // The data is flushed before the rename, so the final name is not given to contents that
    // failed to reach the disk.
    const bool synced = ::fsync(t.downloadFd) == 0;
    ::close(t.downloadFd);
    t.downloadFd = -1;
    // An answer such as 404 leaves error empty but skips the rename; partFile stays set and the
    // destructor removes the file.
    if (t.response.error.empty() && t.response.status >= 200 && t.response.status < 300) {
        if (synced && std::rename(t.partFile.c_str(), t.request.downloadTo.c_str()) == 0) t.partFile.clear();
        else t.response.error = fmt::format("cannot write {}", t.request.downloadTo);
    }
}

// Runs once curl has finished with the handle. The status and byte count are filled in before
// FinishDownload, which decides by status and error whether to keep the file.
void Complete(Network& net, Transfer& t, CURLcode result) {
    curl_multi_remove_handle(net.multi, t.easy);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = static_cast<int>(status);
    t.response.bytesReceived = t.received;
    if (result != CURLE_OK) {
        // A disk failure during a 200 answer keeps the 200, while a time-out in the middle of the
        // same answer reports 0.
        t.response.status = result == CURLE_WRITE_ERROR || result == CURLE_ABORTED_BY_CALLBACK ? t.response.status : 0;
        t.response.error = t.writeFailed ? fmt::format("cannot write {}", t.request.downloadTo)
                                         : fmt::format("{}: {}", curl_easy_strerror(result), t.errorText[0] ? t.errorText : "");
    }
    FinishDownload(t);
    t.done = true;
}

void Drive(Network& net) {
    int running = 0;
    curl_multi_perform(net.multi, &running);
    int left = 0;
    // The message belongs to curl and is invalid once its handle is removed, so the result code is
    // passed to Complete by value.
    while (CURLMsg* msg = curl_multi_info_read(net.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) Complete(net, *t, msg->data.result);
    }
}

} // namespace

std::string HttpResponse::Header(std::string_view name) const {
    const std::string lower = Lower(name);
    for (const auto& [key, value] : headers)
        if (key == lower) return value;
    return {};
}

// Every exit after parsing frees the URL handle, and `why` is written only on refusal. Parsing
// with no flags guesses no scheme, so "example.com/a" is refused as not being a URL.
bool Http::IsAllowedUrl(std::string_view url, std::string* why) {
    CURLU* parsed = curl_url();
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        curl_url_cleanup(parsed);
        return false;
    };
    if (!parsed || curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return fail(fmt::format("refused: '{}' is not a URL", url));
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed, CURLUPART_HOST, &host, 0);
    const std::string s = scheme ? Lower(scheme) : "";
    const std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    if (s == "https" || (s == "http" && IsLoopbackHost(h))) {
        curl_url_cleanup(parsed);
        return true;
    }
    if (s == "http") return fail(fmt::format("refused: plain HTTP to '{}' (only loopback hosts may use it)", h));
    return fail(fmt::format("refused: scheme '{}' is not HTTP or HTTPS", s));
}

// The system is static because the world is given its address.
void Http::Attach() {
    static NetworkSystem system;
    World::Instance().AddSystem(SystemOrder::Network, &system);
}

// No callback runs inside this call, even when the request fails at once. The request is moved
// into the transfer before Prepare, because curl is given pointers into it.
Http::RequestId Http::Send(HttpRequest request, const Object* owner, Callback callback) {
    Network& net = Net();
    auto t = std::make_unique<Transfer>();
    t->id = net.nextId++;
    t->owner = owner ? owner->Life() : nullptr;
    t->callback = std::move(callback);
    t->startFrame = World::Instance().FrameCount();
    t->request = std::move(request);
    std::string why;
    if (net.offline) Fail(*t, "offline");
    else if (!IsAllowedUrl(t->request.url, &why)) Fail(*t, why);
    else if (Prepare(*t)) curl_multi_add_handle(net.multi, t->easy);
    // Being offline is an expected state and would fill the log, so it gets no warning.
    if (!t->response.error.empty() && t->response.error != "offline") Log::Warning("http {}: {}", t->request.url, t->response.error);
    const RequestId id = t->id;
    net.transfers.emplace(id, std::move(t));
    return id;
}

Http::RequestId Http::Get(std::string url, const Object* owner, Callback callback) {
    HttpRequest r;
    r.url = std::move(url);
    return Send(std::move(r), owner, std::move(callback));
}

Http::RequestId Http::Post(std::string url, std::string body, std::string contentType, const Object* owner, Callback callback) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    return Send(std::move(r), owner, std::move(callback));
}

Http::RequestId Http::Put(std::string url, std::string body, std::string contentType, const Object* owner, Callback callback) {
    HttpRequest r;
    r.method = "PUT";
    r.url = std::move(url);
    r.body = std::move(body);
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    return Send(std::move(r), owner, std::move(callback));
}

// An id that is not in the map is ignored. A running handle must leave the multi handle before the
// erase frees it.
void Http::Cancel(RequestId id) {
    Network& net = Net();
    auto it = net.transfers.find(id);
    if (it == net.transfers.end()) return;
    if (it->second->easy && !it->second->done) curl_multi_remove_handle(net.multi, it->second->easy);
    net.transfers.erase(it);
}

// Affects later Send calls only; transfers already running continue.
void Http::SetOffline(bool offline) { Net().offline = offline; }
bool Http::IsOffline() { return Net().offline; }

// Finished transfers count too until Pump takes them out of the map.
int Http::InFlightCount() { return static_cast<int>(Net().transfers.size()); }

// Drives at least once, even with a limit of 0. Finished transfers stay in the map, since only
// Pump delivers.
bool Http::WaitForTransfers(double maxSeconds) {
    Network& net = Net();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    for (;;) {
        Drive(net);
        const bool running = std::any_of(net.transfers.begin(), net.transfers.end(), [](const auto& e) { return !e.second->done; });
        if (!running) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        // Sleeps until a socket is ready or 20 ms have passed, so the loop neither spins nor
        // overruns the limit by much.
        curl_multi_poll(net.multi, nullptr, 0, 20, nullptr);
    }
}

void Http::Pump() {
    Network& net = Net();
    Drive(net);
    const uint64_t frame = World::Instance().FrameCount();
    // Moved out before any callback runs: a callback may send or cancel requests.
    std::vector<std::unique_ptr<Transfer>> due;
    // Each report holds copies of its callback and numbers, so it does not depend on the transfer
    // still existing when it runs.
    std::vector<std::pair<std::shared_ptr<LifeToken>, std::function<void()>>> progress;
    for (auto it = net.transfers.begin(); it != net.transfers.end();) {
        Transfer& t = *it->second;
        if (t.OwnerGone()) {
            // Nobody will hear the answer: stop the transfer and say nothing.
            if (t.easy && !t.done) curl_multi_remove_handle(net.multi, t.easy);
            it = net.transfers.erase(it);
            continue;
        }
        // With startFrame 10, an answer finished during frame 10 waits until the count reaches 11.
        if (t.done && t.startFrame < frame) {
            due.push_back(std::move(it->second));
            it = net.transfers.erase(it);
            continue;
        }
        if (!t.done && t.request.progress && t.received != t.reported) {
            t.reported = t.received;
            progress.emplace_back(t.owner, [callback = t.request.progress, received = t.received, total = t.total] { callback(received, total); });
        }
        ++it;
    }
    // Ownership is checked again because an earlier callback in this same pass may have destroyed
    // the owner.
    for (auto& [owner, report] : progress)
        if (!owner || owner->alive) Guarded("http progress", report);
    for (auto& t : due) {
        if (t->OwnerGone() || !t->callback) continue;
        // Bytes that came together with the end of the transfer have not been reported yet, so a
        // last report precedes the answer. With an unknown total and 1000 bytes received it
        // reports 1000 of 1000.
        if (t->request.progress && t->response.error.empty() && t->received != t->reported) {
            const int64_t total = t->total > 0 ? t->total : t->received;
            Guarded("http progress", [&] { t->request.progress(t->received, total); });
        }
        Guarded("http answer", [&] { t->callback(t->response); });
    }
}

} // namespace brindle
