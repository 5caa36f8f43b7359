// HTTP on libcurl's multi interface, pumped on the main loop: GET, POST, PUT and multipart
// uploads, request and answer headers, status, body bytes, downloads to a file with progress, and
// time-outs. Certificates are always checked; plain HTTP is accepted only for loopback hosts
// (127.0.0.0/8, ::1, localhost) and refused otherwise. Answers come on the main thread on a later
// frame than the call, to an owner that may be gone by then (the answer is then dropped).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

class Object;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpPart {
    std::string name;
    std::string data;
    std::string fileName;      // set: the part is a file upload
    std::string contentType;   // empty: the library's default
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    std::vector<HttpPart> parts;   // not empty: the body is multipart/form-data of these parts
    std::string downloadTo;        // not empty: the body goes to this file (complete or not at all)
    float timeoutSeconds = 30.f;
    float connectTimeoutSeconds = 10.f;
    // Downloads: called on the main thread on the frames bytes arrive (total -1 when unknown).
    std::function<void(int64_t received, int64_t total)> progress;
};

struct HttpResponse {
    int status = 0;               // 0 when no answer came
    HttpHeaders headers;          // names in lower case
    std::string body;             // empty for a download to a file
    int64_t bytesReceived = 0;
    std::string error;            // empty when an answer came (whatever its status)

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    // The first header of that name (any case); empty when absent.
    std::string Header(std::string_view name) const;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse& response)>;
    using RequestId = uint64_t;

    // Puts the pump in the world's systems (network order).
    static void Attach();

    // `owner` null: the application owns the request and always hears the answer.
    static RequestId Send(HttpRequest request, const Object* owner, Callback callback);
    static RequestId Get(std::string url, const Object* owner, Callback callback);
    static RequestId Post(std::string url, std::string body, std::string contentType, const Object* owner, Callback callback);
    static RequestId Put(std::string url, std::string body, std::string contentType, const Object* owner, Callback callback);
    // Drops a request; its callback never runs.
    static void Cancel(RequestId id);

    // Every call fails at once (answered on the next frame) while offline.
    static void SetOffline(bool offline);
    static bool IsOffline();
    static bool IsReachable() { return !IsOffline(); }

    // Requests not yet answered; a frame of the playtest driver waits for this to be zero.
    static int InFlightCount();
    // Drives transfers without a frame until none is still running or `maxSeconds` of real time
    // passed; true when all have finished (their answers come on the next frame).
    static bool WaitForTransfers(double maxSeconds);

    // Runs transfers and delivers finished answers; the world's network system calls it.
    static void Pump();

    // Whether the URL may be fetched: https anywhere, http only to a loopback host.
    static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);
};

} // namespace brindle
